// Raw tags: line pairs with their line numbers, tolerated layouts, and faults with their lines.
#include "host/dxf/tag_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace host::dxf {
namespace {

// Checks TagReader, which cuts a DXF file into pairs of group code and value, each with the line
// of its code. A Tag keeps its own copy of the value, so whole lists can be compared after the
// reader has moved on. Most tests drain a reader through readAll and then look at error(), as the
// list ends the same way at a fault and at the end. The same tags and faults are expected from
// text in memory, from a stream in small steps, from spans and, for the binary form, from the
// bytes that stand for that text.
struct Tag {
  int code;
  std::string value;
  std::size_t line;
  bool operator==(const Tag&) const = default;
};

// Lets GoogleTest print a tag in a failed comparison as 8:"WALL"@3 and not as raw bytes.
std::ostream& operator<<(std::ostream& out, const Tag& tag) {
  return out << tag.code << ":\"" << tag.value << "\"@" << tag.line;
}

// Stops at the first false, which may be the end or a fault, and gives the tags read up to there.
std::vector<Tag> readAll(TagReader& reader) {
  std::vector<Tag> tags;
  RawTag raw;
  while (reader.next(raw))
    tags.push_back({raw.code, std::string(raw.value), raw.line});
  return tags;
}

TEST(TagReader, ReadsPairsWithTheLineOfTheirCodeAndLeavesCommentsOut) {
  TagReader reader(
      "999\nwritten by a library\n  0\nSECTION\n  2\nHEADER\n999\ncomment\n  9\n$ACADVER\n  1\n"
      "AC1015\n");
  EXPECT_EQ(readAll(reader),
            (std::vector<Tag>{
                {0, "SECTION", 3}, {2, "HEADER", 5}, {9, "$ACADVER", 9}, {1, "AC1015", 11}}));
  EXPECT_FALSE(reader.error());
}

TEST(TagReader, ToleratesWindowsLineEndsBlanksAndByteOrderMark) {
  // Blanks and tabs around a group code are ignored, while those in a value are kept and only its
  // line end goes. An empty line is a valid value, and the last value needs no line end.
  TagReader reader("\xEF\xBB\xBF 0 \r\nSECTION\r\n\t8\t\r\n  Layer 1 \r\n1\r\n\r\n1071\r\nlast");
  EXPECT_EQ(readAll(reader), (std::vector<Tag>{{0, "SECTION", 1},
                                               {8, "  Layer 1 ", 3},  // value blanks are data
                                               {1, "", 5},
                                               {1071, "last", 7}}));
  EXPECT_FALSE(reader.error());
}

// Group code lines as writers lay them out: padded or not, with leading zeros, tabs, blanks
// after the digits or a carriage return; the codes at the ends of the range.
TEST(TagReader, GroupCodesInEveryLayout) {
  struct Case {
    std::string codeLine;
    int code;
  };
  // Leading zeros do not count towards the range, so "0001071" is still the largest code, 1071.
  const Case cases[] = {
      {"0", 0},       {"  0", 0},   {"   0", 0},    {" 10", 10},       {"100", 100},
      {"1071", 1071}, {"0010", 10}, {"00000", 0},   {"0001071", 1071}, {"\t8", 8},
      {" 8 ", 8},     {"8\t", 8},   {"  62\r", 62}, {" \r 5", 5},      {"330 \r", 330},
  };
  for (const Case& c : cases) {
    // The odd code line stands between two plain tags. A wrong step over it would shift the value,
    // the line or the tag that follows.
    const std::string text = "0\nLINE\n" + c.codeLine + "\nvalue \r\n1\n\n";
    TagReader memory(text);
    std::size_t given = 0;
    // Hands out at most the capacity asked for and returns 0 once the text is used up, which tells
    // the reader that the stream has ended.
    TagReader streamed(
        [&](char* out, std::size_t capacity) {
          const std::size_t n = std::min<std::size_t>(capacity, text.size() - given);
          std::copy_n(text.data() + given, n, out);
          given += n;
          return n;
        },
        64);
    for (TagReader* reader : {&memory, &streamed}) {
      EXPECT_EQ(readAll(*reader),
                (std::vector<Tag>{{0, "LINE", 1}, {c.code, "value ", 3}, {1, "", 5}}))
          << c.codeLine;
      EXPECT_FALSE(reader->error()) << c.codeLine;
    }
  }
  // 1072 is the first code past the range. The others have four and five digits, so a check on
  // length alone would not do.
  for (const char* outOfRange : {"1072", "9999", "10000"}) {
    const std::string text = "0\nLINE\n" + std::string(outOfRange) + "\nX\n";
    TagReader reader(text);
    readAll(reader);
    ASSERT_TRUE(reader.error()) << outOfRange;
    EXPECT_EQ(reader.error()->line, 3u);
    EXPECT_NE(reader.error()->message.find("범위를 벗어났습니다"), std::string::npos);
  }
}

TEST(TagReader, BlankLinesAtTheEndEndCleanly) {
  // Blank lines and a ^Z, the old end-of-file mark, are no group codes when nothing follows them.
  // Between tags a blank line is a fault, as the cases of FaultsNameTheirLine show.
  TagReader reader("0\nEOF\n\n  \r\n\n\x1A");
  EXPECT_EQ(readAll(reader), (std::vector<Tag>{{0, "EOF", 1}}));
  EXPECT_FALSE(reader.error());
}

TEST(TagReader, PushBackGivesTheTagAgain) {
  TagReader reader("0\nLINE\n8\nWALL\n");
  RawTag first, again, second;
  ASSERT_TRUE(reader.next(first));
  // The tag must come back with its line, and the one after it must be neither skipped nor given
  // twice.
  reader.pushBack(first);
  ASSERT_TRUE(reader.next(again));
  EXPECT_EQ(again.value, "LINE");
  EXPECT_EQ(again.line, 1u);
  ASSERT_TRUE(reader.next(second));
  EXPECT_EQ(second.value, "WALL");
  EXPECT_FALSE(reader.next(second));
}

TEST(TagReader, FaultsNameTheirLine) {
  struct Case {
    std::string input;
    std::size_t line;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"", 1, "파일이 비어 있습니다"},
      {"\xEF\xBB\xBF\n \r\n", 1, "파일이 비어 있습니다"},
      {"0", 1, "그룹 코드 0 다음에 값 줄이 없습니다"},
      {"0\n", 1, "그룹 코드 0 다음에 값 줄이 없습니다"},
      {"0\nSECTION\n2\n", 3, "그룹 코드 2 다음에 값 줄이 없습니다"},
      {"0\r\nSECTION\r\n  2\r\nHEADER\r\n0", 5, "그룹 코드 0 다음에 값 줄이 없습니다"},
      {"0\nSECTION\nabc\nX\n", 3, "그룹 코드가 숫자가 아닙니다 (\"abc\")"},
      {"0\nSECTION\n1 0\nX\n", 3, "그룹 코드가 숫자가 아닙니다 (\"1 0\")"},
      {"0\nSECTION\n\n\n0\nX\n", 3, "그룹 코드가 숫자가 아닙니다 (\"\")"},
      {"0\nSECTION\n-\nX\n", 3, "그룹 코드가 숫자가 아닙니다 (\"-\")"},
      {"0\nSECTION\n2000\nX\n", 3, "그룹 코드가 범위를 벗어났습니다 (\"2000\")"},
      {"0\nSECTION\n-6\nX\n", 3, "그룹 코드가 음수입니다 (\"-6\")"},
      {"0\nSECTION\n-1\nX\n", 3, "그룹 코드가 음수입니다 (\"-1\")"},
      {"\n\n0\nSECTION\n-0\nX\n", 5, "그룹 코드가 음수입니다 (\"-0\")"},
      {"0\nA\n99999999999999999999\nX\n", 3, "그룹 코드가 범위를 벗어났습니다"},
      {"0\nA\n\xC6\xF2\nX\n", 3, "그룹 코드가 숫자가 아닙니다 (\"\\xC6\\xF2\")"},
      {std::string("AutoCAD Binary DXF\r\n\x1A\0\x00\x00", 24), 1,
       "이진 DXF가 그룹 코드 0의 값 중간에서 끝납니다"},
      {std::string("AutoCAD Binary DXF\r\n\x1A\0\x00\x00SECTION\0\x0A\x00\x01\x02", 35), 3,
       "이진 DXF가 그룹 코드 10의 값 중간에서 끝납니다"},
      {std::string("AutoCAD Binary DXF\r\n\x1A\0\x00\x00SECTION\0\xFF\xFF", 34), 3,
       "그룹 코드가 음수입니다"},
      {std::string("AutoCAD Binary DXF\r\n\x1A\0", 22), 1, "파일이 비어 있습니다"},
  };
  for (const auto& c : cases) {
    TagReader reader(c.input);
    readAll(reader);
    ASSERT_TRUE(reader.error()) << c.input;
    EXPECT_EQ(reader.error()->line, c.line) << c.input;
    EXPECT_NE(reader.error()->message.find(c.message), std::string::npos)
        << c.input << " gave " << reader.error()->message;
  }
}

