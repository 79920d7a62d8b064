#include "host/os/codepage.h"

#include <algorithm>

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace host::os {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// iconv descriptors keep conversion state, so each thread opens its own and keeps them open.
class ThreadConverters {
 public:
  ~ThreadConverters() {
    for (auto& entry : converters_)
      iconv_close(entry.descriptor);
  }

  iconv_t get(const char* to, const char* from) {
    for (auto& entry : converters_) {
      if (entry.to == to && entry.from == from) return entry.descriptor;
    }
    iconv_t cd = iconv_open(to, from);
    if (cd == kNoConverter) return cd;
    converters_.push_back({to, from, cd});
    return cd;
  }

 private:
  struct Entry {
    std::string to, from;
    iconv_t descriptor;
  };
  std::vector<Entry> converters_;
};

iconv_t converter(const char* to, const char* from) {
  thread_local ThreadConverters converters;
  return converters.get(to, from);
}

// Runs in through cd into out. At a sequence iconv refuses, onBad(rest, out) appends a
// stand-in and gives how many bytes of rest to skip. True when nothing was refused.
template <class OnBad>
bool convert(iconv_t cd, std::string_view in, std::string& out, OnBad onBad) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  out.clear();
  std::size_t used = 0;
  out.resize(in.size() * 2 + 16);
  char* src = const_cast<char*>(in.data());
  std::size_t left = in.size();
  bool clean = true;
  while (left > 0) {
    char* dst = out.data() + used;
    std::size_t room = out.size() - used;
    std::size_t result = iconv(cd, &src, &left, &dst, &room);
    used = std::size_t(dst - out.data());
    if (result != std::size_t(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // EILSEQ, or EINVAL for a sequence cut off at the end. iconv may have taken the cut-off
    // bytes into its state already: then nothing is left to skip, but the stand-in is due.
    clean = false;
    out.resize(used);
    std::size_t skip = onBad(std::string_view(src, left), out);
    used = out.size();
    if (left == 0) break;
    skip = std::min(std::max<std::size_t>(skip, 1), left);
    src += skip;
    left -= skip;
    out.resize(used + left * 2 + 16);
  }
  out.resize(used);
  return clean;
}

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

bool toUtf8(const char* codePage, std::string_view in, std::string& out) {
  if (isAscii(in)) {
    out.assign(in);
    return true;
  }
  iconv_t cd = converter("UTF-8", codePage);
  if (cd == kNoConverter) {
    out.clear();
    return false;
  }
  return convert(cd, in, out, [](std::string_view, std::string& o) {
    o += kReplacement;
    return std::size_t(1);
  });
}

}  // namespace

bool isAscii(std::string_view text) {
  const char* p = text.data();
  std::size_t n = text.size();
  while (n >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if (word & 0x8080808080808080ull) return false;
    p += 8;
    n -= 8;
  }
  while (n > 0) {
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
    ++p;
    --n;
  }
  return true;
}

std::size_t decodeUtf8(std::string_view text, char32_t& c) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  c = 0xFFFD;
  const unsigned char b = s[0];
  if (b < 0x80) {
    c = b;
    return 1;
  }
  std::size_t length;
  char32_t value;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2, value = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3, value = b & 0x0F;
    if (b == 0xE0) low = 0xA0;   // overlong
    if (b == 0xED) high = 0x9F;  // surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4, value = b & 0x07;
    if (b == 0xF0) low = 0x90;   // overlong
    if (b == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 1;
  }
  // A malformed sequence is replaced as a whole up to its first wrong byte.
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= n) return i;
    unsigned char next = s[i];
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return i;
    value = (value << 6) | (next & 0x3F);
  }
  c = value;
  return length;
}

bool isValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t c;
    std::size_t length = decodeUtf8(text.substr(i), c);
    if (c == 0xFFFD && text.compare(i, 3, "\xEF\xBF\xBD") != 0) return false;
    i += length;
  }
  return true;
}

bool cp949ToUtf8(std::string_view in, std::string& out) {
  return toUtf8("CP949", in, out);
}

