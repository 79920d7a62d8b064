#include "host/dxf/tag_encoding.h"

#include <cstdint>
#include <cstring>

#include "host/base/blanks.h"
#include "host/db/object_id.h"
#include "host/dxf/conversion_cache.h"
#include "host/os/codepage.h"

namespace host::dxf {

namespace {

// Windows-1252 in 0x80-0x9F; its five unused bytes stand for the C1 controls of the same value.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// $DWGCODEPAGE names read through iconv, and iconv's names for them.
struct CodePage {
  std::string_view dxfName;
  Encoding encoding;
  const char* iconvName;
};
constexpr CodePage kCodePages[] = {
    {"ANSI_874", Encoding::kCp874, "CP874"},    {"ANSI_932", Encoding::kCp932, "CP932"},
    {"ANSI_936", Encoding::kCp936, "CP936"},    {"ANSI_950", Encoding::kCp950, "CP950"},
    {"ANSI_1250", Encoding::kCp1250, "CP1250"}, {"ANSI_1251", Encoding::kCp1251, "CP1251"},
    {"ANSI_1253", Encoding::kCp1253, "CP1253"}, {"ANSI_1254", Encoding::kCp1254, "CP1254"},
    {"ANSI_1255", Encoding::kCp1255, "CP1255"}, {"ANSI_1256", Encoding::kCp1256, "CP1256"},
    {"ANSI_1257", Encoding::kCp1257, "CP1257"}, {"ANSI_1258", Encoding::kCp1258, "CP1258"},
    {"ANSI_1361", Encoding::kJohab, "JOHAB"},
};

const char* iconvName(Encoding encoding) {
  for (const CodePage& page : kCodePages)
    if (page.encoding == encoding) return page.iconvName;
  return "CP949";
}

// The code pages of \M+n escapes, as iconv names them.
const char* multibyteCodePage(char n) {
  switch (n) {
    case '1':
      return "CP932";
    case '2':
      return "CP950";
    case '3':
      return "CP949";
    case '4':
      return "JOHAB";
    case '5':
      return "CP936";
    default:
      return nullptr;
  }
}

// The four hex digits at text[at], or -1.
int hex4(std::string_view text, std::size_t at) {
  if (at + 4 > text.size()) return -1;
  int value = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    int d = db::hexDigitValue(text[i]);
    if (d < 0) return -1;
    value = value * 16 + d;
  }
  return value;
}

bool isUnicodeEscape(std::string_view text, std::size_t at) {
  return text.compare(at, 3, "\\U+") == 0 && hex4(text, at + 3) >= 0;
}

bool isMultibyteEscape(std::string_view text, std::size_t at) {
  return text.compare(at, 3, "\\M+") == 0 && at + 3 < text.size() &&
         multibyteCodePage(text[at + 3]) != nullptr && hex4(text, at + 4) >= 0;
}

ConversionCache& conversionCache() {
  thread_local ConversionCache cache;
  return cache;
}

// Cache kinds: the encoding read from, or written to past this.
constexpr int kEncodingTo = 1000;

bool appendConvertedUncached(std::string_view raw, Encoding encoding, std::string& out);
// The file form of a UTF-8 string that is not plain ASCII (see encodeTagText).
void encodeEscaped(std::string_view utf8, Encoding encoding, std::string& out);

// Appends raw text in encoding as UTF-8; false when bytes had to be replaced.
bool appendConverted(std::string_view raw, Encoding encoding, std::string& out) {
  if (raw.empty()) return true;
  if (os::isAscii(raw)) {
    out.append(raw);
    return true;
  }
  // UTF-8 and Latin-1 convert without iconv.
  if (encoding == Encoding::kUtf8 || encoding == Encoding::kLatin1 ||
      raw.size() > ConversionCache::kLongest)
    return appendConvertedUncached(raw, encoding, out);
  ConversionCache& cache = conversionCache();
  if (const ConversionCache::Entry* known = cache.find(int(encoding), raw)) {
    out += known->to;
    return known->clean;
  }
  const std::size_t from = out.size();
  const bool clean = appendConvertedUncached(raw, encoding, out);
  cache.put(int(encoding), raw, std::string_view(out).substr(from), clean);
  return clean;
}

bool appendConvertedUncached(std::string_view raw, Encoding encoding, std::string& out) {
  thread_local std::string scratch;
  switch (encoding) {
    case Encoding::kUtf8: {
      if (os::isValidUtf8(raw)) {
        out.append(raw);
        return true;
      }
      // A string that is not UTF-8 in a UTF-8 file was most likely written in the local code page.
      if (os::cp949ToUtf8(raw, scratch)) {
        out += scratch;
        return true;
      }
      std::size_t i = 0;
      while (i < raw.size()) {
        char32_t c;
        std::size_t length = os::decodeUtf8(raw.substr(i), c);
        os::appendUtf8(c, out);
        i += length;
      }
      return false;
    }
    case Encoding::kCp949: {
      bool clean = os::cp949ToUtf8(raw, scratch);
      out += scratch;
      return clean;
    }
    default: {
      if (os::codePageToUtf8(iconvName(encoding), raw, scratch)) {
        out += scratch;
        return true;
      }
      if (!scratch.empty()) {
        out += scratch;
        return false;
      }
      // iconv lacks the code page: the bytes are kept as Latin-1 characters, none lost.
      appendConverted(raw, Encoding::kLatin1, out);
      return false;
    }
    case Encoding::kLatin1:
      for (char ch : raw) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
          out += ch;
        else if (b < 0xA0)
          os::appendUtf8(kCp1252High[b - 0x80], out);
        else
          os::appendUtf8(b, out);
      }
      return true;
  }
  return true;
}

