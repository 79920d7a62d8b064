// The shortest text that reads back to the same double: the text std::to_chars gives in fixed
// and scientific form, in about half its instructions (the DXF writer formats millions).
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>

namespace host::dxf {

// A finite double's magnitude as digits x 10^exponent: the fewest digits that read back to it;
// among as few, the nearest; on a tie, the even one. The digits end in no zero ({0, 0} for zero).
struct ShortestDecimal {
  std::uint64_t digits;
  int exponent;
};
ShortestDecimal shortestDecimal(double magnitude);

// The text of a shortest decimal as std::to_chars lays it out, without a sign: fixed ("1250",
// "0.001", "2.5") for a decimal below 2^54, scientific ("1e-07", "1.5e+300") for any. Each
// gives the end of the text. They move digits in blocks of fixed size: out must have room for
// the size the matching function gives and kShortestSlack chars more, which they may overwrite.
inline constexpr std::size_t kShortestSlack = 32;
char* putFixed(char* out, ShortestDecimal decimal);
char* putScientific(char* out, ShortestDecimal decimal);
std::size_t fixedSize(ShortestDecimal decimal);
std::size_t scientificSize(ShortestDecimal decimal);

// What std::to_chars(first, last, value, format) gives, the text byte for byte. Formats other
// than fixed and scientific, infinities, NaN and fixed whole numbers from 2^54 on (written in
// all their digits there, not in the shortest) are handed to std::to_chars itself.
std::to_chars_result shortestToChars(char* first, char* last, double value,
                                     std::chars_format format);

}  // namespace host::dxf
