// Writes DXF tags into a memory buffer: group code lines right-aligned in three columns, values
// in their shortest exact form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/typed_value.h"
#include "host/dxf/tag_encoding.h"

namespace host::dxf {

class RawSpellings;

class TagWriter {
 public:
  explicit TagWriter(std::size_t reserveBytes = std::size_t(1) << 20);

  // The encoding strings are written in (cp949 unless told otherwise).
  void setEncoding(Encoding encoding) { encoding_ = encoding; }
  Encoding encoding() const { return encoding_; }
  // How the drawing's file spelled its strings: one read and not edited goes back as the file
  // held it; null (the default) spells every string by the encoder. It must outlive this writer.
  void setRawSpellings(const RawSpellings* spellings) { spellings_ = spellings; }

  // Writes a value by its type: a point as X, Y and Z tags (code, +10, +20). False, with
  // nothing written, for an object id (the document writer gives references as handles) or
  // an empty value.
  bool write(const db::TypedValue& value);

  // A UTF-8 string in the writer's encoding; characters it cannot hold become \U+XXXX. A
  // string the file spelled otherwise (see setRawSpellings) is written as the file held it.
  void writeString(int code, std::string_view utf8);
  // A text written in pieces (an MTEXT's: groups 3, the last one 1): as the file held the whole
  // text, in its pieces, when it did; else each piece as writeString writes it.
  void writeTextPieces(const std::vector<std::string>& pieces);
  // The shortest text that reads back to the same double, always with a decimal point.
  void writeDouble(int code, double value);
  void writeInt(int code, std::int64_t value);
  void writeHandle(int code, db::Handle handle);
  // Hex text, split into tags of the same code every 127 bytes as DXF readers expect.
  void writeBinary(int code, std::span<const std::uint8_t> bytes);
  // X, Y (code + 10) and, when withZ, Z (code + 20). LWPOLYLINE vertices are written without Z.
  void writePoint(int code, const geom::Point3d& point, bool withZ = true);

  const std::string& buffer() const { return buffer_; }
  std::string take() { return std::move(buffer_); }
  void clear() { buffer_.clear(); }
  // Trades the text written for other's, so that a thread can write into a buffer it is lent.
  void swapBuffer(std::string& other) { buffer_.swap(other); }
  // Infinite or NaN values written so far: no reader takes them back.
  std::size_t nonFiniteCount() const { return nonFinite_; }

  static constexpr std::size_t kBinaryBytesPerTag = 127;

 private:
  // The longest group code line.
  static constexpr std::size_t kCodeChars = 16;
  // Writes a group code line at out; gives its end.
  static char* putCode(char* out, int code);
  void writeCode(int code);
  // Writes a real's group code and value lines at out (counting a value that is not finite);
  // gives their end.
  char* putDoubleLine(char* out, int code, double value);

  std::string buffer_;
  Encoding encoding_ = Encoding::kCp949;
  const RawSpellings* spellings_ = nullptr;
  std::size_t nonFinite_ = 0;
};

// False for a real or a point with an infinite or NaN part: no reader takes one back.
bool isFiniteValue(const db::TypedValue& value);

// The text writeDouble gives for value, appended to out: "0.0", "1250.0", "0.1", "1.5e+20".
void appendDxfDouble(double value, std::string& out);

}  // namespace host::dxf
