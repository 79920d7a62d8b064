// Wildcard patterns of names and filters: "#" a digit, "@" a letter, "." neither, "*" any run,
// "?" any character, "[...]" and "[~...]" classes, "`" escapes, "~" in front negates, ","
// separates alternatives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host::editor {

// True when `text` matches one of the pattern's alternatives. Characters are UTF-8 code
// points; only ASCII letters fold case, and characters outside ASCII count as letters.
bool wildcardMatch(std::string_view text, std::string_view pattern, bool ignoreCase = true);

// A pattern compiled once for many texts (a selection filter's names).
class WildcardPattern {
 public:
  explicit WildcardPattern(std::string_view pattern, bool ignoreCase = true);
  ~WildcardPattern();
  WildcardPattern(const WildcardPattern&);
  WildcardPattern& operator=(const WildcardPattern&);
  WildcardPattern(WildcardPattern&&) noexcept;
  WildcardPattern& operator=(WildcardPattern&&) noexcept;
  bool matches(std::string_view text) const;

 private:
  struct Alternative;
  std::vector<Alternative> alternatives_;
  bool ignoreCase_;
};

// True when the pattern has no wildcard character: it can only match its own text.
bool isPlainName(std::string_view pattern);

// The pattern that matches exactly `name`: every wildcard character escaped with "`".
std::string wildcardLiteral(std::string_view name);

}  // namespace host::editor