void appendUnicodeEscape(char32_t c, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  auto unit = [&out](unsigned u) {
    out += "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4)
      out += kHex[(u >> shift) & 15];
  };
  if (c > 0xFFFF) {
    c -= 0x10000;
    unit(0xD800 + (c >> 10));
    unit(0xDC00 + (c & 0x3FF));
  } else {
    unit(c);
  }
}

int latin1Byte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
  for (int i = 0; i < 32; ++i) {
    if (kCp1252High[i] == c) return 0x80 + i;
  }
  return -1;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c != prefix[i]) return false;
  }
  return true;
}

std::string_view trimmed(std::string_view text) {
  return host::trimmedOf(text, " \t");
}

// Turns the caret forms in out from `from` on into what they stand for: "^@" to "^_" the
// control characters 0 to 31, "^ " a caret; any other caret stays as it is. Done on UTF-8,
// where no byte of a wider character is a caret.
void decodeCarets(std::string& out, std::size_t from) {
  std::size_t to = out.find('^', from);
  if (to == std::string::npos) return;
  for (std::size_t i = to; i < out.size(); ++i) {
    char c = out[i];
    if (c == '^' && i + 1 < out.size()) {
      char next = out[i + 1];
      if (next == ' ' || (next >= '@' && next <= '_')) {
        c = next == ' ' ? '^' : char(next - '@');
        ++i;
      }
    }
    out[to++] = c;
  }
  out.resize(to);
}

// Appends a run of raw text without escapes, its caret forms decoded.
bool appendRun(std::string_view raw, Encoding encoding, std::string& out) {
  std::size_t from = out.size();
  bool clean = appendConverted(raw, encoding, out);
  decodeCarets(out, from);
  return clean;
}

}  // namespace

