#include "host/os/display_width.h"

#include "host/os/codepage.h"

namespace host::os {

namespace {

bool isWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool isCombining(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1160 && c <= 0x11FF) || c == 0x200B;
}

}  // namespace

std::size_t displayWidth(std::string_view s) {
  std::size_t width = 0;
  while (!s.empty()) {
    char32_t c = 0;
    s.remove_prefix(decodeUtf8(s, c));
    if (c < 0x20 || isCombining(c)) continue;
    width += isWide(c) ? 2 : 1;
  }
  return width;
}

std::string padToWidth(std::string_view text, std::size_t width) {
  std::string out(text);
  std::size_t used = displayWidth(text);
  if (used < width) out.append(width - used, ' ');
  return out;
}

}  // namespace host::os
