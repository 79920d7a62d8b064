// Two-byte Hangul codes: KS완성형 (code page 949's KS X 1001 part) and the six combination
// (조합형) codes, converted code by code and over whole byte strings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qv::textconv {

// Code types: 0 no information, 1 KS완성형, 2 상용조합형 (the standard combination code),
// 3 KS조합형, 4 삼성조합형, 5 금성조합형, 6 도깨비II조합형, 7 진한글조합형.
enum HangulCodeType : int {
  kNoCodeInfo = 0,
  kWansung = 1,
  kJohab = 2,
  kLastCodeType = 7,
};

// The shown name of a type; "정보없음" for any type outside 1 to 7.
const char* hangulCodeName(int type);

// The KS X 1001 syllables in code order (row 0xB0 first, 94 a row) and the letters of row 0xA4,
// each as its 상용조합형 code (generated source).
extern const std::array<std::uint16_t, 2350> kWansungSyllables;
extern const std::array<std::uint16_t, 51> kWansungLetters;

// Combination code to combination code through the types' field tables (a type outside 2 to 7
// takes the fields as the letter numbers); 0 when a field is invalid. Equal types give the code.
std::uint16_t ConvertJohabFamily(int from, int to, std::uint16_t code);
// 상용조합형 to KS완성형 and back; 0 when there is no such code.
std::uint16_t JohabToWansung(std::uint16_t code);
std::uint16_t WansungToJohab(std::uint16_t code);
// Any type to any type; 0 when not convertible. Equal types give the code.
std::uint16_t ConvertHangulCode(int from, int to, std::uint16_t code);

// Converts the two-byte codes of a byte string in place (a lead byte is above 0xA0 for
// KS완성형, 0x80 or above for the others; a lead byte ending the text stays). A code that cannot
// be converted keeps its two bytes. The number of such codes.
int ConvertHangulText(int from, int to, std::string& bytes);

}  // namespace qv::textconv
