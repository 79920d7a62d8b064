// Raw code page 949 bytes held as private-use characters.
#include "host/os/raw_bytes.h"

#include "host/os/codepage.h"

namespace host::os {

std::string cp949ToUtf8Raw(std::string_view bytes) {
  if (isAscii(bytes)) return std::string(bytes);
  std::string out, one;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    // Two bytes are taken together only if they convert to exactly one character. Otherwise just
    // the first is held and the second is tried afresh, so an ASCII byte after a stray lead byte
    // remains itself.
    if (i + 1 < bytes.size() && cp949ToUtf8(bytes.substr(i, 2), one)) {
      char32_t c;
      if (decodeUtf8(one, c) == one.size()) {
        out += one;
        i += 2;
        continue;
      }
    }
    // A byte 0xC8 at the very end has no partner and is held as U+10FFC8.
    appendUtf8(kRawByteBase + b, out);
    ++i;
  }
  return out;
}

bool appendCp949Raw(char32_t c, std::string& out) {
  if (c < 0x80 || (c >= kRawByteBase + 0x80 && c <= kRawByteBase + 0xFF)) {
    // The low byte is the answer in both cases: 0x41 stays 0x41, and U+10FFC8 gives back 0xC8.
    out += static_cast<char>(c & 0xFF);
    return true;
  }
  std::string utf8, bytes;
  appendUtf8(c, utf8);
  // U+FFFD is refused before the converter is asked.
  if (c == 0xFFFD || !utf8ToCp949(utf8, bytes)) return false;
  out += bytes;
  return true;
}

std::string utf8ToUtf8Raw(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t c;
    const std::size_t length = decodeUtf8(bytes.substr(i), c);
    // A decoded U+FFFD may also be a replacement mark really present in the line; its own bytes EF
    // BF BD tell it apart, and it is kept as text.
    if (c == 0xFFFD && bytes.compare(i, 3, "\xEF\xBF\xBD") != 0) {
      for (std::size_t k = 0; k < length; ++k)
        appendUtf8(kRawByteBase + static_cast<unsigned char>(bytes[i + k]), out);
    } else {
      out.append(bytes.substr(i, length));
    }
    i += length;
  }
  return out;
}

namespace {

bool isHeldByte(char32_t c) {
  return c >= kRawByteBase + 0x80 && c <= kRawByteBase + 0xFF;
}

// Text with each held byte replaced by what `show` appends for it; `show` is told the byte held
// just before it, or 0.
template <typename Show>
std::string replaceHeldBytes(std::string_view text, Show show) {
  if (!holdsRawBytes(text)) return std::string(text);
  std::string out;
  // 0 can stand for "none" because held bytes start at 0x80.
  unsigned char before = 0;
  for (std::size_t i = 0; i < text.size();) {
    char32_t c;
    const std::size_t length = decodeUtf8(text.substr(i), c);
    if (isHeldByte(c)) {
      show(static_cast<unsigned char>(c & 0xFF), before, out);
      before = static_cast<unsigned char>(c & 0xFF);
    } else {
      out.append(text.substr(i, length));
      before = 0;
    }
    i += length;
  }
  return out;
}

}  // namespace

std::string utf8RawToBytes(std::string_view text) {
  return replaceHeldBytes(text,
                          [](unsigned char b, unsigned char, std::string& out) { out += char(b); });
}

bool holdsRawBytes(std::string_view text) {
  // Every held byte is U+10FF80..U+10FFFF: F4 8F BE 80 .. F4 8F BF BF.
  for (std::size_t at = text.find("\xF4\x8F"); at != std::string_view::npos;
       at = text.find("\xF4\x8F", at + 1)) {
    // F4 8F also begins U+10F000 to U+10FF7F, so the third byte decides. A sequence cut off by the
    // end of the text reads as 0 and does not count.
    const auto third = static_cast<unsigned char>(at + 2 < text.size() ? text[at + 2] : 0);
    if (third == 0xBE || third == 0xBF) return true;
  }
  return false;
}

std::string withHeldBytesShown(std::string_view text) {
  // A character cut off (a lead byte and the continuation bytes after it) is one mark.
  bool inSequence = false;
  return replaceHeldBytes(text, [&](unsigned char b, unsigned char before, std::string& out) {
    // Held E2 82 gives one mark, as 82 continues E2. Held 82 82 gives two, since no lead byte
    // opened a sequence. An ordinary character between them resets before to 0 and ends the
    // sequence.
    const bool continues = before != 0 && inSequence && b >= 0x80 && b <= 0xBF;
    inSequence = continues || (b >= 0xC2 && b <= 0xF4);
    if (!continues) out += "\xEF\xBF\xBD";
  });
}

std::string withHeldBytesWritten(std::string_view text) {
  return replaceHeldBytes(text, [](unsigned char b, unsigned char, std::string& out) {
    static const char* hex = "0123456789ABCDEF";
    out += "\\x";
    // For 0xC8 the halves are 12 and 8, written as C8.
    out += hex[b >> 4];
    out += hex[b & 15];
  });
}

}  // namespace host::os
