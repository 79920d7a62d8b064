#include "host/dxf/decimal_double.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "host/dxf/shortest_double_powers.h"

// The formatter's file has helpers of the same names; a unity build puts both in one unit.
namespace host::dxf::decimal {

namespace {

__extension__ using Uint128 = unsigned __int128;

constexpr int kFractionBits = 52;
constexpr std::uint64_t kInfinityBits = std::uint64_t(0x7FF) << kFractionBits;
constexpr int kMaxSignificantDigits = 19;   // 10^19 - 1 still fits in 64 bits
constexpr int kMaxFractionDigits = 100000;  // keeps the exponent within an int
constexpr std::uint64_t kOnes = 0x0101010101010101;

// 10^0 to 10^(n - 1), each exact in T.
template <class T, std::size_t n>
constexpr std::array<T, n> powersOfTen() {
  std::array<T, n> powers{};
  for (std::size_t i = 0; i < n; ++i)
    powers[i] = i == 0 ? T(1) : powers[i - 1] * 10;
  return powers;
}
constexpr auto kExactPowersOf10 = powersOfTen<double, 23>();
constexpr auto kPowersOf10 = powersOfTen<std::uint64_t, 9>();

// The digits at the front of eight bytes (the first char in the lowest byte), as a number, and
// how many there are. A byte is a digit when its value minus '0' is below ten.
inline std::uint64_t leadingDigits(std::uint64_t chunk, int& count) {
  const std::uint64_t values = chunk ^ (kOnes * '0');
  // Bytes of 10 and more get their top bit; those that have it already are no digits either.
  const std::uint64_t notDigit = ((values + kOnes * (0x80 - 10)) | values) & (kOnes * 0x80);
  count = std::countr_zero(notDigit) >> 3;
  if (count == 0) return 0;
  // The digits move to the top bytes, zeros in front of them: eight digits of the same value.
  std::uint64_t digits = values << (8 * (8 - count));
  // Pairs: byte 2i becomes ten times itself plus byte 2i + 1, at most 99.
  digits = digits * 10 + (digits >> 8);
  // Pairs 0 and 2 (bytes 0 and 4) times 10^6 and 10^2, pairs 1 and 3 times 10^4 and 1, summed
  // in the upper half.
  constexpr std::uint64_t kPairMask = 0x000000FF000000FF;
  const std::uint64_t even = (digits & kPairMask) * (100 + (std::uint64_t(1000000) << 32));
  const std::uint64_t odd = ((digits >> 16) & kPairMask) * (1 + (std::uint64_t(10000) << 32));
  return (even + odd) >> 32;
}

inline bool isDigit(char c) {
  return unsigned(c - '0') < 10;
}

inline const char* readDigitsOneByOne(const char* p, const char* last, std::uint64_t& significand) {
  for (; p != last && isDigit(*p); ++p)
    significand = significand * 10 + std::uint64_t(*p - '0');
  return p;
}

// Adds the digits from p on to significand. A text of eight chars or more is read eight at a
// time: from p where eight are left, else from the eight that end the text, those before p
// shifted out; a shorter one, and the last three chars or fewer, one by one.
template <bool kLong>
inline const char* readDigits(const char* p, const char* last, std::uint64_t& significand) {
  if constexpr (!kLong) {
    return readDigitsOneByOne(p, last, significand);
  } else {
    for (;;) {
      const std::ptrdiff_t left = last - p;
      std::uint64_t chunk;
      if (left >= 8) {
        std::memcpy(&chunk, p, 8);
        if constexpr (std::endian::native == std::endian::big) chunk = __builtin_bswap64(chunk);
      } else if (left < 4) {
        return readDigitsOneByOne(p, last, significand);  // cheaper for as few
      } else {
        std::memcpy(&chunk, last - 8, 8);
        if constexpr (std::endian::native == std::endian::big) chunk = __builtin_bswap64(chunk);
        chunk >>= 8 * (8 - left);  // zero bytes come in above, and they are no digits
      }
      int count;
      const std::uint64_t digits = leadingDigits(chunk, count);
      significand = significand * kPowersOf10[std::size_t(count)] + digits;
      p += count;
      if (count < 8 || p == last || !isDigit(*p)) return p;
    }
  }
}

// The standard's reader, for what this one leaves to it; kept out of line, as it is rare.
[[gnu::noinline, gnu::cold]] std::from_chars_result standardRead(const char* first,
                                                                 const char* last, double& value) {
  return std::from_chars(first, last, value);
}

// The exponent after an 'e' at p, added to exponent; the end of the number, or null where the
// 'e' is followed by no digits and the standard's reader ends the number before it.
[[gnu::noinline]] const char* readExponent(const char* p, const char* last, int& exponent) {
  const char* q = p + 1;
  const bool negative = q != last && *q == '-';
  if (q != last && (*q == '-' || *q == '+')) ++q;
  if (q == last || !isDigit(*q)) return nullptr;
  int written = 0;
  for (; q != last && isDigit(*q); ++q) {
    if (written < 100000) written = written * 10 + (*q - '0');
  }
  exponent += negative ? -written : written;
  return q;
}

// significand * 10^exponent rounded to the nearest double, by Clinger's way where both are exact
// doubles and by Eisel and Lemire's with a 128-bit power of ten otherwise. False when it cannot
// tell: out of the table, a subnormal or too large result, or too near a halfway point.
inline bool nearestDouble(std::uint64_t significand, int exponent, bool negative, double& value) {
  if (significand <= (std::uint64_t(1) << 53) && exponent >= -22 && exponent <= 22) {
    const double whole = double(significand);
    value = exponent < 0 ? whole / kExactPowersOf10[std::size_t(-exponent)]
                         : whole * kExactPowersOf10[std::size_t(exponent)];
    if (negative) value = -value;
    return true;
  }
  if (exponent < shortest::kMinPowerOfTen || exponent > shortest::kMaxPowerOfTen) return false;

  // The table holds floor(10^e / 2^r) + 1 with r = floor(log2(10^e)) - 127; the power itself,
  // truncated, is one less: power <= 10^e / 2^r < power + 1. No entry ends in 64 zero bits, so
  // taking one off its low half never borrows.
  static_assert([] {
    for (const auto& power : shortest::kPowersOfTen) {
      if (power.low == 0) return false;
    }
    return true;
  }());
  const auto& entry = shortest::kPowersOfTen[std::size_t(exponent - shortest::kMinPowerOfTen)];
  const int leadingZeros = std::countl_zero(significand);
  const std::uint64_t w = significand << leadingZeros;

  // The 192-bit product w * power, below the true one by less than w: upper:lowest.
  const Uint128 low = Uint128(w) * (entry.low - 1);
  const Uint128 upper = Uint128(w) * entry.high + (low >> 64);
  const auto lowest = std::uint64_t(low);
  const auto high = std::uint64_t(upper >> 64);
  const auto rest = std::uint64_t(upper);

  // The top bit is bit 63 or 62 of high; 53 bits and the rounding bit are kept, the cut bits of
  // high below them and rest are what is left over.
  const int top = int(high >> 63);
  const int cut = 9 + top;
  const std::uint64_t cutMask = (std::uint64_t(1) << cut) - 1;
  const std::uint64_t bits54 = high >> cut;
  if (rest + 1 <= 1) [[unlikely]] {
    // What the product lacks may carry into the leftover only when it is all ones.
    if ((high & cutMask) == cutMask && rest == ~std::uint64_t(0) && lowest + w < lowest) {
      return false;
    }
    // Exactly halfway, or just above it: only the exact power would tell.
    if ((bits54 & 1) != 0 && (high & cutMask) == 0 && rest == 0 && lowest == 0) return false;
  }

  const int biased = top + shortest::floorLog2Pow10(exponent) - leadingZeros + 1086;
  if (biased <= 0) return false;  // subnormal: rounded at fewer bits
  // Rounded up from the rounding bit; a carry out of 53 bits moves into the exponent.
  const std::uint64_t mantissa = (bits54 + 1) >> 1;
  const std::uint64_t bits = (std::uint64_t(biased - 1) << kFractionBits) + mantissa;
  if (bits >= kInfinityBits) return false;
  value = std::bit_cast<double>(bits | (std::uint64_t(negative) << 63));
  return true;
}

template <bool kLong>
[[gnu::noinline]] std::from_chars_result readDecimal(const char* first, const char* last,
                                                     double& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  p += negative ? 1 : 0;

  // Leading zeros are read as any digit: they leave the significand as it is.
  const char* digitsStart = p;
  std::uint64_t significand = 0;
  p = readDigits<kLong>(p, last, significand);
  std::ptrdiff_t digitCount = p - digitsStart;
  std::ptrdiff_t fractionDigits = 0;
  if (p != last && *p == '.') {
    ++p;
    const char* fractionStart = p;
    p = readDigits<kLong>(p, last, significand);
    fractionDigits = p - fractionStart;
    digitCount += fractionDigits;
  }
  if (digitCount == 0) return standardRead(first, last, value);  // inf, nan or no number
  if (digitCount > kMaxSignificantDigits) {
    // The significand wrapped unless all but 19 digits at most are leading zeros.
    std::ptrdiff_t leadingZeros = 0;
    for (const char* q = digitsStart; q != p && (*q == '0' || *q == '.'); ++q)
      leadingZeros += *q == '0' ? 1 : 0;
    if (digitCount - leadingZeros > kMaxSignificantDigits || fractionDigits > kMaxFractionDigits)
      return standardRead(first, last, value);
  }
  int exponent = -int(fractionDigits);

  if (p != last && (*p | 0x20) == 'e') {
    p = readExponent(p, last, exponent);
    if (!p) return standardRead(first, last, value);
  }

  if (significand == 0) {
    value = negative ? -0.0 : 0.0;
    return {p, std::errc()};
  }
  if (!nearestDouble(significand, exponent, negative, value)) {
    return standardRead(first, last, value);
  }
  return {p, std::errc()};
}

}  // namespace
}  // namespace host::dxf::decimal

namespace host::dxf {

std::from_chars_result decimalToDouble(const char* first, const char* last, double& value) {
  return last - first >= 8 ? decimal::readDecimal<true>(first, last, value)
                           : decimal::readDecimal<false>(first, last, value);
}

}  // namespace host::dxf
