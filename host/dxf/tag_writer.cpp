/*
 * Builds the text of DXF tags in one growing string that the owner reads, takes or swaps out.
 * write() picks a method by the type the value holds, and each method puts the group code line
 * first and the value line after it. Numbers, handles and points are laid out in a stack array and
 * appended once, while strings and hex go straight into the buffer. Encoding and raw spellings are
 * looked up as each string is written, so a change affects only the strings that follow.
 */
#include "host/dxf/tag_writer.h"

#include <array>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "host/dxf/raw_spellings.h"
#include "host/dxf/shortest_double.h"
#include "host/geom/finite.h"

namespace host::dxf {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

bool isFiniteValue(const db::TypedValue& value) {
  if (value.isDouble()) return std::isfinite(value.real());
  if (value.isPoint()) return geom::isFinite(value.point());
  return true;
}

namespace {

// The longest text formatDxfDouble gives with room to spare, and the room the shortest
// formatter may write past it.
constexpr std::size_t kDoubleChars = 32 + kShortestSlack;

// Writes the text of appendDxfDouble at out; gives its end.
char* formatDxfDouble(double value, char* out) {
  const double magnitude = std::fabs(value);
  // Infinities and NaN have no file form; they are written as the standard library spells them.
  if (!std::isfinite(value)) {
    // to_chars writes the sign itself, so this case has to return before the '-' below is put.
    return std::to_chars(out, out + kDoubleChars, value, std::chars_format::scientific).ptr;
  }
  const ShortestDecimal decimal = shortestDecimal(magnitude);
  *out = '-';
  // The '-' just put stays only if out moves past it; otherwise the first digit overwrites it.
  // Negative zero keeps its sign and comes out as "-0.0".
  out += std::signbit(value) ? 1 : 0;  // no branch: the signs of coordinates come at random
  // Plain digits for the sizes drawings use; exponents only where plain digits would run long.
  if (magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e16)) {
    char* end = putFixed(out, decimal);
    // A negative exponent means the digits already run past the decimal point, as in "0.1". A
    // whole number such as 1250 ends without one and gets ".0".
    if (decimal.exponent < 0) return end;
    end[0] = '.';
    end[1] = '0';
    return end + 2;
  }
  char* end = putScientific(out, decimal);
  // Two or more digits already have their point. For "1e-07" the four characters "e-07" move from
  // out + 1 to out + 3, and the ranges overlap, hence memmove.
  if (decimal.digits >= 10) return end;
  // A lone digit before the exponent gets a point too: "1.0e-07".
  std::memmove(out + 3, out + 1, std::size_t(end - out - 1));
  out[1] = '.';
  out[2] = '0';
  return end + 2;
}

}  // namespace

void appendDxfDouble(double value, std::string& out) {
  char text[kDoubleChars];
  out.append(text, std::size_t(formatDxfDouble(value, text) - text));
}

TagWriter::TagWriter(std::size_t reserveBytes) {
  buffer_.reserve(reserveBytes);
}

namespace {
// The group code lines of every code a file may hold, right-aligned in three columns.
struct CodeLines {
  static constexpr int kMin = -5, kMax = 1071;
  std::array<std::array<char, 8>, kMax - kMin + 1> text{};
  std::array<std::uint8_t, kMax - kMin + 1> length{};
  CodeLines() {
    for (int code = kMin; code <= kMax; ++code) {
      char digits[8];
      char* end = std::to_chars(digits, digits + sizeof digits, code).ptr;
      std::size_t n = std::size_t(end - digits);
      // Code 0 becomes "  0", 10 becomes " 10", and -5 becomes " -5"; 1071 is wider than three
      // columns and gets no padding. With the line end that is five characters at most, within the
      // eight of an entry.
      std::string line = std::string(n < 3 ? 3 - n : 0, ' ') + std::string(digits, n) + "\n";
      std::copy(line.begin(), line.end(), text[std::size_t(code - kMin)].begin());
      length[std::size_t(code - kMin)] = std::uint8_t(line.size());
    }
  }
};
// Made as the library loads: no guard to test on every tag.
const CodeLines kCodeLines;
}  // namespace

char* TagWriter::putCode(char* out, int code) {
  if (code >= CodeLines::kMin && code <= CodeLines::kMax) {
    std::size_t i = std::size_t(code - CodeLines::kMin);
    // Copies all eight bytes whatever the line's length, so the copy has a fixed size. The caller
    // must have room for eight; the bytes past the returned end are overwritten or never appended.
    std::memcpy(out, kCodeLines.text[i].data(), kCodeLines.text[i].size());
    return out + kCodeLines.length[i];
  }
  // Codes outside the table are formatted on the spot. The longest int takes 11 characters, which
  // with the line end fits kCodeChars.
  char text[16];
  char* end = std::to_chars(text, text + sizeof text, code).ptr;
  std::size_t length = std::size_t(end - text);
  for (; length < 3; ++length)
    *out++ = ' ';
  out = std::copy(text, end, out);
  *out++ = '\n';
  return out;
}

void TagWriter::writeCode(int code) {
  char line[kCodeChars];
  buffer_.append(line, std::size_t(putCode(line, code) - line));
}

