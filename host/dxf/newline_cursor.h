// The line ends of a DXF file's text, found in order. Most of its lines are a few bytes long
// (group codes, short numbers), for which a library search costs more in its call than in its
// search: the cursor marks the line ends of 64 bytes at a time and hands them out one by one.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host::dxf {

class NewlineCursor {
 public:
  NewlineCursor() = default;
  NewlineCursor(const char* begin, const char* end) : block_(begin), end_(end) { load(); }

  // The next '\n' of [begin, end), or null when none is left.
  const char* next() {
    while (mask_ == 0) {
      if (end_ - block_ <= 64) return nullptr;
      block_ += 64;
      load();
    }
    const char* at = block_ + std::countr_zero(mask_);
    mask_ &= mask_ - 1;
    return at;
  }

 private:
  void load() {
    mask_ = 0;
#if defined(__SSE2__)
    if (end_ - block_ >= 64) {
      const __m128i newline = _mm_set1_epi8('\n');
      for (int i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block_ + 16 * i));
        const auto found = std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newline)));
        mask_ |= std::uint64_t(found) << (16 * i);
      }
      return;
    }
#endif
    const std::ptrdiff_t count = end_ - block_ < 64 ? end_ - block_ : 64;
    for (std::ptrdiff_t i = 0; i < count; ++i)
      mask_ |= std::uint64_t(block_[i] == '\n') << i;
  }

  const char* block_ = nullptr;
  const char* end_ = nullptr;
  std::uint64_t mask_ = 0;  // the line ends of [block_, block_ + 64) not handed out yet
};

}  // namespace host::dxf