TEST(TagReader, StopsAtTheFirstFault) {
  TagReader reader("0\nA\nbad\nX\nworse\nY\n");
  RawTag tag;
  EXPECT_TRUE(reader.next(tag));
  EXPECT_FALSE(reader.next(tag));
  EXPECT_FALSE(reader.next(tag));
  EXPECT_EQ(reader.error()->line, 3u);
}

TEST(TagReader, ErrorTextNamesTheLine) {
  EXPECT_EQ((DxfError{234, "그룹 코드가 숫자가 아닙니다 (\"abc\")"}.text()),
            "DXF 234행: 그룹 코드가 숫자가 아닙니다 (\"abc\")");
  EXPECT_EQ((DxfError{0, "파일이 비어 있습니다"}.text()), "DXF: 파일이 비어 있습니다");
  // Quoted text is cut after 40 characters and marked with dots, so a very long line cannot swamp
  // the message.
  EXPECT_EQ(quotedFound(std::string(50, 'x')), "(\"" + std::string(40, 'x') + "...\")");
}

// A binary file of the later versions (two-byte group codes), and the tags it holds.
std::string binaryFile() {
  // The length keeps the zero byte that ends the 22-byte signature; without it the literal would
  // stop at the ^Z.
  std::string out("AutoCAD Binary DXF\r\n\x1A\0", 22);
  // The low byte goes first: 1071 is 0x042F and is written 2F 04.
  auto code = [&](int c) {
    out += char(c & 0xFF);
    out += char((c >> 8) & 0xFF);
  };
  // Copies a number as it lies in memory, which is the low-byte-first order of the format on a
  // little-endian host. The size must fit the code: eight bytes for 10 and 160, two for 70, four
  // for 90 and 1071.
  auto bytes = [&](const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); };
  code(0), out += std::string("SECTION") + '\0';
  code(10);
  double x = 0.1;
  bytes(&x, 8);
  code(70);
  std::int16_t flags = -2;
  bytes(&flags, 2);
  code(90);
  std::int32_t count = 100000;
  bytes(&count, 4);
  code(160);
  std::int64_t big = 1LL << 40;
  bytes(&big, 8);
  code(290), out += '\1';
  // A binary chunk has a length byte in front, here 3, since its data may contain the zero byte
  // that ends a string.
  code(310), out += '\3', out += std::string("\x00\xAB\xFF", 3);
  code(999), out += std::string("comment") + '\0';
  code(1071);
  std::int32_t last = -7;
  bytes(&last, 4);
  code(0), out += std::string("EOF") + '\0';
  return out;
}

