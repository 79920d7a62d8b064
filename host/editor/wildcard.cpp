#include "host/editor/wildcard.h"

#include <vector>

namespace host::editor {

namespace {

using Text = std::vector<char32_t>;

// Decodes UTF-8; a byte that starts no valid sequence stands for itself.
void decodeInto(std::string_view s, Text& out) {
  out.clear();
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (c >= 0x80 && c < 0xC0) extra = 0;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool valid = i + extra < s.size();
    for (int k = 1; valid && k <= extra; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if (!valid) {
      out.push_back(c);
      ++i;
    } else {
      out.push_back(cp);
      i += extra + 1;
    }
  }
}

Text decode(std::string_view s) {
  Text out;
  decodeInto(s, out);
  return out;
}

char32_t fold(char32_t c, bool ignoreCase) {
  return ignoreCase && c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}
bool isDigit(char32_t c) {
  return c >= '0' && c <= '9';
}
bool isLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

}  // namespace

// One element of a compiled pattern: outside the file-local namespace because
// WildcardPattern::Alternative holds it.
struct WildcardToken {
  enum Kind { kLiteral, kAny, kDigit, kLetter, kOther, kStar, kClass } kind = kLiteral;
  char32_t ch = 0;
  bool negate = false;
  std::vector<std::pair<char32_t, char32_t>> ranges;  // a class's characters and ranges

  bool accepts(char32_t c, bool ignoreCase) const {
    switch (kind) {
      case kLiteral:
        return fold(c, ignoreCase) == fold(ch, ignoreCase);
      case kAny:
        return true;
      case kDigit:
        return isDigit(c);
      case kLetter:
        return isLetter(c);
      case kOther:
        return !isDigit(c) && !isLetter(c);
      case kStar:
        return false;
      case kClass: {
        char32_t f = fold(c, ignoreCase);
        bool hit = false;
        for (auto [lo, hi] : ranges)
          hit = hit || (f >= fold(lo, ignoreCase) && f <= fold(hi, ignoreCase)) ||
                (c >= lo && c <= hi);
        return hit != negate;
      }
    }
    return false;
  }
};

namespace {

using Token = WildcardToken;

// Parses "[...]" starting at p[i] == '['; false when the class never closes.
bool parseClass(const Text& p, std::size_t& i, Token& out) {
  std::size_t k = i + 1;
  out.kind = Token::kClass;
  if (k < p.size() && p[k] == '~') {
    out.negate = true;
    ++k;
  }
  bool first = true;
  while (k < p.size() && (p[k] != ']' || first)) {
    first = false;
    char32_t lo = p[k];
    if (lo == '`' && k + 1 < p.size()) lo = p[++k];
    if (k + 2 < p.size() && p[k + 1] == '-' && p[k + 2] != ']') {
      char32_t hi = p[k + 2];
      k += 3;
      out.ranges.emplace_back(lo, hi);
    } else {
      out.ranges.emplace_back(lo, lo);
      ++k;
    }
  }
  if (k >= p.size()) return false;
  i = k + 1;
  return true;
}

std::vector<Token> compile(const Text& p) {
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < p.size();) {
    Token t;
    char32_t c = p[i];
    switch (c) {
      case '*':
        if (tokens.empty() || tokens.back().kind != Token::kStar) {
          Token star;
          star.kind = Token::kStar;
          tokens.push_back(std::move(star));
        }
        ++i;
        continue;
      case '?':
        t.kind = Token::kAny;
        break;
      case '#':
        t.kind = Token::kDigit;
        break;
      case '@':
        t.kind = Token::kLetter;
        break;
      case '.':
        t.kind = Token::kOther;
        break;
      case '`':
        if (i + 1 < p.size()) ++i;
        t.ch = p[i];
        break;
      case '[':
        if (parseClass(p, i, t)) {
          tokens.push_back(std::move(t));
          continue;
        }
        t.ch = c;
        break;
      default:
        t.ch = c;
        break;
    }
    tokens.push_back(std::move(t));
    ++i;
  }
  return tokens;
}

// Every token but "*" takes one character, so the last star is the only one to retry.
bool matchTokens(const Text& s, const std::vector<Token>& p, bool ignoreCase) {
  std::size_t si = 0, pi = 0;
  std::size_t starP = std::string_view::npos, starS = 0;
  while (si < s.size()) {
    if (pi < p.size() && p[pi].kind == Token::kStar) {
      starP = pi++;
      starS = si;
    } else if (pi < p.size() && p[pi].accepts(s[si], ignoreCase)) {
      ++pi;
      ++si;
    } else if (starP != std::string_view::npos) {
      pi = starP + 1;
      si = ++starS;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi].kind == Token::kStar)
    ++pi;
  return pi == p.size();
}

// The alternatives: commas outside classes and not escaped.
std::vector<Text> alternatives(const Text& p) {
  std::vector<Text> out(1);
  bool inClass = false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    char32_t c = p[i];
    if (c == '`' && i + 1 < p.size()) {
      out.back().push_back(c);
      out.back().push_back(p[++i]);
      continue;
    }
    if (!inClass && c == ',') {
      out.emplace_back();
      continue;
    }
    if (!inClass && c == '[') {
      inClass = true;
      out.back().push_back(c);
      // A ']' right after "[" or "[~" belongs to the class.
      if (i + 1 < p.size() && p[i + 1] == '~') out.back().push_back(p[++i]);
      if (i + 1 < p.size() && p[i + 1] == ']') out.back().push_back(p[++i]);
      continue;
    }
    if (inClass && c == ']') inClass = false;
    out.back().push_back(c);
  }
  return out;
}

}  // namespace

struct WildcardPattern::Alternative {
  std::vector<Token> tokens;
  bool negate = false;
};

WildcardPattern::WildcardPattern(std::string_view pattern, bool ignoreCase)
    : ignoreCase_(ignoreCase) {
  for (const Text& alt : alternatives(decode(pattern))) {
    Alternative a;
    a.negate = !alt.empty() && alt.front() == '~';
    a.tokens = compile(a.negate ? Text(alt.begin() + 1, alt.end()) : alt);
    alternatives_.push_back(std::move(a));
  }
}

WildcardPattern::~WildcardPattern() = default;
WildcardPattern::WildcardPattern(const WildcardPattern&) = default;
WildcardPattern& WildcardPattern::operator=(const WildcardPattern&) = default;
WildcardPattern::WildcardPattern(WildcardPattern&&) noexcept = default;
WildcardPattern& WildcardPattern::operator=(WildcardPattern&&) noexcept = default;

bool WildcardPattern::matches(std::string_view text) const {
  // Filters match many names in a row: the decoded text reuses one buffer.
  thread_local Text s;
  decodeInto(text, s);
  for (const Alternative& a : alternatives_)
    if (matchTokens(s, a.tokens, ignoreCase_) != a.negate) return true;
  return false;
}

bool wildcardMatch(std::string_view text, std::string_view pattern, bool ignoreCase) {
  return WildcardPattern(pattern, ignoreCase).matches(text);
}

bool isPlainName(std::string_view pattern) {
  return pattern.find_first_of("#@.*?~[`,") == std::string_view::npos;
}

std::string wildcardLiteral(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (std::string_view("#@.*?~[]`,").find(c) != std::string_view::npos) out += '`';
    out += c;
  }
  return out;
}

}  // namespace host::editor
