// Text and its blanks: taken off both ends, or split at.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// What std::isspace takes for blank in the C locale.
inline constexpr std::string_view kAsciiSpaces = " \t\n\v\f\r";

// `s` without any of the characters of `blanks` at either end.
inline std::string_view trimmedOf(std::string_view s, std::string_view blanks) {
  const std::size_t first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// A line of a text file without spaces, tabs and a carriage return at either end.
inline std::string trimmedLine(std::string_view line) {
  return std::string(trimmedOf(line, " \t\r"));
}

// The words of `s`: the runs of characters between those of `blanks`.
inline std::vector<std::string_view> splitAt(std::string_view s, std::string_view blanks) {
  std::vector<std::string_view> words;
  for (std::size_t start = s.find_first_not_of(blanks); start != std::string_view::npos;) {
    const std::size_t end = s.find_first_of(blanks, start);
    words.push_back(s.substr(start, end - start));
    start = s.find_first_not_of(blanks, end);
  }
  return words;
}

}  // namespace host
