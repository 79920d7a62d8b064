// An error found while reading a DXF file: the line it is on and what is wrong, in Korean.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host::dxf {

struct DxfError {
  std::size_t line = 0;  // 1-based line of the group code; 0 when no line applies
  std::string message;

  // "DXF 234행: 그룹 코드가 숫자가 아닙니다 ("abc")"
  std::string text() const {
    if (line == 0) return "DXF: " + message;
    return "DXF " + std::to_string(line) + "행: " + message;
  }
};

// The text found in the file, quoted for a message: cut to 40 bytes, bytes that are not
// printable ASCII written as \xNN so that the message stays UTF-8 whatever the file held.
inline std::string quotedFound(std::string_view found) {
  constexpr std::size_t kLimit = 40;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "(\"";
  for (std::size_t i = 0; i < found.size() && i < kLimit; ++i) {
    auto c = static_cast<unsigned char>(found[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (found.size() > kLimit) out += "...";
  out += "\")";
  return out;
}

}  // namespace host::dxf