Encoding encodingForFile(std::string_view acadVersion, std::string_view dwgCodePage) {
  acadVersion = trimmed(acadVersion);
  if (acadVersion.size() == 6 && startsWithIgnoringCase(acadVersion, "AC") &&
      acadVersion.substr(2) >= "1021") {
    return Encoding::kUtf8;
  }
  dwgCodePage = trimmed(dwgCodePage);
  if (dwgCodePage.size() == 9 && startsWithIgnoringCase(dwgCodePage, "ANSI_1252")) {
    return Encoding::kLatin1;
  }
  for (const CodePage& page : kCodePages) {
    if (dwgCodePage.size() == page.dxfName.size() &&
        startsWithIgnoringCase(dwgCodePage, page.dxfName))
      return page.encoding;
  }
  if ((dwgCodePage.size() == 5 && startsWithIgnoringCase(dwgCodePage, "UTF-8")) ||
      (dwgCodePage.size() == 4 && startsWithIgnoringCase(dwgCodePage, "UTF8"))) {
    return Encoding::kUtf8;
  }
  return Encoding::kCp949;
}

namespace {

// Whether eight bytes hold one a file cannot take as it is: not ASCII, a control character, a
// backslash or a caret (tests on every byte at once).
bool anySpecial(std::uint64_t w) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  auto anyZero = [](std::uint64_t x) { return (x - kOnes) & ~x & kHigh; };
  return ((w & kHigh) | ((w - kOnes * 0x20) & ~w & kHigh) | anyZero(w ^ (kOnes * '\\')) |
          anyZero(w ^ (kOnes * '^'))) != 0;
}

// Whether a string is the same in a file and in the drawing (plain ASCII with no escape or
// caret form), eight bytes at a time.
bool isPlainText(std::string_view text) {
  const char* p = text.data();
  const std::size_t n = text.size();
  std::uint64_t w;
  if (n >= 8) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      std::memcpy(&w, p + i, 8);
      if (anySpecial(w)) return false;
    }
    if (i == n) return true;
    std::memcpy(&w, p + n - 8, 8);  // the rest, with bytes already seen before it
    return !anySpecial(w);
  }
  if (n >= 4) {
    // The first four bytes and the last four, overlapping for fewer than eight.
    std::uint32_t first, last;
    std::memcpy(&first, p, 4);
    std::memcpy(&last, p + n - 4, 4);
    w = first | std::uint64_t(last) << 32;
  } else {
    if (n == 0) return true;
    // One to three bytes, the rest 'A'.
    w = 0x4141414141000000ull | std::uint64_t(static_cast<unsigned char>(p[0])) |
        std::uint64_t(static_cast<unsigned char>(p[n / 2])) << 8 |
        std::uint64_t(static_cast<unsigned char>(p[n - 1])) << 16;
  }
  return !anySpecial(w);
}

}  // namespace

bool isPlainTagText(std::string_view text) {
  return isPlainText(text);
}

bool decodeTagText(std::string_view raw, Encoding encoding, std::string& out) {
  if (isPlainText(raw)) {
    out.assign(raw);
    return true;
  }
  out.clear();
  const void* first = std::memchr(raw.data(), '\\', raw.size());
  if (first == nullptr) return appendRun(raw, encoding, out);

  bool clean = true;
  std::size_t runStart = 0;
  std::size_t i = std::size_t(static_cast<const char*>(first) - raw.data());
  while (i < raw.size()) {
    if (isUnicodeEscape(raw, i)) {
      clean = appendRun(raw.substr(runStart, i - runStart), encoding, out) && clean;
      char32_t c = char32_t(hex4(raw, i + 3));
      i += 7;
      if (c >= 0xD800 && c <= 0xDBFF && isUnicodeEscape(raw, i)) {
        char32_t low = char32_t(hex4(raw, i + 3));
        if (low >= 0xDC00 && low <= 0xDFFF) {
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
          i += 7;
        }
      }
      if (c >= 0xD800 && c <= 0xDFFF) clean = false;  // an unpaired half of a surrogate pair
      os::appendUtf8(c, out);
      runStart = i;
    } else if (isMultibyteEscape(raw, i)) {
      int code = hex4(raw, i + 4);
      char bytes[2] = {char(code >> 8), char(code & 0xFF)};
      std::string_view character =
          (code >> 8) == 0 ? std::string_view(bytes + 1, 1) : std::string_view(bytes, 2);
      thread_local std::string decoded;
      if (os::codePageToUtf8(multibyteCodePage(raw[i + 3]), character, decoded) &&
          !decoded.empty()) {
        clean = appendRun(raw.substr(runStart, i - runStart), encoding, out) && clean;
        out += decoded;
        i += 8;
        runStart = i;
      } else {
        ++i;  // not a character of that code page: kept as written
      }
    } else {
      ++i;
    }
    const void* next = std::memchr(raw.data() + i, '\\', raw.size() - i);
    i = next ? std::size_t(static_cast<const char*>(next) - raw.data()) : raw.size();
  }
  return appendRun(raw.substr(runStart), encoding, out) && clean;
}

