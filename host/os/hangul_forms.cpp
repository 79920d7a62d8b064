#include "host/os/hangul_forms.h"

#include "host/os/codepage.h"

namespace host::os {

namespace {

// The conjoining jamo and the syllables they make, as Unicode lays them out: syllable =
// first + (leading * 21 + vowel) * 28 + trailing, trailing 0 for none.
constexpr char32_t kFirstSyllable = 0xAC00, kLastSyllable = 0xD7A3;
constexpr char32_t kLeading = 0x1100, kVowel = 0x1161, kTrailing = 0x11A7;
constexpr char32_t kLeadingCount = 19, kVowelCount = 21, kTrailingCount = 28;

bool isLeading(char32_t c) {
  return c >= kLeading && c < kLeading + kLeadingCount;
}
bool isVowel(char32_t c) {
  return c >= kVowel && c < kVowel + kVowelCount;
}
bool isTrailing(char32_t c) {
  return c > kTrailing && c < kTrailing + kTrailingCount;
}
bool isSyllableWithoutTrailing(char32_t c) {
  return c >= kFirstSyllable && c <= kLastSyllable && (c - kFirstSyllable) % kTrailingCount == 0;
}

}  // namespace

std::string composeHangul(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // The character at `at` and its length; length 0 at the end.
  auto at = [&text](std::size_t at, char32_t& c) -> std::size_t {
    return at < text.size() ? decodeUtf8(text.substr(at), c) : 0;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c = 0;
    const std::size_t length = at(i, c);
    char32_t syllable = 0;
    std::size_t used = length;
    char32_t next = 0;
    if (isSyllableWithoutTrailing(c)) {
      syllable = c;
    } else if (std::size_t n = at(i + used, next); isLeading(c) && n && isVowel(next)) {
      syllable = kFirstSyllable + ((c - kLeading) * kVowelCount + (next - kVowel)) * kTrailingCount;
      used += n;
    }
    if (syllable != 0) {
      if (std::size_t n = at(i + used, next); n && isTrailing(next)) {
        syllable += next - kTrailing;
        used += n;
      }
      if (used > length) {
        appendUtf8(syllable, out);
        i += used;
        continue;
      }
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace host::os