namespace {

bool holdsHangul(char32_t c) {
  return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x3131 && c <= 0x318E) ||
         (c >= 0x1100 && c <= 0x11FF);
}

// True when text holds a Hangul character as a sound UTF-8 sequence (malformed ones skipped).
bool holdsUtf8Hangul(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t c;
    i += decodeUtf8(text.substr(i), c);
    if (holdsHangul(c)) return true;
  }
  return false;
}

bool isCp949(std::string_view text) {
  std::string ignored;
  return cp949ToUtf8(text, ignored);
}

// The offset of the first byte of text that is not code page 949 (text itself is not).
std::size_t firstBadCp949Byte(std::string_view text) {
  std::string ignored;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      ++i;
    } else if (i + 1 < text.size() && cp949ToUtf8(text.substr(i, 2), ignored)) {
      i += 2;
    } else {
      return i;
    }
  }
  return 0;
}

std::size_t firstBadUtf8Byte(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t c;
    const std::size_t n = decodeUtf8(text.substr(i), c);
    if (c == 0xFFFD && text.compare(i, 3, "\xEF\xBF\xBD") != 0) return i;
    i += n;
  }
  return 0;
}

// UTF-8 with each malformed sequence as U+FFFD.
void appendUtf8Replacing(std::string_view text, std::string& out) {
  while (!text.empty()) {
    char32_t c;
    const std::size_t n = decodeUtf8(text, c);
    if (c == 0xFFFD)
      appendUtf8(c, out);
    else
      out.append(text.substr(0, n));
    text.remove_prefix(n);
  }
}

}  // namespace

TextFileCoding majorityCoding(std::string_view bytes, TextFileCoding tie) {
  std::size_t utf8 = 0, cp949 = 0;
  eachTextLine(bytes, [&](std::string_view line, std::string_view) {
    if (isAscii(line)) return;
    const bool u = isValidUtf8(line), c = isCp949(line);
    if (u && c) {
      ++(holdsUtf8Hangul(line) ? utf8 : cp949);
    } else if (u) {
      ++utf8;
    } else if (c) {
      ++cp949;
    } else if (holdsUtf8Hangul(line)) {
      ++utf8;
    }
  });
  if (utf8 == cp949) return tie;
  return utf8 > cp949 ? TextFileCoding::kUtf8 : TextFileCoding::kCp949;
}

TextFileCoding textFileCoding(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return TextFileCoding::kUtf8;
  if (isAscii(bytes)) return TextFileCoding::kCp949;
  if (!isValidUtf8(bytes)) return majorityCoding(bytes, TextFileCoding::kCp949);
  // Korean in UTF-8 is Hangul of three bytes a character, which code page 949 text is next to
  // never valid UTF-8 as (its Hangul is, one word in a hundred, as two-byte Latin letters and
  // signs), while one Korean word in eight in UTF-8 is valid code page 949 as well.
  if (holdsUtf8Hangul(bytes)) return TextFileCoding::kUtf8;
  // No Hangul so: code page 949 when the bytes are that too, which saves them back unchanged.
  return isCp949(bytes) ? TextFileCoding::kCp949 : TextFileCoding::kUtf8;
}

bool appendLineAsUtf8(std::string_view line, TextFileCoding coding, std::string& out,
                      BadLine& bad) {
  std::string decoded;
  if (coding == TextFileCoding::kUtf8) {
    if (isValidUtf8(line)) {
      out += line;
      return true;
    }
    bad.column = firstBadUtf8Byte(line) + 1;
    // A line of code page 949 another program added reads so; one that holds UTF-8 Hangul is
    // a UTF-8 line with a bad byte, whatever else it is.
    bad.otherCoding = !holdsUtf8Hangul(line) && cp949ToUtf8(line, decoded);
    if (bad.otherCoding)
      out += decoded;
    else
      appendUtf8Replacing(line, out);
  } else {
    if (cp949ToUtf8(line, decoded)) {
      out += decoded;
      return true;
    }
    bad.column = firstBadCp949Byte(line) + 1;
    bad.otherCoding = isValidUtf8(line);
    out += bad.otherCoding ? std::string(line) : decoded;
  }
  bad.byte = bad.column <= line.size() ? static_cast<unsigned char>(line[bad.column - 1]) : 0;
  return false;
}

