// Size lists of the table tool: "200,300*2,150,500" read into numbers and repeat marks, and
// their total.
#include <cstdlib>
#include <optional>

#include "text/gridvane.h"

namespace qv::gridvane {

namespace {

constexpr std::size_t kMostDigits = 15;

}  // namespace

int ParseSizeList(const std::string& text, double& total, SizeTokens& tokens) {
  tokens.clear();
  total = 0;
  bool wellFormed = true;
  std::string digits;
  auto endNumber = [&] {
    if (digits.empty()) return;
    // A longer run is refused whole, never cut to a smaller number.
    if (digits.size() > kMostDigits) wellFormed = false;
    tokens.push_back({0, std::strtod(digits.c_str(), nullptr)});
    digits.clear();
  };
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digits += c;
      continue;
    }
    endNumber();
    if (c == '*') tokens.push_back({1, 0});
  }
  endNumber();
  if (!wellFormed) return 0;

  std::optional<double> pending;
  bool repeat = false;
  for (const SizeToken& t : tokens) {
    if (t.kind == 1) {
      if (repeat || !pending) return 0;
      repeat = true;
    } else if (!pending) {
      pending = t.value;
    } else if (repeat) {
      // A count of none would walk a size the total never holds.
      if (t.value < 1) return 0;
      total += *pending * t.value;
      pending.reset();
      repeat = false;
    } else {
      total += *pending;
      pending = t.value;
    }
  }
  if (pending && repeat) return 0;
  if (pending) total += *pending;
  return 1;
}

}  // namespace qv::gridvane
