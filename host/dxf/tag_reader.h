// The raw tags of an ASCII DXF file: group code and value line pairs, nothing more.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "host/dxf/dxf_error.h"

namespace host::dxf {

struct RawTag {
  int code = 0;
  std::string_view value;  // the value line without its line end; points into the file
  std::size_t line = 0;    // 1-based line of the group code
};

// Splits a whole file held in memory into tags. Tolerates \r\n line ends, blanks around the
// group code and a UTF-8 byte order mark; a file that ends in blank lines ends cleanly. The
// first fault ends the reading and is kept in error().
class TagReader {
 public:
  explicit TagReader(std::string_view data);

  // The next tag; false at the end of the file or at an error.
  bool next(RawTag& tag);
  // Makes tag the next one next() gives (one tag of lookahead).
  void pushBack(const RawTag& tag);

  const std::optional<DxfError>& error() const { return error_; }
  // How far the reading has come, in bytes of the file.
  std::size_t offset() const { return std::size_t(pos_ - begin_); }

  // The smallest and largest group codes a file may hold.
  static constexpr int kMinCode = -5;
  static constexpr int kMaxCode = 1071;

 private:
  bool fail(std::size_t line, std::string message);
  bool restIsBlank() const;

  const char* begin_;
  const char* pos_;
  const char* end_;
  std::size_t line_ = 1;
  RawTag pending_;
  bool hasPending_ = false;
  std::optional<DxfError> error_;
};

}  // namespace host::dxf
