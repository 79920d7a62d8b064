// Fuzz entry: the hatch dialog's reading of the pattern names in acad.pat over any bytes. There
// are at most the dialog's count of names, each one word after a star in the text, without a
// comma and within the name length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "detail/hatch/hatch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto names = qv::detail::hatch::PatternNamesOf(bytes);
  if (names.size() > qv::detail::hatch::kMaxPatternNames) std::abort();
  for (const std::string& name : names) {
    if (name.empty() || name.size() > qv::detail::hatch::kMaxPatternName) std::abort();
    if (name.find_first_of(", \t\r\n\v\f") != std::string::npos) std::abort();
    if (bytes.find("*" + name) == std::string_view::npos) std::abort();
  }
  return 0;
}
