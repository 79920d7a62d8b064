// Writing tags: the exact text of group codes and values, and everything reading back equal.
#include "host/dxf/tag_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "host/dxf/tag_decoder.h"

namespace host::dxf {
namespace {

using db::Handle;
using db::TypedValue;
using geom::Point3d;

// Decodes until next() returns false, then checks that it stopped at the end and not at an error.
// EXPECT rather than ASSERT lets the values gathered so far go back to the caller. gtest evaluates
// the streamed message only on failure, so error() is not dereferenced when there is none. The
// default encoding is the one a TagWriter starts with.
std::vector<TypedValue> readBack(const std::string& text, Encoding encoding = Encoding::kCp949) {
  TagDecoder decoder(text, encoding);
  std::vector<TypedValue> values;
  TypedValue value;
  while (decoder.next(value))
    values.push_back(value);
  EXPECT_FALSE(decoder.error()) << decoder.error()->text();
  return values;
}

TEST(TagWriter, WritesCodesRightAlignedAndValuesPlainly) {
  TagWriter writer;
  writer.writeString(0, "SECTION");
  writer.writeInt(70, -3);
  writer.writeHandle(5, Handle(0x2F));
  // A null handle still takes a value line, "0".
  writer.writeHandle(330, Handle());
  writer.writeDouble(40, 1250);
  writer.writeInt(1071, 2147483647);
  // An empty string keeps its empty line, since the text alternates code and value lines and a
  // dropped one would shift every later pair.
  writer.writeString(999, "");
  writer.writeString(-3, "x");
  EXPECT_EQ(writer.buffer(),
            "  0\nSECTION\n 70\n-3\n  5\n2F\n330\n0\n 40\n1250.0\n1071\n2147483647\n999\n\n"
            " -3\nx\n");
}

TEST(TagWriter, DoublesInShortestFormWithADecimalPoint) {
  struct Case {
    double value;
    const char* text;
  };
  // Both sides of the change to exponent form are here: 0.00001 stays plain, 1e-7 does not. The
  // ".0" goes before the exponent, and negative zero keeps its sign.
  const Case cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1250.0, "1250.0"},
      {0.1, "0.1"},
      {-0.5, "-0.5"},
      {1.0 / 3.0, "0.3333333333333333"},
      {123456789.125, "123456789.125"},
      {1e15, "1000000000000000.0"},
      {0.00001, "0.00001"},
      {1e-7, "1.0e-07"},
      {1.5e20, "1.5e+20"},
      {-2e300, "-2.0e+300"},
      {5e-324, "5.0e-324"},
  };
  for (const auto& c : cases) {
    std::string text;
    appendDxfDouble(c.value, text);
    EXPECT_EQ(text, c.text);
  }
}

// The text the writer gave when it formatted with std::to_chars: the standard's shortest text,
// in plain digits from 1e-5 to below 1e16, and ".0" where it has no point.
std::string standardDxfText(double value) {
  double magnitude = std::fabs(value);
  // Zero needs its own test: it lies below 1e-5 and would otherwise come out in exponent form.
  auto format = (magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e16))
                    ? std::chars_format::fixed
                    : std::chars_format::scientific;
  // The longest text is 24 characters (sign, 17 digits, point, "e-308"), so the result of to_chars
  // needs no overflow check.
  char digits[64];
  std::string text(digits, std::to_chars(digits, digits + sizeof digits, value, format).ptr);
  // "inf" and "nan" take no ".0".
  if (!std::isfinite(value) || text.find('.') != std::string::npos) return text;
  std::size_t exponent = text.find('e');
  // 1250 becomes "1250.0", while "1e-07" becomes "1.0e-07".
  return text.insert(exponent == std::string::npos ? text.size() : exponent, ".0");
}

TEST(TagWriter, DoublesKeepTheStandardFormattersText) {
  std::vector<double> values = {0.0,     1e-5,   1e16,     0x1p53, 0.1,    5e-324,
                                DBL_MAX, 1250.0, INFINITY, NAN,    1e-300, 123456789.125};
  for (int exponent = -60; exponent <= 60; ++exponent)
    values.push_back(std::pow(10.0, exponent));
  // A fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 random(86);
  std::uniform_real_distribution<double> drawing(-1e8, 1e8);
  for (int i = 0; i < 20000; ++i) {
    values.push_back(drawing(random));
    // Random bits taken as a double reach the whole exponent range, with denormals, infinities and
    // NaNs; the line after adds that same value rounded to a whole number.
    values.push_back(std::bit_cast<double>(random()));
    values.push_back(std::round(values.back()));
  }
  // Loops over a copy, because push_back may reallocate the vector being walked and the loop would
  // chase its own additions. The 12 listed values, 121 powers and 60000 random ones make 60133,
  // and their neighbours bring that to 180399.
  for (double value : std::vector<double>(values)) {
    // Neighbouring doubles test the limits themselves: 1e16 takes an exponent, the double just
    // below it plain digits.
    values.push_back(std::nextafter(value, 0.0));
    values.push_back(std::nextafter(value, INFINITY));
  }
  for (double value : values) {
    for (double v : {value, -value}) {
      std::string text;
      appendDxfDouble(v, text);
      ASSERT_EQ(text, standardDxfText(v)) << std::hexfloat << v;
    }
  }
}

