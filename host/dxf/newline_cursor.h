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
  [[gnu::always_inline]] const char* next() {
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

// The line ends of [begin, end), and whether the text holds "SEC" or "EOF" anywhere (as the
// names SECTION, ENDSEC and EOF do), counted 64 bytes at a time.
struct LineEndCount {
  std::size_t lineEnds = 0;
  bool sectionNames = false;
};

inline LineEndCount countLineEnds(const char* begin, const char* end) {
  LineEndCount count;
  const char* p = begin;
#if defined(__SSE2__)
  // Each block also looks two bytes past itself, for the names that cross into the next.
  for (; end - p >= 64 + 2; p += 64) {
    std::uint64_t newlines = 0, names = 0;
    for (int i = 0; i < 4; ++i) {
      const char* at = p + 16 * i;
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 2));
      const __m128i sec = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(a, _mm_set1_epi8('S')),
                                                      _mm_cmpeq_epi8(b, _mm_set1_epi8('E'))),
                                        _mm_cmpeq_epi8(c, _mm_set1_epi8('C')));
      const __m128i eof = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(a, _mm_set1_epi8('E')),
                                                      _mm_cmpeq_epi8(b, _mm_set1_epi8('O'))),
                                        _mm_cmpeq_epi8(c, _mm_set1_epi8('F')));
      newlines |=
          std::uint64_t(std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(a, _mm_set1_epi8('\n')))))
          << (16 * i);
      names |= std::uint64_t(std::uint32_t(_mm_movemask_epi8(_mm_or_si128(sec, eof))));
    }
    count.lineEnds += std::size_t(std::popcount(newlines));
    if (names != 0) count.sectionNames = true;
  }
#endif
  for (; p < end; ++p) {
    if (*p == '\n') ++count.lineEnds;
    if (end - p >= 3 && ((p[0] == 'S' && p[1] == 'E' && p[2] == 'C') ||
                         (p[0] == 'E' && p[1] == 'O' && p[2] == 'F')))
      count.sectionNames = true;
  }
  return count;
}

}  // namespace host::dxf