void TagWriter::writeString(int code, std::string_view utf8) {
  writeCode(code);
  if (const RawSpelling* spelling = spellings_ ? spellings_->find(utf8, encoding_) : nullptr)
    buffer_ += spelling->raw;
  else
    encodeTagText(utf8, encoding_, buffer_);
  buffer_ += '\n';
}

void TagWriter::writeTextPieces(const std::vector<std::string>& pieces) {
  const RawSpelling* spelling = nullptr;
  // The lookup goes by the whole text, since the pieces given may be cut elsewhere than the file
  // cut them. With no spellings to search, the joining is spared.
  if (spellings_ && !spellings_->empty()) {
    std::string whole;
    for (const std::string& piece : pieces)
      whole += piece;
    spelling = spellings_->find(whole, encoding_);
  }
  if (!spelling) {
    for (std::size_t i = 0; i < pieces.size(); ++i)
      writeString(i + 1 < pieces.size() ? 3 : 1, pieces[i]);
    return;
  }
  // The lengths cut the raw bytes into the group 3 lines, and what remains is the group 1 line.
  // Lengths of 250 and 250 over 600 bytes give two groups 3 and a group 1 of 100.
  std::string_view rest = spelling->raw;
  for (std::size_t length : spelling->pieces) {
    writeCode(3);
    buffer_ += rest.substr(0, length);
    buffer_ += '\n';
    // remove_prefix must not go past the end of the view, whereas substr shortens by itself.
    rest.remove_prefix(std::min(length, rest.size()));
  }
  writeCode(1);
  buffer_ += rest;
  buffer_ += '\n';
}

char* TagWriter::putDoubleLine(char* out, int code, double value) {
  // The value is counted but still written. Neither clear() nor take() resets the count, so it
  // covers the writer's whole life.
  if (!std::isfinite(value)) ++nonFinite_;
  char* end = formatDxfDouble(value, putCode(out, code));
  *end++ = '\n';
  return end;
}

void TagWriter::writeDouble(int code, double value) {
  char line[kCodeChars + kDoubleChars];
  buffer_.append(line, std::size_t(putDoubleLine(line, code, value) - line));
}

void TagWriter::writeInt(int code, std::int64_t value) {
  // The longest 64-bit integer, sign included, takes 20 characters, which leaves room for the line
  // end.
  char line[kCodeChars + 24];
  char* p = putCode(line, code);
  char* end = std::to_chars(p, p + 22, value).ptr;
  *end++ = '\n';
  buffer_.append(line, std::size_t(end - line));
}

void TagWriter::writeHandle(int code, db::Handle handle) {
  // Sixteen digits hold any 64-bit handle. They are filled from the back, lowest four bits first:
  // 42 puts 'A', then '2', and reads "2A".
  char digits[16];
  char* digitsEnd = digits + sizeof digits;
  char* d = digitsEnd;
  std::uint64_t value = handle.value;
  do {
    *--d = kHexDigits[value & 15];
    value >>= 4;
  } while (value != 0);
  char line[kCodeChars + sizeof digits + 1];
  char* end = std::copy(d, digitsEnd, putCode(line, code));
  *end++ = '\n';
  buffer_.append(line, std::size_t(end - line));
}

void TagWriter::writeBinary(int code, std::span<const std::uint8_t> bytes) {
  std::size_t at = 0;
  // Runs at least once, so empty data still gives one tag with an empty value. 300 bytes give tags
  // of 127, 127 and 46 bytes; 254 give exactly two.
  do {
    std::size_t count = std::min(kBinaryBytesPerTag, bytes.size() - at);
    writeCode(code);
    for (std::size_t i = at; i < at + count; ++i) {
      buffer_ += kHexDigits[bytes[i] >> 4];
      buffer_ += kHexDigits[bytes[i] & 15];
    }
    buffer_ += '\n';
    at += count;
  } while (at < bytes.size());
}

void TagWriter::writePoint(int code, const geom::Point3d& point, bool withZ) {
  // The coordinates' lines made side by side and added to the text at once.
  char lines[3 * (kCodeChars + kDoubleChars)];
  char* end = putDoubleLine(lines, code, point.x);
  end = putDoubleLine(end, code + 10, point.y);
  // A Z left out is not counted as non-finite either.
  if (withZ) end = putDoubleLine(end, code + 20, point.z);
  buffer_.append(lines, std::size_t(end - lines));
}

bool TagWriter::write(const db::TypedValue& value) {
  const int code = value.code;
  if (auto* text = std::get_if<std::string>(&value.value)) {
    writeString(code, *text);
  } else if (auto* point = std::get_if<geom::Point3d>(&value.value)) {
    writePoint(code, *point);
  } else if (auto* real = std::get_if<double>(&value.value)) {
    writeDouble(code, *real);
  } else if (auto* integer = std::get_if<std::int64_t>(&value.value)) {
    writeInt(code, *integer);
  } else if (auto* handle = std::get_if<db::Handle>(&value.value)) {
    writeHandle(code, *handle);
  } else if (auto* binary = std::get_if<db::Binary>(&value.value)) {
    writeBinary(code, *binary);
  } else {
    return false;
  }
  return true;
}

}  // namespace host::dxf
