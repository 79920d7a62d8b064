#include "host/dxf/shortest_double.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "host/dxf/shortest_double_powers.h"

namespace host::dxf {

namespace {

__extension__ using Uint128 = unsigned __int128;

constexpr int kFractionBits = 52;
constexpr std::uint64_t kHiddenBit = std::uint64_t(1) << kFractionBits;
constexpr int kExponentBias = 1075;  // the bias and the fraction's width: value = c * 2^(e - 1075)
constexpr int kMinBinaryExponent = 1 - kExponentBias;

// floor(log10(2^q)), floor(log10(3/4 * 2^q)) and floor(log2(10^e)) over the exponents doubles
// reach; make_shortest_double_powers.py checks them against exact arithmetic.
constexpr int floorLog10Pow2(int q) {
  return (q * 315653) >> 20;
}
constexpr int floorLog10ThreeQuartersPow2(int q) {
  return (q * 631305 - 261663) >> 21;
}
constexpr int floorLog2Pow10(int e) {
  return (e * 1741647) >> 19;
}

// g * x / 2^128 rounded to odd: the whole part, its lowest bit set when a fraction is left. What
// lies below 2^-64 is g's excess over the true power of ten, never a fraction of the true product.
inline std::uint64_t scaleRoundedToOdd(const shortest::Power128& g, std::uint64_t x) {
  const Uint128 upper = Uint128(g.high) * x + ((Uint128(g.low) * x) >> 64);
  return std::uint64_t(upper >> 64) | (std::uint64_t(upper) != 0 ? 1 : 0);
}

// The decimal of c * 2^q nearest among the shortest inside its rounding interval (the interval
// holds its bounds when c is even, as a reader rounds ties to even), by the Schubfach way: the
// value and the bounds are scaled by 10^-k, where 10^k is the interval's width rounded down to a
// power of ten, so that one or two candidates at most are left to look at.
inline ShortestDecimal schubfach(std::uint64_t c, int q) {
  // Below a power of two the next smaller double is only half as far away.
  const bool regular = c != kHiddenBit || q == kMinBinaryExponent;
  const int k = regular ? floorLog10Pow2(q) : floorLog10ThreeQuartersPow2(q);
  const int h = q + floorLog2Pow10(-k) + 1;
  const auto& g = shortest::kPowersOfTen[std::size_t(-k - shortest::kMinPowerOfTen)];

  // Four times the value and its bounds, scaled by 10^-k.
  const std::uint64_t scaled = c << 2;
  const std::uint64_t value = scaleRoundedToOdd(g, scaled << h);
  const std::uint64_t lower = scaleRoundedToOdd(g, (scaled - (regular ? 2 : 1)) << h);
  const std::uint64_t upper = scaleRoundedToOdd(g, (scaled + 2) << h);
  const std::uint64_t open = c & 1;

  const std::uint64_t s = value >> 2;
  if (s >= 10) {
    // One digit fewer: at most one multiple of ten lies inside, the interval being narrower.
    const std::uint64_t below = s / 10 * 10;
    const std::uint64_t above = below + 10;
    const bool belowInside = lower + open <= below << 2;
    const bool aboveInside = (above << 2) + open <= upper;
    if (belowInside != aboveInside) return {belowInside ? below : above, k};
  }
  const std::uint64_t t = s + 1;
  const bool sInside = lower + open <= s << 2;
  const bool tInside = (t << 2) + open <= upper;
  if (sInside != tInside) return {sInside ? s : t, k};
  // Both inside: the nearer, the even one on a tie.
  const auto distance = std::int64_t(value - ((s + t) << 1));
  return {distance < 0 || (distance == 0 && (s & 1) == 0) ? s : t, k};
}

constexpr std::array<std::uint64_t, 20> kPowersOf10 = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (auto& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[std::size_t(2 * i)] = char('0' + i / 10);
    pairs[std::size_t(2 * i + 1)] = char('0' + i % 10);
  }
  return pairs;
}();

// The number of decimal digits of digits (at least 1).
inline int decimalLength(std::uint64_t digits) {
  const int estimate = (std::bit_width(digits) * 1233) >> 12;  // floor(log10(2^bits))
  return estimate + (digits >= kPowersOf10[std::size_t(estimate)] ? 1 : 0);
}

inline void putPair(char* at, std::uint32_t pair) {
  std::memcpy(at, &kDigitPairs[2 * pair], 2);
}

// Writes the 8 digits of digits (below 10^8), zeros in front, in one 64-bit word: split into
// halves of four digits, each lane of the word divided by 100 and then by 10 at once (by
// multiplying with 2^19 / 100 and 2^10 / 10 rounded up, exact below 10^4 and 10^2).
inline void put8Digits(char* out, std::uint32_t digits) {
  static_assert(std::endian::native == std::endian::little);
  const std::uint64_t quads = (digits / 10000) | (std::uint64_t(digits % 10000) << 32);
  const std::uint64_t hundreds = ((quads * 5243) >> 19) & 0x0000007F0000007F;
  const std::uint64_t pairs = hundreds | ((quads - hundreds * 100) << 16);
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;
  const std::uint64_t text = (tens | ((pairs - tens * 10) << 8)) + 0x3030303030303030;
  std::memcpy(out, &text, 8);
}

// Writes the 17 digits of digits (below 10^17), zeros in front.
inline void put17Digits(char* out, std::uint64_t digits) {
  const std::uint64_t upper = digits / 100000000;
  out[0] = char('0' + upper / 100000000);
  put8Digits(out + 1, std::uint32_t(upper % 100000000));
  put8Digits(out + 9, std::uint32_t(digits % 100000000));
}

// Copies count bytes, at most 32, in a few overlapping moves instead of a call.
inline void copyShort(char* to, const char* from, std::size_t count) {
  if (count >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + count - 16, from + count - 16, 16);
  } else if (count >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else if (count > 0) {
    to[0] = from[0];
    to[count / 2] = from[count / 2];
    to[count - 1] = from[count - 1];
  }
}

// The digits of a decimal, zeros in front, and how many of them are its own.
struct DigitText {
  char text[17];
  int length;

