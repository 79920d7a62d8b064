// The case rules of CharChange for TEXT strings and MTEXT contents.
#include <algorithm>
#include <cstring>

#include "text/letterkit.h"

namespace qv::letterkit {

namespace {

bool isLower(char c) {
  return c >= 'a' && c <= 'z';
}
bool isUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// One ordinary character under the rule; `word` is whether a word is open (kFirst only).
char applyRule(char c, CaseRule rule, bool& word) {
  switch (rule) {
    case CaseRule::kUpper:
      return isLower(c) ? char(c - 'a' + 'A') : c;
    case CaseRule::kLower:
      return isUpper(c) ? char(c - 'A' + 'a') : c;
    case CaseRule::kFirst:
      break;
  }
  if (c == ' ') {
    word = false;
    return c;
  }
  if (isLower(c) && !word) {
    word = true;
    return char(c - 'a' + 'A');
  }
  if (isUpper(c) && word) return char(c - 'A' + 'a');
  if (isUpper(c) || isDigit(c)) word = true;
  return c;
}

// Codes whose argument runs to the next ';'.
bool takesArgument(char code) {
  return std::strchr("ACcFfHQTWSp", code) != nullptr;
}

}  // namespace

std::string changeTextCase(std::string_view text, CaseRule rule) {
  std::string out(text);
  bool word = false;
  int percents = 0;
  for (char& c : out) {
    if (rule == CaseRule::kFirst && c == '%') {
      word = false;
      if (percents < 2) ++percents;
      continue;
    }
    if (rule == CaseRule::kFirst && percents == 2) {
      percents = 0;  // the code letter stays as written
      continue;
    }
    c = applyRule(c, rule, word);
  }
  return out;
}

std::string changeMTextCase(std::string_view s, CaseRule rule) {
  std::string out;
  out.reserve(s.size());
  bool word = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c != '\\' || i + 1 >= s.size()) {
      out += applyRule(c, rule, word);
      continue;
    }
    const char code = s[i + 1];
    std::size_t end = i + 2;  // one past the code as written
    if (takesArgument(code)) {
      const std::size_t semi = s.find(';', end);
      end = semi == std::string_view::npos ? s.size() : semi + 1;
    } else if (code == 'U' || code == 'M') {
      // \U+XXXX and \M+nXXXX: a character given by its code.
      const std::size_t length = code == 'U' ? 7 : 8;
      if (i + 2 < s.size() && s[i + 2] == '+') end = std::min(s.size(), i + length);
    }
    if (code == 'P' || code == 'p' || code == '~') word = false;
    out.append(s.substr(i, end - i));
    i = end - 1;
  }
  return out;
}

}  // namespace qv::letterkit