TEST(TagWriter, RandomDoublesReadBackBitForBit) {
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> drawing(-1e6, 1e6);
  TagWriter writer;
  std::vector<double> written;
  for (int i = 0; i < 20000; ++i) {
    // Odd turns give coordinates of ordinary size, even turns arbitrary bit patterns.
    double value = i % 2 ? drawing(random) : std::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    written.push_back(value);
    writer.writeDouble(40, value);
  }
  auto values = readBack(writer.buffer());
  ASSERT_EQ(values.size(), written.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    // Compares bits because == would accept 0.0 for -0.0.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(values[i].real()),
              std::bit_cast<std::uint64_t>(written[i]))
        << "wrote " << written[i];
  }
}

TEST(TagWriter, PointsAsSeparateCoordinateTags) {
  TagWriter writer;
  EXPECT_TRUE(writer.write(TypedValue(10, Point3d(1, 2, 0))));
  // With false the Z of 9 is left out; write() above puts out Z even when it is 0.
  writer.writePoint(10, Point3d(3, 4, 9), false);
  EXPECT_TRUE(writer.write(TypedValue(1011, Point3d(5, 6, 7))));
  EXPECT_EQ(writer.buffer(),
            " 10\n1.0\n 20\n2.0\n 30\n0.0\n"
            " 10\n3.0\n 20\n4.0\n"
            "1011\n5.0\n1021\n6.0\n1031\n7.0\n");
}

TEST(TagWriter, StringsInTheWritersEncoding) {
  TagWriter writer;
  writer.writeString(1, "벽체 마감");
  writer.writeString(1, "문 😀 丟");
  writer.writeString(1, "두 줄\n텍스트");
  // Fourteen bytes: four for the code line, two for each of the four syllables, a space and the
  // newline.
  EXPECT_EQ(writer.buffer().substr(0, 14), "  1\n\xBA\xAE\xC3\xBC \xB8\xB6\xB0\xA8\n");
  // Characters that CP949 lacks are escaped as UTF-16 units, so the emoji takes two escapes, a
  // surrogate pair.
  EXPECT_NE(writer.buffer().find("\\U+D83D\\U+DE00 \\U+4E1F\n"), std::string::npos);
  // The form of a newline inside a string is not pinned down, only that it reads back as a
  // newline.
  EXPECT_EQ(readBack(writer.buffer()),
            (std::vector<TypedValue>{{1, "벽체 마감"}, {1, "문 😀 丟"}, {1, "두 줄\n텍스트"}}));

  TagWriter utf8Writer;
  utf8Writer.setEncoding(Encoding::kUtf8);
  utf8Writer.writeString(1, "평면도 😀");
  EXPECT_EQ(utf8Writer.buffer(), "  1\n평면도 😀\n");
}

TEST(TagWriter, BinarySplitIntoChunksOfTheSameCode) {
  // 300 bytes make chunks of 127, 127 and 46. The pattern i * 7 modulo 256 repeats only after 256
  // bytes, so chunks out of order would show in the joined bytes.
  db::Binary bytes(300);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = std::uint8_t(i * 7);
  TagWriter writer;
  EXPECT_TRUE(writer.write(TypedValue(310, bytes)));
  // Empty data still gives one tag, the fourth value read back.
  writer.writeBinary(1004, db::Binary{});
  auto values = readBack(writer.buffer());
  ASSERT_EQ(values.size(), 4u);
  db::Binary joined;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(values[i].code, 310);
    const auto& chunk = std::get<db::Binary>(values[i].value);
    EXPECT_EQ(chunk.size(), i < 2 ? 127u : 46u);
    joined.insert(joined.end(), chunk.begin(), chunk.end());
  }
  EXPECT_EQ(joined, bytes);
  EXPECT_EQ(values[3], TypedValue(1004, db::Binary{}));
}

TEST(TagWriter, RefusesValuesWithoutAFileForm) {
  TagWriter writer;
  // A default ObjectId is refused under 330, where a null Handle is written as "0".
  EXPECT_FALSE(writer.write(TypedValue(330, db::ObjectId())));
  EXPECT_FALSE(writer.write(TypedValue()));
  // A refusal must not leave a group code behind without its value.
  EXPECT_TRUE(writer.buffer().empty());
}

TEST(TagWriter, EveryKindOfValueReadsBackEqual) {
  // Integers sit at the ends of their 16, 32 and 64 bit ranges. The lowest 64-bit value is written
  // as a subtraction because its magnitude does not fit a signed literal. The string under 1000
  // holds a literal backslash sequence that must not come back as "A".
  const std::vector<TypedValue> values = {
      {0, "INSERT"},
      {5, Handle(0xFFFFFFFFFFFFFFFFull)},
      {330, Handle(1)},
      {100, "AcDbBlockReference"},
      {8, "C04-벽체"},
      {62, -32768},
      {370, 32767},
      {90, std::int64_t(-2147483648LL)},
      {160, std::int64_t(-9223372036854775807LL - 1)},
      {290, 1},
      {10, Point3d(-1e300, 1e-300, 0.1)},
      {41, 1.0 / 7.0},
      {50, -0.0},
      {210, Point3d(0, 0, 1)},
      {1000, "\\U+0041 is not A"},
      {1005, Handle(0xABC)},
      {1010, Point3d(1, 2, 3)},
      {1040, 3.25},
      {1070, 7},
      {1071, 100000},
      {1004, db::Binary{0, 1, 254, 255}},
  };
  // Latin-1 has no Hangul, so the layer name under 8 survives there only if it is written in some
  // other form.
  for (Encoding encoding : {Encoding::kCp949, Encoding::kUtf8, Encoding::kLatin1}) {
    TagWriter writer;
    writer.setEncoding(encoding);
    for (const auto& value : values)
      ASSERT_TRUE(writer.write(value));
    EXPECT_EQ(readBack(writer.buffer(), encoding), values) << writer.buffer();
  }
}

}  // namespace
}  // namespace host::dxf
