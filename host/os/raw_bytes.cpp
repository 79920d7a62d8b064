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
    if (i + 1 < bytes.size() && cp949ToUtf8(bytes.substr(i, 2), one)) {
      char32_t c;
      if (decodeUtf8(one, c) == one.size()) {
        out += one;
        i += 2;
        continue;
      }
    }
    appendUtf8(kRawByteBase + b, out);
    ++i;
  }
  return out;
}

bool appendCp949Raw(char32_t c, std::string& out) {
  if (c < 0x80 || (c >= kRawByteBase + 0x80 && c <= kRawByteBase + 0xFF)) {
    out += static_cast<char>(c & 0xFF);
    return true;
  }
  std::string utf8, bytes;
  appendUtf8(c, utf8);
  if (c == 0xFFFD || !utf8ToCp949(utf8, bytes)) return false;
  out += bytes;
  return true;
}

}  // namespace host::os
