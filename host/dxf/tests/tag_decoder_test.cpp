// Typed tags: values by group code, joined points, strings by encoding, faults with lines.
#include "host/dxf/tag_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/dxf/record_builder.h"

namespace host::dxf {
namespace {

using db::Handle;
using db::TypedValue;
using geom::Point3d;

// Checks how TagDecoder turns lines of group codes and values into typed values, joining the
// coordinates of a point into one value. This helper calls next() until it gives false and returns
// what came before. False stands for a clean end as well as a fault, so the tests look at error()
// afterwards to tell them apart. Others step by hand to check what lies between two calls: a
// change of encoding, a value pushed back, or a place in a record that the decoder is rewound to.
std::vector<TypedValue> decodeAll(TagDecoder& decoder, std::vector<std::size_t>* lines = nullptr) {
  std::vector<TypedValue> values;
  TypedValue value;
  std::size_t line = 0;
  while (decoder.next(value, &line)) {
    values.push_back(value);
    if (lines) lines->push_back(line);
  }
  return values;
}

TEST(TagDecoder, GivesEachCodeItsType) {
  TagDecoder decoder(
      "  0\nLINE\n  5\n2F\n330\n1f\n100\nAcDbEntity\n  8\n\xBA\xAE\xC3\xBC\n 62\n     1\n"
      " 10\n1.5\n 20\n-2.25\n 30\n0.0\n 11\n3\n 21\n4e2\n 31\n+5\n 39\n0.5\n 38\n-1\n"
      "290\n7\n160\n123456789012\n420\n-16777216\n310\nDEADbeef\n1001\nQUARVENT\n"
      "1005\n000A\n1071\n2147483647\n 40\n  12.5  \n");
  std::vector<std::size_t> lines;
  auto values = decodeAll(decoder, &lines);
  ASSERT_FALSE(decoder.error()) << decoder.error()->text();
  // Spelling does not matter to the value: handles are hexadecimal in either case and with leading
  // zeros, "4e2" is 400, "+5" is 5 and blanks around numbers are dropped. The 7 under code 290
  // comes out as 1, since that code holds a truth value.
  EXPECT_EQ(values, (std::vector<TypedValue>{
                        {0, "LINE"},
                        {5, Handle(0x2F)},
                        {330, Handle(0x1F)},
                        {100, "AcDbEntity"},
                        {8, "벽체"},
                        {62, 1},
                        {10, Point3d(1.5, -2.25, 0)},
                        {11, Point3d(3, 400, 5)},
                        {39, 0.5},
                        {38, -1.0},
                        {290, 1},
                        {160, std::int64_t(123456789012)},
                        {420, -16777216},
                        {310, db::Binary{0xDE, 0xAD, 0xBE, 0xEF}},
                        {1001, "QUARVENT"},
                        {1005, Handle(0xA)},
                        {1071, 2147483647},
                        {40, 12.5},
                    }));
  // The line of a value is that of its first group code. A plain value takes two lines and a point
  // with Z six, so the points at 13 and 19 are followed by 25.
  EXPECT_EQ(lines, (std::vector<std::size_t>{1, 3, 5, 7, 9, 11, 13, 19, 25, 27, 29, 31, 33, 35, 37,
                                             39, 41, 43}));
}

TEST(TagDecoder, JoinsPointsWithAndWithoutZ) {
  TagDecoder decoder(
      "10\n1\n20\n2\n40\n3\n"        // 2-D point, then another code
      "110\n1\n120\n2\n130\n3\n"     // UCS origin
      "210\n0\n220\n0\n230\n1\n"     // extrusion
      "1011\n5\n1021\n6\n1031\n7\n"  // xdata world position
      "18\n9\n28\n8\n"               // 2-D point at the end of the file
  );
  TypedValue value;
  ASSERT_TRUE(decoder.next(value));
  EXPECT_EQ(value, TypedValue(10, Point3d(1, 2, 0)));
  // A missing Z reads as 0, the same as a written one, so this flag is the only way to tell a 2-D
  // point from one at height 0.
  EXPECT_FALSE(decoder.lastPointHadZ());
  ASSERT_TRUE(decoder.next(value));
  // To learn that the point had no Z the decoder had to look at the group after its Y. That group
  // must not be lost: it is the next value.
  EXPECT_EQ(value, TypedValue(40, 3.0));
  ASSERT_TRUE(decoder.next(value));
  EXPECT_EQ(value, TypedValue(110, Point3d(1, 2, 3)));
  EXPECT_TRUE(decoder.lastPointHadZ());
  ASSERT_TRUE(decoder.next(value));
  EXPECT_EQ(value, TypedValue(210, Point3d(0, 0, 1)));
  ASSERT_TRUE(decoder.next(value));
  EXPECT_EQ(value, TypedValue(1011, Point3d(5, 6, 7)));
  ASSERT_TRUE(decoder.next(value));
  EXPECT_EQ(value, TypedValue(18, Point3d(9, 8, 0)));
  EXPECT_FALSE(decoder.lastPointHadZ());
  // False without an error is the clean end. The last point closes there too, although no group
  // follows its Y.
  EXPECT_FALSE(decoder.next(value));
  EXPECT_FALSE(decoder.error());
}

TEST(TagDecoder, LenientForms) {
  TagDecoder decoder(
      "70\n  1.0 \n40\n+1.5\n5\nARCHTICK\n5\n\n330\n\n340\n0000\n290\n0\n20\n7.5\n1\n\n");
  // A whole number may be written "1.0" under an integer code. An empty or zero 340 or 330 is the
  // null handle, but code 5 keeps text that is not a handle, the empty one included, as a string.
  EXPECT_EQ(decodeAll(decoder), (std::vector<TypedValue>{
                                    {70, 1},
                                    {40, 1.5},
                                    {5, "ARCHTICK"},  // R12 dimension style arrow block
                                    {5, ""},
                                    {330, Handle()},
                                    {340, Handle()},
                                    {290, 0},
                                    {20, 7.5},  // a Y code on its own is a plain double
                                    {1, ""},
                                }));
  EXPECT_FALSE(decoder.error());
}

TEST(TagDecoder, BadValuesNameTheirLineAndText) {
  struct Case {
    std::string input;
    std::size_t line;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"0\nLINE\n10\nabc\n20\n1\n", 3, "그룹 코드 10의 좌표 값이 잘못되었습니다 (\"abc\")"},
      {"0\nLINE\n10\n1\n20\n1,5\n", 5, "그룹 코드 20의 좌표 값이 잘못되었습니다 (\"1,5\")"},
      {"0\nLINE\n10\n1\n20\n1\n30\n\n", 7, "그룹 코드 30의 좌표 값이 잘못되었습니다"},
      {"0\nLINE\n10\n1\n30\n2\n", 5, "그룹 코드 10 다음에 Y 좌표(20)가 없습니다"},
      {"10\n1\n", 1, "그룹 코드 10 다음에 Y 좌표(20)가 없습니다"},
      {"0\nA\n40\n\n", 3, "그룹 코드 40의 실수 값이 잘못되었습니다 (\"\")"},
      {"0\nA\n40\n1e999\n", 3, "그룹 코드 40의 실수 값이 잘못되었습니다"},
      {"0\nA\n70\n1.5\n", 3, "그룹 코드 70의 정수 값이 잘못되었습니다 (\"1.5\")"},
      {"0\nA\n70\n40000\n", 3, "그룹 코드 70의 정수 값이 범위를 벗어났습니다 (\"40000\")"},
      {"0\nA\n90\n3000000000\n", 3, "그룹 코드 90의 정수 값이 범위를 벗어났습니다"},
      {"0\nA\n40\ninf\n", 3, "그룹 코드 40의 실수 값이 유한한 수가 아닙니다 (\"inf\")"},
      {"0\nA\n40\n-NaN\n", 3, "그룹 코드 40의 실수 값이 유한한 수가 아닙니다 (\"-NaN\")"},
      {"0\nLINE\n10\n1\n20\n2\n11\ninfinity\n", 7,
       "그룹 코드 11의 좌표 값이 유한한 수가 아닙니다 (\"infinity\")"},
      {"0\nLINE\n10\n1\n20\nnan\n", 5, "그룹 코드 20의 좌표 값이 유한한 수가 아닙니다 (\"nan\")"},
      {"0\nLINE\n10\n1\n20\n2\n30\n-inf\n", 7, "그룹 코드 30의 좌표 값이 유한한 수가 아닙니다"},
      {"0\nA\n1040\n1e400\n", 3, "그룹 코드 1040의 실수 값이 잘못되었습니다"},
      {"0\nA\n310\nABC\n", 3, "그룹 코드 310의 이진 데이터가 16진수 쌍이 아닙니다"},
      {"0\nA\n1004\nZZ\n", 3, "그룹 코드 1004의 이진 데이터가 16진수 쌍이 아닙니다"},
      {"0\nA\n10\n1\n20\n2\nxyz\n3\n", 7, "그룹 코드가 숫자가 아닙니다 (\"xyz\")"},
      {"0\nA\n8\n0\n70", 5, "그룹 코드 70 다음에 값 줄이 없습니다"},
      {"AutoCAD Binary DXF\r\n\x1A", 1, "그룹 코드가 숫자가 아닙니다"},
  };
  for (const auto& c : cases) {
    TagDecoder decoder(c.input);
    decodeAll(decoder);
    ASSERT_TRUE(decoder.error()) << c.input;
    EXPECT_EQ(decoder.error()->line, c.line) << c.input;
    // The expected message is looked for as a part, so a case may leave out the quoted value at
    // the end.
    EXPECT_NE(decoder.error()->message.find(c.message), std::string::npos)
        << c.input << " gave " << decoder.error()->message;
  }
}

TEST(TagDecoder, StringsFollowTheEncodingInForce) {
  // One word in three spellings: cp949 bytes, \U+ escapes and UTF-8 bytes, then a character by its
  // cp949 code in an \M+ escape. The decoder starts out in cp949, which the first two rely on.
  TagDecoder decoder(
      "1\n\xC6\xF2\xB8\xE9\xB5\xB5\n1\n\\U+D3C9\\U+BA74\\U+B3C4\n1\n평면도\n1\n\\M+3B0A1\n");
  TypedValue value;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(decoder.next(value));
    EXPECT_EQ(value.str(), "평면도");
  }
  // The new encoding must hold from the very next string. The \M+3 escape after it still means a
  // cp949 character, whatever the encoding in force.
  decoder.setEncoding(Encoding::kUtf8);
  ASSERT_TRUE(decoder.next(value));
  EXPECT_EQ(value.str(), "평면도");
  ASSERT_TRUE(decoder.next(value));
  EXPECT_EQ(value.str(), "가");
}

