// Comparing and converting names the way the host's tables do: ASCII letters in either case,
// other bytes (UTF-8 and code page 949 alike) as they are.
#pragma once

#include <string>
#include <string_view>

namespace host {

inline char upperAsciiChar(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

inline char lowerAsciiChar(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

inline bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAsciiChar(a[i]) != lowerAsciiChar(b[i])) return false;
  return true;
}

inline std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = upperAsciiChar(c);
  return out;
}

inline std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = lowerAsciiChar(c);
  return out;
}

}  // namespace host
