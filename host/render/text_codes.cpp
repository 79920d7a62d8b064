#include "host/render/text_codes.h"
#include "host/base/utf8.h"
#include "host/db/mtext.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace host::render {

namespace {

// "\U+XXXX" at `i`: the code point and the length of the escape; 0 when it is not one.
std::size_t unicodeEscape(std::string_view s, std::size_t i, unsigned& cp) {
  if (i + 7 > s.size() || s[i] != '\\' || (s[i + 1] != 'U' && s[i + 1] != 'u') || s[i + 2] != '+')
    return 0;
  cp = 0;
  for (std::size_t k = i + 3; k < i + 7; ++k) {
    if (!std::isxdigit(static_cast<unsigned char>(s[k]))) return 0;
    cp = cp * 16 + unsigned(std::isdigit(static_cast<unsigned char>(s[k]))
                                ? s[k] - '0'
                                : std::tolower(static_cast<unsigned char>(s[k])) - 'a' + 10);
  }
  return 7;
}

// "%%x" codes at `i`: appends what they stand for and returns their length; 0 when none.
std::size_t percentCode(std::string_view s, std::size_t i, std::string& out) {
  if (i + 2 >= s.size() || s[i] != '%' || s[i + 1] != '%') return 0;
  char c = char(std::tolower(static_cast<unsigned char>(s[i + 2])));
  switch (c) {
    case 'd':
      appendUtf8(U'\u00B0', out);
      return 3;
    case 'c':
      appendUtf8(U'\u2300', out);
      return 3;
    case 'p':
      appendUtf8(U'\u00B1', out);
      return 3;
    case '%':
      out += '%';
      return 3;
    case 'u':
    case 'o':
    case 'k':
      return 3;
    default:
      break;
  }
  std::size_t k = i + 2;
  unsigned value = 0;
  while (k < s.size() && k < i + 5 && std::isdigit(static_cast<unsigned char>(s[k])))
    value = value * 10 + unsigned(s[k++] - '0');
  if (k == i + 5) {
    appendUtf8(char32_t(value), out);
    return 5;
  }
  return 0;
}

}  // namespace

std::string plainTextOfText(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned cp = 0;
    if (std::size_t n = unicodeEscape(s, i, cp)) {
      appendUtf8(char32_t(cp), out);
      i += n;
    } else if (std::size_t m = percentCode(s, i, out)) {
      i += m;
    } else {
      out += s[i++];
    }
  }
  return out;
}

std::vector<std::string> plainLinesOfMText(std::string_view s) {
  const std::string plain = db::mtextPlainText(s);
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < plain.size();) {
    if (plain[i] == '\n') {
      lines.emplace_back();
      ++i;
    } else if (std::size_t m = percentCode(plain, i, lines.back())) {
      i += m;
    } else {
      lines.back() += plain[i++];
    }
  }
  return lines;
}

}  // namespace host::render