void encodeTagText(std::string_view utf8, Encoding encoding, std::string& out) {
  if (isPlainText(utf8)) {
    out.append(utf8);
    return;
  }
  ConversionCache& cache = conversionCache();
  const int kind = kEncodingTo + int(encoding);
  if (const ConversionCache::Entry* known = cache.find(kind, utf8)) {
    out += known->to;
    return;
  }
  const std::size_t from = out.size();
  encodeEscaped(utf8, encoding, out);
  cache.put(kind, utf8, std::string_view(out).substr(from), true);
}

namespace {

void encodeEscaped(std::string_view utf8, Encoding encoding, std::string& out) {
  thread_local std::string escaped;
  escaped.clear();
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    char c = utf8[i];
    if (static_cast<unsigned char>(c) < 0x20) {
      escaped += '^';
      escaped += char(c + '@');
    } else if (c == '^') {
      // A caret stays bare, as files hold it, unless the byte after it would make a caret form.
      const char after = i + 1 < utf8.size() ? utf8[i + 1] : 'a';
      const bool form = static_cast<unsigned char>(after) <= ' ' || (after >= '@' && after <= '_');
      escaped += form ? "^ " : "^";
    } else if (c == '\\' && (isUnicodeEscape(utf8, i) || isMultibyteEscape(utf8, i))) {
      appendUnicodeEscape(char32_t(static_cast<unsigned char>(c)), escaped);
    } else {
      escaped += c;
    }
  }

  switch (encoding) {
    case Encoding::kCp949: {
      thread_local std::string converted;
      os::utf8ToCp949(escaped, converted, appendUnicodeEscape);
      out += converted;
      return;
    }
    default: {
      thread_local std::string converted;
      if (os::utf8ToCodePage(iconvName(encoding), escaped, converted, appendUnicodeEscape) ||
          !converted.empty()) {
        out += converted;
        return;
      }
      // iconv lacks the code page: every character past ASCII is written as an escape.
      std::size_t i = 0;
      while (i < escaped.size()) {
        char32_t c;
        std::size_t length = os::decodeUtf8(std::string_view(escaped).substr(i), c);
        if (c < 0x80)
          out += char(c);
        else
          appendUnicodeEscape(c, out);
        i += length;
      }
      return;
    }
    case Encoding::kUtf8:
      if (os::isValidUtf8(escaped)) {
        out += escaped;
        return;
      }
      [[fallthrough]];
    case Encoding::kLatin1: {
      std::size_t i = 0;
      while (i < escaped.size()) {
        char32_t c;
        std::size_t length = os::decodeUtf8(std::string_view(escaped).substr(i), c);
        if (encoding == Encoding::kUtf8) {
          os::appendUtf8(c, out);
        } else if (int b = latin1Byte(c); b >= 0) {
          out += char(b);
        } else {
          appendUnicodeEscape(c, out);
        }
        i += length;
      }
      return;
    }
  }
}

}  // namespace

}  // namespace host::dxf
