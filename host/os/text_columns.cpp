/*
 * Cuts, pads, orders and folds text by its code page 949 bytes. UTF-8 input is first converted,
 * then walked one character at a time with cp949CharLength, since a byte alone does not tell
 * whether it is a letter, a lead byte or a trail byte. A walk must therefore begin at the start of
 * the text or at a known character boundary. Comparison goes through sortKey when either text is
 * not ASCII, and case folding touches ASCII letters only.
 */
#include "host/os/text_columns.h"

#include <algorithm>
#include <cstring>

#include "host/os/codepage.h"

namespace host::os {

namespace {

// The ranges take in the ASCII letters and nearly all of the lead byte range, so a trail byte is
// known only by the lead byte before it.
bool isCp949TrailByte(unsigned char b) {
  return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE);
}

// The cp949 form of utf8 as a sort key: a character cp949 cannot hold becomes 0xFF (never a
// cp949 byte) and its code point in three bytes, so it sorts after every cp949 character.
std::string sortKey(std::string_view utf8) {
  std::string key;
  // For example U+2013 becomes FF 00 20 13 and U+2300 becomes FF 00 23 00, so U+2013 sorts first.
  utf8ToCp949(utf8, key, [](char32_t c, std::string& out) {
    out += '\xFF';
    out += char((c >> 16) & 0xFF);
    out += char((c >> 8) & 0xFF);
    out += char(c & 0xFF);
  });
  return key;
}

int compareBytes(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  // An empty view may hold a null pointer, which memcmp must not be given even for a length of 0.
  int result = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);  // memcmp compares unsigned
  if (result != 0) return result < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

char asciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

char asciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// UTF-8 never uses ASCII byte values inside a multibyte character, so folding bytes is safe.
template <class Fold>
std::string foldUtf8(std::string_view utf8, Fold fold) {
  std::string out(utf8);
  for (char& c : out)
    c = fold(c);
  return out;
}

template <class Fold>
std::string foldCp949(std::string_view cp949, Fold fold) {
  std::string out(cp949);
  // Upper case of the bytes 8C 63 63 is 8C 63 43: the first 63 is a trail byte and is stepped
  // over, the second is a letter.
  for (std::size_t i = 0; i < out.size();) {
    std::size_t length = cp949CharLength(out, i);
    if (length == 1) out[i] = fold(out[i]);
    i += length;
  }
  return out;
}

}  // namespace

std::size_t cp949CharLength(std::string_view bytes, std::size_t pos) {
  if (pos + 1 < bytes.size() && isCp949LeadByte(static_cast<unsigned char>(bytes[pos])) &&
      isCp949TrailByte(static_cast<unsigned char>(bytes[pos + 1]))) {
    return 2;
  }
  return 1;
}

Cp949Line::Cp949Line(std::string_view utf8) {
  utf8ToCp949(utf8, bytes_, &unconvertible_);
}

// The bytes are taken as they are, so unconvertible() stays empty for such a line.
Cp949Line Cp949Line::fromBytes(std::string bytes) {
  Cp949Line line;
  line.bytes_ = std::move(bytes);
  return line;
}

std::string Cp949Line::field(std::size_t byteStart, std::size_t byteLength) const {
  if (byteStart >= bytes_.size()) return {};
  // Compared by subtraction because byteStart + byteLength would wrap for the default length npos.
  // The return above keeps the subtraction from wrapping.
  std::size_t end =
      byteLength >= bytes_.size() - byteStart ? bytes_.size() : byteStart + byteLength;
  // For "A", a double-byte character and "B" (4 bytes), field(2, 2) moves first from 0 to 1 to 3
  // and gives "B"; field(0, 2) stops last at 1 and gives "A".
  std::size_t first = 0;
  while (first < byteStart)
    first += cp949CharLength(bytes_, first);  // past a character straddling the start
  std::size_t last = first;
  while (last < end) {
    std::size_t length = cp949CharLength(bytes_, last);
    if (last + length > end) break;  // a character straddling the end
    last += length;
  }
  std::string out;
  if (last > first) cp949ToUtf8(std::string_view(bytes_).substr(first, last - first), out);
  return out;
}

std::string Cp949Line::utf8() const {
  std::string out;
  cp949ToUtf8(bytes_, out);
  return out;
}

// Converts the whole text before cutting it, so unconvertible can also list characters that did
// not fit.
std::string padField(std::string_view utf8, std::size_t byteWidth,
                     std::vector<char32_t>* unconvertible) {
  std::string bytes;
  utf8ToCp949(utf8, bytes, unconvertible);
  std::size_t fits = 0;
  while (fits < bytes.size()) {
    std::size_t length = cp949CharLength(bytes, fits);
    if (fits + length > byteWidth) break;
    fits += length;
  }
  // fits never passes byteWidth, so the count of blanks below cannot wrap. Five bytes made of "A"
  // and two double-byte characters, in a width of 4, keep 3 bytes and get one blank.
  bytes.resize(fits);
  bytes.append(byteWidth - fits, ' ');
  return bytes;
}

int compareCp949(std::string_view a, std::string_view b) {
  if (isAscii(a) && isAscii(b)) return compareBytes(a, b);
  return compareBytes(sortKey(a), sortKey(b));
}

// Texts that differ only in the case of ASCII letters give 0; a caller that needs a fixed order
// must break the tie itself.
int compareCp949NoCase(std::string_view a, std::string_view b) {
  return compareCp949(lowerCp949(a), lowerCp949(b));
}

std::string upperCp949(std::string_view utf8) {
  return foldUtf8(utf8, asciiUpper);
}

std::string lowerCp949(std::string_view utf8) {
  return foldUtf8(utf8, asciiLower);
}

std::string upperCp949Bytes(std::string_view cp949) {
  return foldCp949(cp949, asciiUpper);
}

std::string lowerCp949Bytes(std::string_view cp949) {
  return foldCp949(cp949, asciiLower);
}

}  // namespace host::os