std::string textToUtf8ByLine(std::string_view bytes, TextFileCoding coding,
                             std::vector<BadLine>* bad) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  std::size_t number = 0;
  eachTextLine(bytes, [&](std::string_view line, std::string_view ending) {
    ++number;
    BadLine one;
    if (!appendLineAsUtf8(line, coding, out, one) && bad) {
      one.number = number;
      bad->push_back(one);
    }
    out += ending;
  });
  return out;
}

TextFileCoding utf8OrCp949ToUtf8(std::string_view bytes, std::string& out,
                                 std::vector<BadLine>* bad) {
  // A mark before code page 949 text is a mark some program put there: the lines decide.
  const bool marked = bytes.starts_with("\xEF\xBB\xBF");
  if (marked) bytes.remove_prefix(3);
  if (isValidUtf8(bytes)) {
    out.assign(bytes);
    return TextFileCoding::kUtf8;
  }
  const TextFileCoding coding =
      majorityCoding(bytes, marked ? TextFileCoding::kUtf8 : TextFileCoding::kCp949);
  out = textToUtf8ByLine(bytes, coding, bad);
  return coding;
}

std::string utf8OrCp949ToUtf8(std::string_view bytes) {
  std::string out;
  utf8OrCp949ToUtf8(bytes, out, nullptr);
  return out;
}

TextFileCoding textFileToUtf8(std::string_view bytes, std::string& out) {
  const TextFileCoding coding = textFileCoding(bytes);
  if (coding == TextFileCoding::kCp949 && cp949ToUtf8(bytes, out)) return coding;
  if (coding == TextFileCoding::kUtf8 && !bytes.starts_with("\xEF\xBB\xBF") && isValidUtf8(bytes)) {
    out.assign(bytes);
    return coding;
  }
  out = textToUtf8ByLine(bytes, coding);
  return coding;
}

std::string badLineMessage(std::string_view source, TextFileCoding coding, const BadLine& line) {
  static const char* hex = "0123456789ABCDEF";
  const bool utf8 = coding == TextFileCoding::kUtf8;
  std::string message =
      (source.empty() ? std::to_string(line.number) + "번째 줄: "
                      : std::string(source) + ":" + std::to_string(line.number) + ": ") +
      std::to_string(line.column) + "번째 바이트 0x" + hex[line.byte >> 4] + hex[line.byte & 15] +
      "이(가) " + (utf8 ? "UTF-8이" : "코드 페이지 949가") + " 아니어서 ";
  if (line.otherCoding)
    return message + "이 줄은 " + (utf8 ? "코드 페이지 949" : "UTF-8") + "로 읽었습니다.";
  if (line.kept) return message + "그 바이트는 그대로 두었습니다.";
  return message + "그 자리를 \xEF\xBF\xBD로 읽었습니다.";
}

bool codePageToUtf8(const char* codePage, std::string_view in, std::string& out) {
  return toUtf8(codePage, in, out);
}

bool utf8ToCp949(std::string_view in, std::string& out, const UnconvertibleHandler& replace) {
  return utf8ToCodePage("CP949", in, out, replace);
}

bool utf8ToCodePage(const char* codePage, std::string_view in, std::string& out,
                    const UnconvertibleHandler& replace) {
  if (isAscii(in)) {
    out.assign(in);
    return true;
  }
  iconv_t cd = converter(codePage, "UTF-8");
  if (cd == kNoConverter) {
    out.clear();
    return false;
  }
  return convert(cd, in, out, [&replace](std::string_view rest, std::string& o) {
    char32_t c;
    std::size_t length = decodeUtf8(rest, c);
    replace(c, o);
    return length;
  });
}

bool utf8ToCp949(std::string_view in, std::string& out, std::vector<char32_t>* unconvertible) {
  return utf8ToCp949(in, out, [unconvertible](char32_t c, std::string& o) {
    o += '?';
    if (unconvertible) unconvertible->push_back(c);
  });
}

}  // namespace host::os
