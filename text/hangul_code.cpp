// The combination codes' field tables and the conversions between the Hangul code types.
#include "text/hangul_code.h"

#include <vector>

namespace qv::textconv {

namespace {

// Field values of the common letter numbers of one type: 20 initials (0 the fill, then ㄱ ㄲ ㄴ
// ...), 22 vowels (0 the fill, then ㅏ ㅐ ...), 28 finals (0 the fill, then ㄱ ㄲ ㄳ ...).
struct FieldTable {
  // Each array is indexed by letter number and holds the type's five-bit field value, 0 to 31, so
  // encoding is an index and decoding a search.
  std::array<int, 20> initial;
  std::array<int, 22> vowel;
  std::array<int, 28> final;
};

// The values skip 8, 9, 16, 17, 24 and 25, so a code with one of these in its vowel field has no
// letter and does not decode.
constexpr std::array<int, 22> kStandardVowels = {2,  3,  4,  5,  6,  7,  10, 11, 12, 13, 14,
                                                 15, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
// Field 18 is left out: letter 16 is field 17, but letter 17 is field 19.
constexpr std::array<int, 28> kStandardFinals = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                 11, 12, 13, 14, 15, 16, 17, 19, 20, 21,
                                                 22, 23, 24, 25, 26, 27, 28, 29};
constexpr std::array<int, 28> kFinalsFromZero = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                                 20, 21, 22, 23, 24, 25, 26, 27};

// Types 2 to 7.
const FieldTable kTables[6] = {
    // 상용조합형
    {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
     kStandardVowels,
     kStandardFinals},
    // KS조합형
    {{9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28},
     {1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15, 17, 18, 19, 21, 22, 23, 25, 26, 27, 29},
     {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
      15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}},
    // 삼성조합형
    {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
     kStandardVowels,
     kFinalsFromZero},
    // 금성조합형
    {{0, 1, 2, 4, 7, 8, 9, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30},
     {31, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 26, 27, 28},
     {0,  1,  2,  3,  4,  5,  6,  7,  9,  10, 11, 12, 13, 14,
      15, 16, 17, 18, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30}},
    // 도깨비II조합형
    {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 23, 24, 25, 26, 27, 28, 29, 30},
     kStandardVowels,
     kFinalsFromZero},
    // 진한글조합형
    {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 26, 27, 28, 29, 30, 31},
     kStandardVowels,
     kStandardFinals},
};

const FieldTable* tableOf(int type) {
  return type >= 2 && type <= 7 ? &kTables[type - 2] : nullptr;
}

// The letter number of a field value; -1 when the type has no letter there.
template <std::size_t N>
int decodeField(const std::array<int, N>* values, int field) {
  if (!values) return field;
  for (std::size_t n = 0; n < N; ++n)
    if ((*values)[n] == field) return static_cast<int>(n);
  return -1;
}

template <std::size_t N>
int encodeField(const std::array<int, N>* values, int number) {
  if (!values) return number <= 31 ? number : -1;
  // A source type without a table can deliver numbers up to 31, beyond the 20, 22 or 28 letters of
  // an array, so the index is checked first.
  return number >= 0 && number < static_cast<int>(N) ? (*values)[static_cast<std::size_t>(number)]
                                                     : -1;
}

// Position of each 상용조합형 code in a table; -1 when absent.
template <std::size_t N>
std::vector<std::int16_t> positions(const std::array<std::uint16_t, N>& codes) {
  // One slot for every 16-bit value lets the callers index with any code, unchecked.
  std::vector<std::int16_t> at(65536, -1);
  for (std::size_t i = 0; i < N; ++i)
    at[codes[i]] = static_cast<std::int16_t>(i);
  return at;
}

// The reverse table is built on the first call and kept, so later lookups are a single index.
int syllableAt(std::uint16_t code) {
  static const std::vector<std::int16_t> at = positions(kWansungSyllables);
  return at[code];
}