TEST(TagReader, ReadsBinaryFilesAsTheTextTheyStandFor) {
  const std::string file = binaryFile();
  TagReader reader(file);
  EXPECT_TRUE(reader.isBinary());
  EXPECT_EQ(readAll(reader), (std::vector<Tag>{{0, "SECTION", 1},
                                               {10, "0.1", 3},
                                               {70, "-2", 5},
                                               {90, "100000", 7},
                                               {160, "1099511627776", 9},
                                               {290, "1", 11},
                                               {310, "00ABFF", 13},
                                               {1071, "-7", 17},
                                               {0, "EOF", 19}}));
  EXPECT_FALSE(reader.error());

  // R12: one byte per group code, 255 before a two-byte one.
  std::string r12("AutoCAD Binary DXF\r\n\x1A\0", 22);
  r12 += std::string("\0SECTION\0", 9);
  // The two bytes after the 255 are low byte first: E9 03 is 0x03E9, or 1001. Code 62 fits in one
  // byte, 3E, and its value 7 takes two.
  r12 += std::string("\xFF\xE9\x03", 3) + "ACAD" + '\0';  // 1001
  r12 += std::string("\x3E\x07\x00", 3);                  // 62: 7
  TagReader old(r12);
  EXPECT_EQ(readAll(old), (std::vector<Tag>{{0, "SECTION", 1}, {1001, "ACAD", 3}, {62, "7", 5}}));
  EXPECT_FALSE(old.error());
}

}  // namespace
// A source that hands out its text a few bytes at a time, as a slow file would.
ByteSource trickle(std::string text, std::size_t step) {
  // The place is shared because the lambda cannot change what it captured by value, and so that
  // copies of the function go on from the same place.
  auto pos = std::make_shared<std::size_t>(0);
  return [text = std::move(text), step, pos](char* out, std::size_t capacity) {
    // The smallest of step, capacity and what is left; at the end that is 0, the sign that no more
    // will come.
    std::size_t n = std::min({step, capacity, text.size() - *pos});
    text.copy(out, n, *pos);
    *pos += n;
    return n;
  };
}

