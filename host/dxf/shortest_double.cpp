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
constexpr int kExponentBias = 1023 + kFractionBits;  // value = c * 2^(biased exponent - 1075)
constexpr int kMinBinaryExponent = 1 - kExponentBias;

// floor(log10(2^q)) and floor(log10(3/4 * 2^q)) over the exponents doubles reach;
// make_shortest_double_powers.py checks them against exact arithmetic.
constexpr int floorLog10Pow2(int q) {
  return (q * 315653) >> 20;
}
constexpr int floorLog10ThreeQuartersPow2(int q) {
  return (q * 631305 - 261663) >> 21;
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
  const int h = q + shortest::floorLog2Pow10(-k) + 1;
  const auto& g = shortest::kPowersOfTen[std::size_t(-k - shortest::kMinPowerOfTen)];

  // Four times the value and its bounds, scaled by 10^-k.
  const std::uint64_t scaled = c << 2;
  const std::uint64_t value = scaleRoundedToOdd(g, scaled << h);
  const std::uint64_t lower = scaleRoundedToOdd(g, (scaled - (regular ? 2 : 1)) << h);
  const std::uint64_t upper = scaleRoundedToOdd(g, (scaled + 2) << h);
  const std::uint64_t open = c & 1;

  // The candidates one digit shorter (multiples of ten, at most one of which lies inside, the
  // interval being narrower) and at full length (s or t, at least one inside). Everything is
  // computed and then chosen, as the choice goes either way at random.
  const std::uint64_t s = value >> 2;
  const std::uint64_t t = s + 1;
  const std::uint64_t tenth = s / 10;
  const bool belowInside = lower + open <= tenth * 40;
  const bool aboveInside = tenth * 40 + 40 + open <= upper;
  const bool shorter = s >= 10 && belowInside != aboveInside;
  const bool sInside = lower + open <= s << 2;
  const bool tInside = (t << 2) + open <= upper;
  // Both inside: the nearer, the even one on a tie.
  const auto distance = std::int64_t(value - ((s + t) << 1));
  const bool sNearer = distance < 0 || (distance == 0 && (s & 1) == 0);
  const bool pickS = sInside && (!tInside || sNearer);
  return {shorter ? tenth + (belowInside ? 0 : 1) : s + (pickS ? 0 : 1), k + (shorter ? 1 : 0)};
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

// The 8 digits of digits (below 10^8), zeros in front, as the text of one 64-bit word: split
// into halves of four digits, each lane of the word divided by 100 and then by 10 at once (by
// multiplying with 2^19 / 100 and 2^10 / 10 rounded up, exact below 10^4 and 10^2).
inline std::uint64_t eightDigitText(std::uint32_t digits) {
  static_assert(std::endian::native == std::endian::little);
  const std::uint64_t quads = (digits / 10000) | (std::uint64_t(digits % 10000) << 32);
  const std::uint64_t hundreds = ((quads * 5243) >> 19) & 0x0000007F0000007F;
  const std::uint64_t pairs = hundreds | ((quads - hundreds * 100) << 16);
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;
  return (tens | ((pairs - tens * 10) << 8)) + 0x3030303030303030;
}

// The digits of a decimal (below 10^17) as the text of 17 digits, zeros in front: the first
// char, then the other 16 in two 64-bit words. They are laid out by stores alone: text stored in
// pieces and loaded back at once would wait for the stores.
struct DigitText {
  char first;
  std::uint64_t low, high;  // the chars after the first, the first of them in low's lowest byte
  int length;

  [[gnu::always_inline]] explicit DigitText(std::uint64_t digits)
      : length(digits == 0 ? 1 : decimalLength(digits)) {
    const std::uint64_t upper = digits / 100000000;
    first = char('0' + upper / 100000000);
    low = eightDigitText(std::uint32_t(upper % 100000000));
    high = eightDigitText(std::uint32_t(digits % 100000000));
  }
  // The decimal's own digits from the one at index `from` on, up to 16 of them, in the lowest
  // bytes of a word (zeros above them).
  Uint128 digitsFrom(int from) const {
    return (Uint128(high) << 64 | low) >> (8 * (16 - (length - from)));
  }
  // Stores the decimal's digits at out, and up to 16 chars more.
  void put(char* out) const {
    if (length == 17) {
      out[0] = first;
      std::memcpy(out + 1, &low, 8);
      std::memcpy(out + 9, &high, 8);
    } else {
      const Uint128 text = digitsFrom(0);
      std::memcpy(out, &text, 16);
    }
  }
  // Stores the digits from the one at index `from` (at least 1) on at out, and up to 16 more.
  void putFrom(char* out, int from) const {
    const Uint128 text = digitsFrom(from);
    std::memcpy(out, &text, 16);
  }
  char leading() const { return length == 17 ? first : char(digitsFrom(0)); }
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

constexpr char kZeros[33] = "00000000000000000000000000000000";

inline char* putFixedText(char* out, const DigitText& digits, int exponent) {
  const int length = digits.length;
  const int whole = length + exponent;
  if (exponent >= 0) {
    digits.put(out);
    std::memcpy(out + length, kZeros, 32);  // a whole number below 2^54 ends in 16 zeros at most
    return out + whole;
  }
  if (whole > 0) {
    digits.put(out);
    out[whole] = '.';
    digits.putFrom(out + whole + 1, whole);
    return out + length + 1;
  }
  out[0] = '0';
  out[1] = '.';
  if (-whole <= 32) {
    std::memcpy(out + 2, kZeros, 32);
  } else {
    std::memset(out + 2, '0', std::size_t(-whole));
  }
  digits.put(out + 2 - whole);
  return out + 2 - exponent;
}

inline char* putScientificText(char* out, const DigitText& digits, int exponent) {
  out[0] = digits.leading();
  out[1] = '.';
  if (digits.length > 1) digits.putFrom(out + 2, 1);
  // A lone digit has no point.
  char* end = digits.length > 1 ? out + digits.length + 1 : out + 1;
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
  // Laid out with room to spare, then copied: the caller's room ends at last.
  char text[400 + kShortestSlack];
  text[0] = '-';
  char* out = text + (negative ? 1 : 0);
  fixed ? putFixedText(out, digits, decimal.exponent)
        : putScientificText(out, digits, decimal.exponent);
  std::memcpy(first, text, size);
  return {first + size, std::errc()};
}

}  // namespace host::dxf