int letterAt(std::uint16_t code) {
  static const std::vector<std::int16_t> at = positions(kWansungLetters);
  return at[code];
}

// The 완성형 trail byte of a symbol or Hanja trail; -1 when the trail is not one.
int symbolTrail(int l, bool& upper) {
  // One combination lead byte covers two rows of 94. Trails from 0xA1 belong to the second row and
  // stay as they are; the caller needs `upper` to pick the lead byte.
  upper = l >= 0xA1;
  if (upper) return l;
  // The first row's trails lie in two pieces: 0x31 to 0x7E become 0xA1 to 0xEE, and 0x91 to 0xA0
  // become 0xEF to 0xFE.
  if (l >= 0x30 && l <= 0x7E) return l + 0x70;
  if (l >= 0x91) return l + 0x5E;
  return -1;
}

// The combination trail byte of a 완성형 trail in a row pair: the even row moves down.
int johabTrail(int rowOffset, int c) {
  if (rowOffset % 2) return c;
  // Undoes symbolTrail: 0xEE gives 0x7E, while 0xEF would give 0x7F and so takes the other offset,
  // to 0x91.
  return c - 0x70 > 0x7E ? c - 0x5E : c - 0x70;
}

}  // namespace

const char* hangulCodeName(int type) {
  static const char* const kNames[] = {"정보없음",       "KS완성형",    "상용조합형",
                                       "KS조합형",       "삼성조합형",  "금성조합형",
                                       "도깨비II조합형", "진한글조합형"};
  return type >= 0 && type <= 7 ? kNames[type] : kNames[0];
}

// Decodes the three fields to common letter numbers and encodes those for the target. From type 2
// to 3, 0x8861 has fields 2, 3, 1, which are letters 1, 1, 0; these encode as 10, 2, 1 and give
// 0xA841.
std::uint16_t ConvertJohabFamily(int from, int to, std::uint16_t code) {
  if (from == to) return code;
  const FieldTable* source = tableOf(from);
  const FieldTable* target = tableOf(to);
  const int i = (code >> 10) & 31, v = (code >> 5) & 31, f = code & 31;
  int initial = decodeField(source ? &source->initial : nullptr, i);
  // Field 25 is not in the type's table, so the search has just given -1. Encoding to this type
  // uses field 14 for the letter, so a 25 does not come back as 25.
  if (from == 7 && i == 25) initial = 13;  // 진한글 gives ㅈ a second initial
  const int vowel = decodeField(source ? &source->vowel : nullptr, v);
  const int final = decodeField(source ? &source->final : nullptr, f);
  // Zero can stand for failure because a built code has its top bit set.
  if (initial < 0 || vowel < 0 || final < 0) return 0;
  const int ei = encodeField(target ? &target->initial : nullptr, initial);
  const int ev = encodeField(target ? &target->vowel : nullptr, vowel);
  const int ef = encodeField(target ? &target->final : nullptr, final);
  if (ei < 0 || ev < 0 || ef < 0) return 0;
  return static_cast<std::uint16_t>(0x8000 + ei * 1024 + ev * 32 + ef);
}

