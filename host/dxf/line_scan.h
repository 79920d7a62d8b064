// Finding the end of a line in a DXF file's text. Most of its lines are a few bytes long (group
// codes, short numbers), for which a library search costs more in its call than in its search:
// this one reads eight bytes at a time in place.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace host::dxf {

// The first '\n' in [p, end), or null.
inline const char* findNewline(const char* p, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    constexpr std::uint64_t kNewlines = kOnes * '\n';
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      const std::uint64_t x = word ^ kNewlines;
      // The high bit of each byte that is zero, exact up to the first one (borrows only reach
      // the bytes above it).
      const std::uint64_t zero = (x - kOnes) & ~x & kHigh;
      if (zero) return p + (std::countr_zero(zero) >> 3);
      p += 8;
    }
    for (; p < end; ++p)
      if (*p == '\n') return p;
    return nullptr;
  } else {
    return static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
  }
}

}  // namespace host::dxf
