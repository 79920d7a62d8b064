#include "runtime/spacing_strings.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace qv {

namespace {

bool isNumberChar(char c, const SpacingGrammar& grammar) {
  return (c >= '0' && c <= '9') || (grammar.pointInNumber && c == '.');
}

// False when a number is too long; such a number is refused whole, never cut to a smaller one.
bool readTokens(const std::string& text, SpacingTokens& tokens, const SpacingGrammar& grammar) {
  bool fits = true;
  std::string number;
  auto endNumber = [&] {
    if (number.empty()) return;
    if (grammar.mostDigits > 0 && number.size() > grammar.mostDigits) fits = false;
    tokens.push_back({0, std::strtod(number.c_str(), nullptr)});
    number.clear();
  };
  for (char c : text) {
    if (isNumberChar(c, grammar)) {
      number += c;
      continue;
    }
    endNumber();
    if (c == '*') tokens.push_back({1, 0});
  }
  endNumber();
  return fits;
}

bool isWholeCount(double v) {
  return v >= 1 && std::floor(v) == v;
}

}  // namespace

int ParseSpacingString(const std::string& text, double& total, SpacingTokens& tokens,
                       const SpacingGrammar& grammar) {
  tokens.clear();
  total = 0;
  if (!readTokens(text, tokens, grammar)) return 0;

  std::optional<double> pending;
  bool repeat = false;
  for (const SpacingToken& t : tokens) {
    if (t.kind == 1) {
      if (repeat || !pending) return 0;
      repeat = true;
    } else if (!pending) {
      pending = t.value;
    } else if (repeat) {
      // A count the walk cannot make would leave the total apart from the pieces walked.
      if (grammar.wholeCounts && !isWholeCount(t.value)) return 0;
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

bool ExpandSpacingTokens(const SpacingTokens& tokens, std::size_t most,
                         std::vector<double>& pieces) {
  pieces.clear();
  auto add = [&](double v) {
    if (pieces.size() >= most) return false;
    pieces.push_back(v);
    return true;
  };
  double last = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == 0) {
      last = tokens[i].value;
      if (!add(last)) return false;
      continue;
    }
    if (i + 1 >= tokens.size()) break;
    const double count = tokens[++i].value;
    for (double k = 1; k < count; ++k)
      if (!add(last)) return false;
  }
  return true;
}

}  // namespace qv