TEST(TagDecoder, PushBackGivesTheValueAndLineAgain) {
  TagDecoder decoder("0\nLINE\n10\n1\n20\n2\n0\nEOF\n");
  TypedValue value;
  std::size_t line = 0;
  ASSERT_TRUE(decoder.next(value));
  ASSERT_TRUE(decoder.next(value, &line));
  EXPECT_EQ(line, 3u);
  decoder.pushBack(value, line);
  TypedValue again;
  // Cleared so that the check below shows the line was given again and not left over.
  line = 0;
  ASSERT_TRUE(decoder.next(again, &line));
  EXPECT_EQ(again, TypedValue(10, Point3d(1, 2, 0)));
  EXPECT_EQ(line, 3u);
  ASSERT_TRUE(decoder.next(value, &line));
  EXPECT_EQ(value, TypedValue(0, "EOF"));
  EXPECT_EQ(line, 7u);
}

// A piece read record by record: nextInRecord stops at the next group 0, and a rewound decoder
// gives the record's values, lines and faults again, a fault met before the rewinding forgotten.
TEST(TagDecoder, RecordsOfAPieceReadAgainFromAPlace) {
  const std::string piece =
      "  0\nLWPOLYLINE\n 10\n1\n 20\n2\n 10\n3\n 20\n4\n 40\n2.5x\n  0\nLINE\n 62\n1\n";
  TagDecoder decoder(piece, 41, 57, Encoding::kCp949);
  std::vector<DecodedTag> tags;
  ASSERT_TRUE(decoder.nextTag(tags));
  // Taken after the head, so rewinding to it gives the groups of the record without its group 0.
  const TagDecoder::Place afterHead = decoder.place();
  std::vector<TypedValue> first;
  std::vector<std::size_t> firstLines;
  TypedValue value;
  std::size_t line = 0;
  // Here the loop ends at the fault, not at the next group 0, so the two points read before it are
  // kept.
  while (decoder.nextInRecord(value, line)) {
    first.push_back(value);
    firstLines.push_back(line);
  }
  ASSERT_TRUE(decoder.error());
  EXPECT_EQ(decoder.error()->line, 51u);
  EXPECT_EQ(first, (std::vector<TypedValue>{TypedValue(10, Point3d(1, 2, 0)),
                                            TypedValue(10, Point3d(3, 4, 0))}));
  EXPECT_EQ(firstLines, (std::vector<std::size_t>{43, 47}));

  // Again from the record's first group, tag by tag: the same values up to the same fault.
  decoder.rewind(afterHead);
  EXPECT_FALSE(decoder.error());
  // nextAll adds to the list, which still holds the head from nextTag: one head and two points
  // make three, and tags[1] is the first point.
  decoder.nextAll(tags);
  ASSERT_EQ(tags.size(), 3u);
  EXPECT_EQ(tags[1].value, first[0]);
  EXPECT_EQ(tags[2].line, 47u);
  EXPECT_FALSE(tags[2].pointHadZ);
  ASSERT_TRUE(decoder.error());
  EXPECT_EQ(decoder.error()->line, 51u);

  // Without the fault a record ends before the next group 0, which next() gives.
  TagDecoder whole("  0\nPOINT\n 10\n1\n 20\n2\n 30\n3\n  0\nLINE\n", 1, 11, Encoding::kCp949);
  ASSERT_TRUE(whole.next(value));
  const TagDecoder::Place start = whole.place();
  ASSERT_TRUE(whole.nextInRecord(value, line));
  EXPECT_EQ(value, TypedValue(10, Point3d(1, 2, 3)));
  // The end of the record is met but its group 0 is not used up. The rewinding below must also
  // work from this state.
  EXPECT_FALSE(whole.nextInRecord(value, line));
  whole.rewind(start);
  ASSERT_TRUE(whole.nextInRecord(value, line));
  EXPECT_EQ(line, 3u);
  EXPECT_FALSE(whole.nextInRecord(value, line));
  ASSERT_TRUE(whole.next(value, &line));
  EXPECT_EQ(value, TypedValue(0, "LINE"));
  EXPECT_EQ(line, 9u);
  EXPECT_FALSE(whole.error());
}

}  // namespace
}  // namespace host::dxf