TEST(TagReader, StreamedFileGivesTheSameTagsAndFaults) {
  // Longer than the 64 bytes the streamed reader below is given, so a single line has to outlast
  // several fills.
  const std::string longValue(300, 'x');
  const std::vector<std::string> files = {
      "\xEF\xBB\xBF  0\r\nSECTION\r\n  2\r\nHEADER\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n\n\n",
      "  1\n" + longValue + "\n 10\n1.5\n 20\n2.5\n",
      "  0\nSECTION\n abc\nx\n",
      "  0\nSECTION\n  2\n",
      "",
      "AutoCAD Binary DXF\r\n\x1a\0",
      "\n\n  \n  0\nSECTION\n  0\nEOF\n",
      "\xEF\xBB\xBF\n\r\n\n0\nSECTION\n\n0\nEOF\n",
      std::string(200, '\n') + std::string(100, ' ') + "\n0\nEOF\n",
      "0\nSECTION\n" + std::string(150, '\n') + "x\n",
      // A ^Z past the first buffer with a tag after it: the ^Z is the fault.
      std::string(100, '\n') + "\x1A\n" + std::string(100, '\n') + "11\n(\n",
      "0\nSECTION\n" + std::string(100, '\n') + "  \x1A\n0\nEOF\n",
      binaryFile(),
  };
  for (const std::string& file : files) {
    // Steps of one byte split the byte order mark and the CR LF pairs between reads, 7 cuts at
    // shifting places, and 4096 leaves the capacity as the only limit.
    for (std::size_t step : {1u, 7u, 4096u}) {
      TagReader whole(file);
      TagReader streamed(trickle(file, step), 64);
      EXPECT_EQ(readAll(streamed), readAll(whole)) << file << " step " << step;
      EXPECT_EQ(streamed.error().has_value(), whole.error().has_value()) << file;
      if (whole.error()) {
        EXPECT_EQ(streamed.error()->line, whole.error()->line) << file;
      }
      // The line count must agree after the last tag too, also where blank lines were passed over
      // at the end.
      EXPECT_EQ(streamed.nextLine(), whole.nextLine()) << file;
    }
  }
}

// Line ends are found a block of bytes at a time: lines of every length across those blocks,
// whole, streamed and cut into spans, give the tags they hold, and a span ends at the group 0
// however its code is written.
TEST(TagReader, LinesOfEveryLengthGiveTheirTagsWholeStreamedAndInSpans) {
  // The first four spell group 0 in different ways and the other six are other codes, so each run
  // of ten tags starts with four places where a span may end.
  const char* codes[] = {"  0", "0", " 0\r", "  0 ", "10", " 10", "100", "1000", "  8\r", " 70"};
  std::string file;
  std::vector<Tag> expected;
  std::size_t line = 1;
  for (std::size_t i = 0; i < 400; ++i) {
    const std::string code = codes[i % 10];
    // Values under group 0 grow with i up to 150 characters, which moves the line ends across
    // block borders. The others hold i itself, so a lost or doubled tag shows.
    const std::string value = i % 10 < 4 ? "R" + std::string(i % 150, 'v') : std::to_string(i);
    file += code + "\n" + value + (i % 3 ? "\n" : "\r\n");
    // stoi skips the blanks in front and stops at a blank or carriage return, so it gives the
    // plain code of each layout.
    expected.push_back({std::stoi(code), value, line});
    line += 2;
  }
  TagReader whole(file);
  EXPECT_EQ(readAll(whole), expected);
  for (std::size_t step : {1u, 7u, 4096u}) {
    TagReader streamed(trickle(file, step), 64);
    EXPECT_EQ(readAll(streamed), expected) << "step " << step;
  }
  // One byte is less than any tag, so a span has to run on to the next group 0; the larger sizes
  // take several records at once.
  for (std::size_t bytes : {1u, 100u, 1000u}) {
    TagReader reader(file);
    std::vector<Tag> tags;
    for (bool last = false; !last;) {
      const TagReader::Span span = reader.takeTags(bytes, 1 << 20);
      last = span.last;
      // The piece is read by a reader of its own, which needs the span's first line to number its
      // tags as in the whole file.
      TagReader piece(span.text, span.firstLine);
      for (const Tag& tag : readAll(piece))
        tags.push_back(tag);
      // Each span but the last ends before a group 0 (codes 0 to 3 of the list).
      if (!last) {
        // The count of tags so far, modulo ten, is the place in the list of the code that comes
        // next. Below 4 it is a group 0, so the span was cut before a record.
        EXPECT_LT(tags.size() % 10, 4u) << bytes;
      }
    }
    // Adds what the reader still holds after the last span, so the comparison covers the file from
    // start to end, with nothing missing and nothing twice.
    for (const Tag& tag : readAll(reader))
      tags.push_back(tag);
    EXPECT_EQ(tags, expected) << "spans of " << bytes;
  }
}

}  // namespace host::dxf
