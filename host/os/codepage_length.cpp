#include "host/os/codepage_length.h"

#include "host/os/codepage.h"
#include "host/os/text_columns.h"

namespace host::os {

namespace {

// The code page 949 length of the character at the front of text, and its UTF-8 length.
std::size_t frontCharacter(std::string_view text, std::size_t& utf8Length) {
  if (static_cast<unsigned char>(text.front()) < 0x80) {
    utf8Length = 1;
    return 1;
  }
  char32_t c = 0;
  utf8Length = decodeUtf8(text, c);
  std::string bytes;
  utf8ToCp949(text.substr(0, utf8Length), bytes);
  return bytes.size();
}

}  // namespace

std::size_t cp949Length(std::string_view utf8) {
  std::size_t length = 0;
  while (!utf8.empty()) {
    std::size_t step = 0;
    length += frontCharacter(utf8, step);
    utf8.remove_prefix(step);
  }
  return length;
}

std::string cutToCp949Bytes(std::string_view utf8, std::size_t maxBytes) {
  std::size_t used = 0, kept = 0;
  while (kept < utf8.size()) {
    std::size_t step = 0;
    const std::size_t bytes = frontCharacter(utf8.substr(kept), step);
    if (used + bytes > maxBytes) break;
    used += bytes;
    kept += step;
  }
  return std::string(utf8.substr(0, kept));
}

std::size_t cp949HeadLength(std::string_view cp949, std::size_t maxBytes) {
  std::size_t kept = 0;
  while (kept < cp949.size()) {
    const std::size_t step = cp949CharLength(cp949, kept);
    if (kept + step > maxBytes) break;
    kept += step;
  }
  return kept;
}

}  // namespace host::os