  explicit DigitText(std::uint64_t digits) : length(digits == 0 ? 1 : decimalLength(digits)) {
    put17Digits(text, digits);
  }
  const char* begin() const { return text + 17 - length; }
};

inline char* putExponent(char* out, int power) {
  *out++ = 'e';
  *out++ = power < 0 ? '-' : '+';
  if (power < 0) power = -power;
  if (power >= 100) {
    *out++ = char('0' + power / 100);
    power %= 100;
  }
  putPair(out, std::uint32_t(power));
  return out + 2;
}

inline ShortestDecimal decimalOf(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const std::uint64_t fraction = bits & (kHiddenBit - 1);
  const int biasedExponent = int(bits >> kFractionBits) & 0x7FF;
  const std::uint64_t c = biasedExponent == 0 ? fraction : fraction | kHiddenBit;
  const int q = biasedExponent == 0 ? kMinBinaryExponent : biasedExponent - kExponentBias;

  if (c == 0) return {0, 0};
  ShortestDecimal decimal;
  // A whole number below 2^53 is its own shortest form: the doubles beside it are nearer than 1.
  if (q < 0 && q > -kFractionBits - 1 && (c >> -q) << -q == c) {
    decimal = {c >> -q, 0};
  } else {
    decimal = schubfach(c, q);
  }
  while (decimal.digits % 10 == 0) {
    decimal.digits /= 10;
    ++decimal.exponent;
  }
  return decimal;
}

inline std::size_t fixedSizeOf(const DigitText& digits, int exponent) {
  if (exponent >= 0) return std::size_t(digits.length + exponent);
  if (digits.length + exponent > 0) return std::size_t(digits.length + 1);
  return std::size_t(2 - exponent);
}

inline std::size_t scientificSizeOf(const DigitText& digits, int exponent) {
  const int power = digits.length - 1 + exponent;
  return std::size_t(digits.length + (digits.length > 1 ? 1 : 0) + 2 +
                     (power >= 100 || power <= -100 ? 3 : 2));
}

inline char* putFixedText(char* out, const DigitText& digits, int exponent) {
  const int whole = digits.length + exponent;
  if (exponent >= 0) {
    copyShort(out, digits.begin(), std::size_t(digits.length));
    std::memset(out + digits.length, '0', std::size_t(exponent));
    return out + whole;
  }
  if (whole > 0) {
    copyShort(out, digits.begin(), std::size_t(whole));
    out[whole] = '.';
    copyShort(out + whole + 1, digits.begin() + whole, std::size_t(-exponent));
    return out + digits.length + 1;
  }
  out[0] = '0';
  out[1] = '.';
  std::memset(out + 2, '0', std::size_t(-whole));
  copyShort(out + 2 - whole, digits.begin(), std::size_t(digits.length));
  return out + 2 - exponent;
}

inline char* putScientificText(char* out, const DigitText& digits, int exponent) {
  out[0] = *digits.begin();
  char* end = out + 1;
  if (digits.length > 1) {
    out[1] = '.';
    copyShort(out + 2, digits.begin() + 1, std::size_t(digits.length - 1));
    end = out + digits.length + 1;
  }
  return putExponent(end, digits.length - 1 + exponent);
}

}  // namespace

ShortestDecimal shortestDecimal(double magnitude) {
  return decimalOf(magnitude);
}

std::size_t fixedSize(ShortestDecimal decimal) {
  return fixedSizeOf(DigitText(decimal.digits), decimal.exponent);
}

std::size_t scientificSize(ShortestDecimal decimal) {
  return scientificSizeOf(DigitText(decimal.digits), decimal.exponent);
}

char* putFixed(char* out, ShortestDecimal decimal) {
  return putFixedText(out, DigitText(decimal.digits), decimal.exponent);
}

char* putScientific(char* out, ShortestDecimal decimal) {
  return putScientificText(out, DigitText(decimal.digits), decimal.exponent);
}

std::to_chars_result shortestToChars(char* first, char* last, double value,
                                     std::chars_format format) {
  const bool fixed = format == std::chars_format::fixed;
  const double magnitude = std::fabs(value);
  // Fixed text writes whole numbers from 2^54 on in all their digits, not in the shortest.
  if ((!fixed && format != std::chars_format::scientific) || !std::isfinite(value) ||
      (fixed && magnitude >= 0x1p54)) {
    return std::to_chars(first, last, value, format);
  }
  const ShortestDecimal decimal = decimalOf(magnitude);
  const DigitText digits(decimal.digits);
  const bool negative = std::signbit(value);
  const std::size_t size =
      (negative ? 1 : 0) +
      (fixed ? fixedSizeOf(digits, decimal.exponent) : scientificSizeOf(digits, decimal.exponent));
  if (std::size_t(last - first) < size) return std::to_chars(first, last, value, format);
  char* out = first;
  if (negative) *out++ = '-';
  return {fixed ? putFixedText(out, digits, decimal.exponent)
                : putScientificText(out, digits, decimal.exponent),
          std::errc()};
}

}  // namespace host::dxf
