// Byte columns of cp949 lines, fixed-width fields, and cp949 ordering and case rules.
#include "host/os/text_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host::os {
namespace {

std::string trimRight(std::string text) {
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return text;
}

TEST(Cp949Line, KoreanTextRoundTripsThroughItsBytes) {
  Cp949Line line("C04벽체선 WALL");
  EXPECT_EQ(line.bytes(), "C04\xBA\xAE\xC3\xBC\xBC\xB1 WALL");
  EXPECT_EQ(line.size(), 14u);
  EXPECT_TRUE(line.unconvertible().empty());
  EXPECT_EQ(line.utf8(), "C04벽체선 WALL");
  EXPECT_EQ(Cp949Line::fromBytes(line.bytes()).utf8(), "C04벽체선 WALL");
}

TEST(Cp949Line, CharactersCp949CannotHoldAreListed) {
  Cp949Line line("벽😀체丟");
  EXPECT_EQ(line.bytes(), "\xBA\xAE?\xC3\xBC?");
  EXPECT_EQ(line.unconvertible(), (std::vector<char32_t>{0x1F600, 0x4E1F}));
}

TEST(Cp949Line, LayerTableRowReadsAtByteColumns) {
  // code 0-2, description 3-35, layer 36-50, colour 51-62, linetype from 63.
  std::string row = padField("C04", 3) + padField("벽체선", 33) + padField("WALL", 15) +
                    padField("2", 12) + "CONTINUOUS";
  ASSERT_EQ(row.size(), 73u);
  Cp949Line line = Cp949Line::fromBytes(row);
  EXPECT_EQ(line.field(0, 3), "C04");
  EXPECT_EQ(trimRight(line.field(3, 33)), "벽체선");
  EXPECT_EQ(trimRight(line.field(36, 15)), "WALL");
  EXPECT_EQ(trimRight(line.field(51, 12)), "2");
  EXPECT_EQ(line.field(63), "CONTINUOUS");
  EXPECT_EQ(line.field(63, 10), "CONTINUOUS");
}

TEST(Cp949Line, KoreanCharacterStraddlingAFieldBoundaryBelongsToNeither) {
  // A 17-character description is 34 bytes, one past its column: the last character covers
  // bytes 35 and 36, across the end of the description and the start of the layer field.
  std::string description;
  for (int i = 0; i < 17; ++i)
    description += "가";
  Cp949Line line(std::string("C04") + description + "WALL");
  std::string sixteen = description.substr(0, 16 * 3);
  EXPECT_EQ(line.field(3, 33), sixteen);
  EXPECT_EQ(line.field(36, 15), "WALL");

  struct Case {
    std::size_t start, length;
    std::string expected;
  };
  // "A가나" is 41 | B0 A1 | B3 AA; "가가" is B0 A1 B0 A1, whose trail A1 is also a lead byte.
  const std::vector<Case> cases = {
      {0, 2, "A"},  {0, 3, "A가"}, {1, 2, "가"}, {2, 3, "나"},      {2, 2, ""},
      {3, 2, "나"}, {5, 4, ""},    {9, 1, ""},   {0, 100, "A가나"},
  };
  Cp949Line mixed("A가나");
  for (const Case& c : cases)
    EXPECT_EQ(mixed.field(c.start, c.length), c.expected) << c.start << "+" << c.length;
  Cp949Line twice("가가");
  EXPECT_EQ(twice.field(1, 3), "가");
  EXPECT_EQ(twice.field(1, 2), "");
}

TEST(PadField, CutsAtCharacterBoundaryAndPadsWithBlanks) {
  struct Case {
    std::string utf8;
    std::size_t width;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"벽체", 5, "\xBA\xAE\xC3\xBC "},
      {"벽체", 4, "\xBA\xAE\xC3\xBC"},
      {"벽체", 3, "\xBA\xAE "},  // 체 would be cut in half: left out, a blank in its place
      {"가", 1, " "},
      {"abc", 2, "ab"},
      {"", 3, "   "},
      {"A가", 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(padField(c.utf8, c.width), c.bytes) << c.utf8 << " in " << c.width;

  std::vector<char32_t> unconvertible;
  EXPECT_EQ(padField("a😀b", 4, &unconvertible), "a?b ");
  EXPECT_EQ(unconvertible, std::vector<char32_t>{0x1F600});
}

int sign(int value) {
  return (value > 0) - (value < 0);
}

TEST(Cp949Compare, OrdersByCodePageBytes) {
  struct Case {
    std::string a, b;
    int exact, noCase;
  };
  const std::vector<Case> cases = {
      {"abc", "abc", 0, 0},
      {"abc", "abd", -1, -1},
      {"ab", "abc", -1, -1},
      {"B", "a", -1, 1},
      {"LTLIB.dat", "ltlib.DAT", -1, 0},
      {"_", "a", -1, -1},  // letters fold to lower case, as the C run-time's no-case compare
      {"가A", "가a", -1, 0},
      {"가", "A", 1, 1},
      {"가", "나", -1, -1},
      {"똠", "가", -1, -1},  // 8C63 before B0A1, though U+B620 follows U+AC00
      {"家", "힣", 1, 1},    // CAAB after C652, though U+5BB6 precedes U+D7A3
      {"Ａ", "ａ", -1, -1},  // full-width letters keep their case
      {"😀", "가", 1, 1},     // not in cp949: after every cp949 character
      {"a😀", "a😁", -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sign(compareCp949(c.a, c.b)), c.exact) << c.a << " / " << c.b;
    EXPECT_EQ(sign(compareCp949(c.b, c.a)), -c.exact) << c.b << " / " << c.a;
    EXPECT_EQ(sign(compareCp949NoCase(c.a, c.b)), c.noCase) << c.a << " / " << c.b;
  }
}

TEST(Cp949Case, ChangesAsciiLettersOnly) {
  EXPECT_EQ(upperCp949("default.lah 벽체 ａ"), "DEFAULT.LAH 벽체 ａ");
  EXPECT_EQ(lowerCp949("LTLIB.DAT 똠"), "ltlib.dat 똠");
  // 똠 is 8C 63 and 똀 is 8C 41: their trail bytes are 'c' and 'A' and must not change.
  EXPECT_EQ(upperCp949Bytes("\x8C\x63"
                            "c"),
            "\x8C\x63"
            "C");
  EXPECT_EQ(lowerCp949Bytes("\x8C\x41"
                            "A"),
            "\x8C\x41"
            "a");
  EXPECT_EQ(upperCp949Bytes("a\x8C"), "A\x8C");  // a lead byte cut off at the end stays
}

}  // namespace
}  // namespace host::os