std::uint16_t JohabToWansung(std::uint16_t code) {
  // Syllables fill rows of 94 from 0xB0A1: position 100 is row 1, column 6, hence 0xB1A7.
  if (const int i = syllableAt(code); i >= 0)
    return static_cast<std::uint16_t>(0xB0A1 + (i / 94) * 256 + i % 94);
  const int h = code >> 8, l = code & 0xFF;
  bool upper = false;
  // Initial fields 1 to 20 end at 0xD3FF, so the lead bytes tested from here on cannot belong to a
  // standard letter code.
  if (h >= 0xD9 && h <= 0xDE) {
    const int trail = symbolTrail(l, upper);
    if (trail < 0) return 0;
    // Lead 0xD9 doubles to 0x1B2; less 0x11 or 0x10 and cut to a byte it is row 0xA1 or 0xA2.
    const int lead = (2 * h - (upper ? 0x10 : 0x11)) & 0xFF;
    return static_cast<std::uint16_t>(lead << 8 | trail);
  }
  if (h == 0xD4) {
    if (l < 0x80) return 0;
    // Two rows share lead byte 0xD4: trails 0x80 to 0xDD are the 94 codes of row 0xAD, and row
    // 0xAE starts at 0xDE.
    return static_cast<std::uint16_t>(l <= 0xDD ? 0xAD00 | (l + 0x21) : 0xAE00 | (l - 0x3D));
  }
  if (h >= 0xE0 && h <= 0xF9) {
    const int trail = symbolTrail(l, upper);
    if (trail < 0) return 0;
    const int lead = (2 * h + (upper ? 0x0B : 0x0A)) & 0xFF;
    return static_cast<std::uint16_t>(lead << 8 | trail);
  }
  if (const int j = letterAt(code); j >= 0) return static_cast<std::uint16_t>(0xA4A1 + j);
  return 0;
}

std::uint16_t WansungToJohab(std::uint16_t code) {
  const int r = code >> 8, c = code & 0xFF;
  // This check keeps the column within 0 to 93, which the syllable index below relies on.
  if (c < 0xA1 || c > 0xFE) return 0;
  if (r >= 0xA1 && r <= 0xAC)
    return static_cast<std::uint16_t>((0xD9 + (r - 0xA1) / 2) << 8 | johabTrail(r - 0xA1, c));
  if (r == 0xAD) return static_cast<std::uint16_t>(0xD400 + (c - 0x21));
  if (r == 0xAE) return c <= 0xC1 ? static_cast<std::uint16_t>(0xD400 + (c + 0x3D)) : 0;
  // Rows 0xB0 to 0xC8 are 25 rows of 94, exactly the 2350 entries of the table.
  if (r >= 0xB0 && r <= 0xC8)
    return kWansungSyllables[static_cast<std::size_t>((r - 0xB0) * 94 + (c - 0xA1))];
  if (r >= 0xCA && r <= 0xFD)
    return static_cast<std::uint16_t>((0xE0 + (r - 0xCA) / 2) << 8 | johabTrail(r - 0xCA, c));
  return 0;
}

// KS완성형 has no letter fields, so it is reached and left through 상용조합형.
std::uint16_t ConvertHangulCode(int from, int to, std::uint16_t code) {
  if (from == to) return code;
  if (from == kWansung) {
    const std::uint16_t johab = WansungToJohab(code);
    // Symbols and Hanja pass only between these two types: their 상용조합형 codes have initial fields
    // above 20, which ConvertJohabFamily rejects.
    return to == kJohab || !johab ? johab : ConvertJohabFamily(kJohab, to, johab);
  }
  if (to == kWansung) {
    const std::uint16_t johab = ConvertJohabFamily(from, kJohab, code);
    return johab ? JohabToWansung(johab) : 0;
  }
  return ConvertJohabFamily(from, to, code);
}

int ConvertHangulText(int from, int to, std::string& bytes) {
  if (from == to) return 0;
  int failed = 0;
  const unsigned leadFrom = from == kWansung ? 0xA1 : 0x80;
  // Writing i + 1 < size keeps an empty string from wrapping around and leaves a last single byte
  // alone.
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < leadFrom) continue;
    const auto trail = static_cast<unsigned char>(bytes[i + 1]);
    const std::uint16_t code =
        ConvertHangulCode(from, to, static_cast<std::uint16_t>(lead << 8 | trail));
    if (code) {
      bytes[i] = static_cast<char>(code >> 8);
      bytes[i + 1] = static_cast<char>(code & 0xFF);
    } else {
      ++failed;  // kept as it was
    }
    // The trail is skipped after a failure too; otherwise it could be taken for the next lead byte
    // and shift all pairs after it.
    ++i;
  }
  return failed;
}

}  // namespace qv::textconv
