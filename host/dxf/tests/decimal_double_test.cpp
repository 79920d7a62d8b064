// The decimal reader against std::from_chars: a double that differs in one bit, another end or
// another error on any text is a fault, and so is a read past the text's last char.
#include "host/dxf/decimal_double.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host/dxf/tag_decoder.h"
#include "host/dxf/tag_writer.h"

namespace host::dxf {
namespace {

__extension__ using WideUnsigned = unsigned __int128;

// Reads text from a block of exactly its size, so that the address sanitizer sees a read past
// it, by both readers; tells the first difference in mismatch.
void compareReading(const std::string& text, std::size_t& compared, std::string& mismatch) {
  ++compared;
  auto block = std::make_unique<char[]>(text.size());
  std::copy(text.begin(), text.end(), block.get());
  const char* first = block.get();
  const char* last = first + text.size();
  double expected = 777.0, actual = 777.0;
  const auto standard = std::from_chars(first, last, expected);
  const auto ours = decimalToDouble(first, last, actual);
  if (mismatch.empty() &&
      (ours.ec != standard.ec || ours.ptr != standard.ptr ||
       std::bit_cast<std::uint64_t>(actual) != std::bit_cast<std::uint64_t>(expected))) {
    std::ostringstream message;
    message << "\"" << text << "\": " << std::hexfloat << actual << " to " << ours.ptr - first
            << " (error " << int(ours.ec) << ") instead of " << expected << " to "
            << standard.ptr - first << " (error " << int(standard.ec) << ")";
    mismatch = message.str();
  }
}

std::string charsOf(double value, std::chars_format format) {
  char text[400];
  return std::string(text, std::to_chars(text, text + sizeof text, value, format).ptr);
}

// The exact decimal of odd * 2^power, for a small power: a point halfway between two doubles
// when odd has 54 bits.
std::string exactDecimal(std::uint64_t odd, int power) {
  WideUnsigned whole = odd;
  for (int i = 0; i < -power; ++i)
    whole *= 5;
  if (power > 0) whole <<= power;
  std::string digits;
  do {
    digits.insert(digits.begin(), char('0' + int(whole % 10)));
    whole /= 10;
  } while (whole != 0);
  if (power < 0) {
    if (digits.size() <= std::size_t(-power))
      digits.insert(0, std::size_t(-power) - digits.size() + 1, '0');
    digits.insert(digits.end() + power, '.');
  }
  return digits;
}

TEST(DecimalDouble, HardCasesReadAsTheStandard) {
  std::vector<std::string> texts = {
      // Integers at and around 2^53, where doubles are two apart: halfway ones go to the even.
      "9007199254740991", "9007199254740992", "9007199254740993", "9007199254740994",
      "9007199254740995", "9007199254740993.0", "9007199254740993.0000001", "4503599627370496.5",
      "4503599627370497.5", "18014398509481989", "18014398509481990",
      // The smallest subnormal, halfway to zero, and just above halfway.
      "5e-324", "4.9406564584124654e-324", "2.4703282292062327e-324", "2.4703282292062328e-324",
      "2e-324", "1e-400", "-1e-400", "2.2250738585072014e-308", "2.2250738585072011e-308",
      "2.2250738585072012e-308", "1e-292", "1e-293", "1e-307", "1e-308",
      // The largest double, the halfway point above it and beyond.
      "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308",
      "1.797693134862315807e308", "1.8e308", "1e308", "1e309", "1e400", "-1e400",
      // 19 and 20 significant digits, the largest 64-bit numbers.
      "1234567890123456789", "12345678901234567890", "9999999999999999999", "10000000000000000000",
      "18446744073709551615", "18446744073709551616", "1.234567890123456789",
      "1.2345678901234567890", "0.1234567890123456789e-5",
      "1.00000000000000011102230246251565404236316680908203125",
      "1.00000000000000011102230246251565404236316680908203124",
      // Exact powers of ten at the edges of the exact ones.
      "1e22", "1e23", "1e-22", "1e-23", "9.999999999999999e22", "8.98846567431158e307",
      // Runs of zeros before and after the point and the digits.
      "0.000000000000000000000000000000001", "0.0000000000000000000000000000000000000000001e40",
      "000000000000000000000000000000001.5", "100000000000000000000000000000000",
      "1.000000000000000000000000000000000", "1250.000000000000000000000", "0.0", "0.000", "0",
      "000", "-0", "-0.0", "0e999999", "0.0e-999999", "00001.5e-0005",
      // Exponents with signs, leading zeros, and none.
      "1e5", "1E5", "1e+05", "1e-05", "1E-0005", "1e0000000000000000000005", "1e+", "1e-", "1e",
      "1E", "1ex", "2.5e", "1e99999999999", "1e-99999999999", "1.5e+300", "1.5e-300",
      // Point forms, signs, texts that are no numbers or end early.
      "1.", ".5", "-.5", "-1.", ".", "-.", "-", "", "+1", "--1", "-+1", " 1", "1 ", "1,5", "1.5.5",
      "1..5", "0x1p3", "0x10", "1e5x", "12345678x", "123456789012x", "1.2.3",
      // inf and nan, as the standard reads them.
      "inf", "-inf", "INF", "infinity", "-Infinity", "infinit", "nan", "-nan", "NaN", "nan(abc)",
      "nan(", "in", "-n",
      // The forms of a drawing.
      "201467.58781511357", "-201467.58781511357", "1250.0", "2.5", "0.1", "0.30000000000000004",
      "7.2057594037927933e16", "-1.5e-05", "99999999.99999999", "12345678.87654321"};
  // The decimals of the doubles next to the powers of two, the halfway points between them,
  // and the same cut short.
  for (int power = -10; power <= 10; ++power) {
    const std::uint64_t halfway = (std::uint64_t(1) << 53) + 1;
    texts.push_back(exactDecimal(halfway, power));
    texts.push_back(exactDecimal(halfway + 2, power));
    texts.push_back(charsOf(std::ldexp(1.0, power * 50), std::chars_format::scientific));
    texts.push_back(
        charsOf(std::nextafter(std::ldexp(1.0, power * 50), 0.0), std::chars_format::scientific));
  }
  std::size_t compared = 0;
  std::string mismatch;
  for (const auto& text : texts) {
    compareReading(text, compared, mismatch);
    if (!text.empty() && text.front() != '-') compareReading("-" + text, compared, mismatch);
  }
  EXPECT_EQ(mismatch, "") << "of " << compared << " texts";
}

TEST(DecimalDouble, RandomTextsReadAsTheStandard) {
  std::mt19937_64 random(86);
  std::uniform_real_distribution<double> drawing(-1e8, 1e8);
  std::size_t compared = 0;
  std::string mismatch;
  for (int i = 0; i < 30000; ++i) {
    // Doubles of every size as the writer and as std::to_chars write them.
    const double any = std::bit_cast<double>(random());
    if (std::isfinite(any)) {
      std::string written;
      appendDxfDouble(any, written);
      compareReading(written, compared, mismatch);
      compareReading(charsOf(any, std::chars_format::scientific), compared, mismatch);
      if (std::fabs(any) < 1e30)
        compareReading(charsOf(any, std::chars_format::fixed), compared, mismatch);
    }
    const double value = drawing(random);
    std::string written;
    appendDxfDouble(value, written);
    compareReading(written, compared, mismatch);
    compareReading(charsOf(value, std::chars_format::fixed), compared, mismatch);
    compareReading(charsOf(value, std::chars_format::scientific), compared, mismatch);

    // Digit strings of 1 to 25 digits, many zeros, a point anywhere, some with an exponent.
    const int length = 1 + int(random() % 25);
    const int point = int(random() % std::uint64_t(length + 2));
    std::string digits = random() % 2 ? "-" : "";
    for (int k = 0; k < length; ++k) {
      if (k == point) digits += '.';
      digits += random() % 3 == 0 ? '0' : char('0' + random() % 10);
    }
    if (random() % 3 == 0) {
      digits += random() % 2 ? 'e' : 'E';
      const char* signs[] = {"", "-", "+"};
      digits += signs[random() % 3] + std::to_string(random() % 400);
    }
    compareReading(digits, compared, mismatch);

    // Halfway points between two doubles, exact in at most 19 digits or so.
    const std::uint64_t odd = (std::uint64_t(1) << 53) | (random() >> 11) | 1;
    compareReading(exactDecimal(odd, int(random() % 13) - 8), compared, mismatch);
  }
  EXPECT_EQ(mismatch, "") << "of " << compared << " texts";
}

// A real field of a file is read as before: trimmed, one '+' allowed, all of it a number.
TEST(DecimalDouble, RealFieldsKeepWhatTheyAcceptAndRefuse) {
  struct Case {
    std::string field;
    bool accepted;
    double value;
  };
  const Case cases[] = {
      {"201467.58781511357", true, 201467.58781511357},
      {"  -2.5\r", true, -2.5},
      {"\t+1250.0 ", true, 1250.0},
      {"+.5", true, 0.5},
      {"1.", true, 1.0},
      {"-0.0", true, -0.0},
      {"9007199254740993", true, 9007199254740992.0},
      {"1e-320", true, 1e-320},
      {"1e-400", false, 0},  // out of range, as std::from_chars tells
      {"", false, 0},
      {"+", false, 0},
      {"++1", false, 0},
      {"+-1", true, -1.0},  // the sign after the plus is the number's own, as before
      {"1e", false, 0},
      {"1 2", false, 0},
      {"0x1p3", false, 0},
      {"1.5e+", false, 0},
  };
  for (const auto& c : cases) {
    const std::string file = "0\nA\n40\n" + c.field + "\n";
    TagDecoder decoder(file);
    db::TypedValue value;
    ASSERT_TRUE(decoder.next(value)) << c.field;
    EXPECT_EQ(decoder.next(value), c.accepted) << c.field;
    if (!c.accepted) {
      EXPECT_TRUE(decoder.error()) << c.field;
      continue;
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value.real()), std::bit_cast<std::uint64_t>(c.value))
        << c.field;
  }
}

}  // namespace
}  // namespace host::dxf
