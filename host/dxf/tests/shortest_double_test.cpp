// The shortest-double formatter against the standard library's: a text that differs in one byte
// from std::to_chars's, or a decimal that is not the shortest nearest one, is a fault.
#include "host/dxf/shortest_double.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace host::dxf {
namespace {

// Holds the shortest-double formatter to std::to_chars byte for byte. Listed and random values go
// through compareWithNeighbours, which makes each text by both routes, counts the comparisons and
// keeps the first difference, so a test needs a single expectation at its end: an empty mismatch.
// The other tests look beneath the texts, at the digits and exponent from shortestDecimal and at
// what putScientific and putFixed write into tightly sized buffers, and at the result when the
// room is too small.
constexpr std::chars_format kFormats[] = {std::chars_format::fixed, std::chars_format::scientific};

// The longest fixed text of a double is a minus sign, "0." and 324 decimals, 327 characters, so
// 400 are enough and the error code is not looked at.
std::string standardText(double value, std::chars_format format) {
  char text[400];
  return std::string(text, std::to_chars(text, text + sizeof text, value, format).ptr);
}

std::string shortestText(double value, std::chars_format format) {
  char text[400];
  return std::string(text, shortestToChars(text, text + sizeof text, value, format).ptr);
}

// Compares the texts of value and of its neighbours; tells the first difference in mismatch.
void compareWithNeighbours(double value, std::size_t& compared, std::string& mismatch) {
  // Adjacent doubles must get texts that tell them apart. Above DBL_MAX the neighbour is infinity,
  // so its text is compared too.
  for (double v : {value, std::nextafter(value, -INFINITY), std::nextafter(value, INFINITY)}) {
    for (auto format : kFormats) {
      ++compared;
      std::string expected = standardText(v, format);
      std::string actual = shortestText(v, format);
      if (actual != expected && mismatch.empty()) {
        std::ostringstream message;
        // Hexfloat shows the exact bits of the value, which a rounded decimal would hide.
        message << std::hexfloat << v << ": " << actual << " instead of " << expected;
        mismatch = message.str();
      }
    }
  }
}

std::vector<double> hardCases() {
  std::vector<double> values = {
      5e-324,
      1e-323,
      DBL_MIN,
      std::nextafter(DBL_MIN, 0.0),  // the largest subnormal
      DBL_MAX,
      0.1,
      std::nextafter(0.1, 1.0),
      0.2,
      0.3,
      0.1 + 0.2,
      1.0 / 3.0,
      2.0 / 3.0,
      0x1p53,
      0x1p53 + 2,
      0x1p54,
      1e16,
      1e-5,
      1e15,
      123456789.125,
      201467.58781511357,
      9007199254740991.0,
      4503599627370495.5,
      0.00048923492431640625,  // halfway between two shortest candidates: the even one
      0.00049114227294921875,
      1.7976931348623157e308,
      2.2250738585072014e-308,
      4.9406564584124654e-324,
      1e23,
      9.999999999999999e22,
      5e-310,
      1.5,
      1250.0,
      0.0,
  };
  // At a power of two above DBL_MIN the gap to the next double below is half the gap above, so the
  // interval the digits may fall in is lopsided. The exponents run from the smallest subnormal to
  // the largest power of two.
  for (int exponent = -1074; exponent <= 1023; ++exponent)
    values.push_back(std::ldexp(1.0, exponent));
  for (int exponent = -323; exponent <= 308; ++exponent)
    values.push_back(std::strtod(("1e" + std::to_string(exponent)).c_str(), nullptr));
  for (std::uint64_t bits = 1; bits < 1000; ++bits)
    values.push_back(std::bit_cast<double>(bits));
  return values;
}

TEST(ShortestDouble, HardCasesGiveTheStandardText) {
  std::size_t compared = 0;
  std::string mismatch;
  for (double value : hardCases()) {
    compareWithNeighbours(value, compared, mismatch);
    // Negating 0.0 gives -0.0, so the sign of zero is compared as well.
    compareWithNeighbours(-value, compared, mismatch);
  }
  EXPECT_EQ(mismatch, "") << "of " << compared << " texts";
}

TEST(ShortestDouble, RandomValuesGiveTheStandardText) {
  std::mt19937_64 random(86);
  std::uniform_real_distribution<double> drawing(-1e8, 1e8);
  std::uniform_real_distribution<double> small(-1e-3, 1e-3);
  std::size_t compared = 0;
  std::string mismatch;
  for (int i = 0; i < 40000; ++i) {
    // Raw bits spread over the whole exponent range, unlike the two distributions. An exponent of
    // all ones is an infinity or a NaN and is left out.
    double bits = std::bit_cast<double>(random());
    if (std::isfinite(bits)) compareWithNeighbours(bits, compared, mismatch);
    compareWithNeighbours(drawing(random), compared, mismatch);
    compareWithNeighbours(small(random), compared, mismatch);
  }
  EXPECT_EQ(mismatch, "") << "of " << compared << " texts";
}

TEST(ShortestDouble, DecimalsAreTheShortestNearest) {
  struct Case {
    double value;
    std::uint64_t digits;
    int exponent;
  };
  // The value is digits times ten to the exponent, with trailing zeros moved into the exponent:
  // 1250 is 125 and 1. The last two are ties: 4892349243164062|5 goes down to the even 2,
  // 4911422729492187|5 up to the even 8.
  const Case cases[] = {
      {0.0, 0, 0},
      {0.1, 1, -1},
      {1250.0, 125, 1},
      {5e-324, 5, -324},
      {DBL_MAX, 17976931348623157, 292},
      {0.1 + 0.2, 30000000000000004, -17},
      {0x1p53, 9007199254740992, 0},
      {0.00048923492431640625, 4892349243164062, -19},
      {0.00049114227294921875, 4911422729492188, -19},
  };
  for (const auto& c : cases) {
    const ShortestDecimal decimal = shortestDecimal(c.value);
    EXPECT_EQ(decimal.digits, c.digits) << c.value;
    EXPECT_EQ(decimal.exponent, c.exponent) << c.value;
  }
}

// The layouts move digits in blocks; each buffer here ends where the room they may use ends, so
// that a write past it is caught by the address sanitizer.
TEST(ShortestDouble, LayoutsStayWithinTheirTextAndSlack) {
  const double values[] = {0.0,      1.0,    1250.0,  0x1p53, 9007199254740993e-16,
                           1e-5,     5e-324, DBL_MAX, 0.1,    201467.58781511357,
                           1e16 - 2, 123.0,  1e-300,  0.001,  12345678901234567e-20};
  for (double value : values) {
    const ShortestDecimal decimal = shortestDecimal(value);
    std::vector<char> scientific(scientificSize(decimal) + kShortestSlack);
    char* end = putScientific(scientific.data(), decimal);
    EXPECT_EQ(std::string(scientific.data(), end),
              standardText(value, std::chars_format::scientific));
    // Fixed texts of a large integer are equally long, so the standard picks the nearest, the
    // exact integer. Digits padded with zeros can differ from it, as they do for DBL_MAX, the one
    // value skipped here.
    if (value >= 0x1p54) continue;
    std::vector<char> fixed(fixedSize(decimal) + kShortestSlack);
    end = putFixed(fixed.data(), decimal);
    EXPECT_EQ(std::string(fixed.data(), end), standardText(value, std::chars_format::fixed));
  }
}

TEST(ShortestDouble, OtherValuesAndFormatsAndShortBuffersAsTheStandard) {
  const double values[] = {INFINITY, -INFINITY, NAN, -NAN, 1e20, 0x1p60, -0.0, 0.5, 1e-300};
  for (double value : values) {
    for (auto format : {std::chars_format::fixed, std::chars_format::scientific,
                        std::chars_format::general, std::chars_format::hex}) {
      EXPECT_EQ(shortestText(value, format), standardText(value, format)) << value;
    }
  }
  // Too little room: the standard's error and end, never a text cut short.
  for (double value : {-201467.58781511357, 1e-7, 0.0}) {
    for (auto format : kFormats) {
      // The longest text here, -2.0146758781511357e+05, has 23 characters, so the rooms run from
      // nothing to more than enough and cross the point where each text starts to fit.
      for (std::size_t room = 0; room < 26; ++room) {
        char expected[32], actual[32];
        auto standard = std::to_chars(expected, expected + room, value, format);
        auto ours = shortestToChars(actual, actual + room, value, format);
        ASSERT_EQ(ours.ec, standard.ec) << value << " in " << room;
        ASSERT_EQ(ours.ptr - actual, standard.ptr - expected) << value << " in " << room;
        // After a failure the standard leaves the buffer's contents unspecified, so only the error
        // and the end can be compared.
        if (ours.ec == std::errc()) {
          EXPECT_EQ(std::string(actual, ours.ptr), std::string(expected, standard.ptr));
        }
      }
    }
  }
}

}  // namespace
}  // namespace host::dxf
