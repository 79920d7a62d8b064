// Code page 949 <-> UTF-8 conversion: Korean text, characters cp949 cannot hold, bad input.
#include "host/os/codepage.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace host::os {
namespace {

struct KoreanCase {
  std::string utf8;
  std::string cp949;
};

TEST(Codepage, KoreanTextRoundTripsWithKnownBytes) {
  const std::vector<KoreanCase> cases = {
      {"평면도", "\xC6\xF2\xB8\xE9\xB5\xB5"},
      {"벽체 마감", "\xBA\xAE\xC3\xBC \xB8\xB6\xB0\xA8"},
      {"똠", "\x8C\x63"},  // only in the extended (UHC) part, not in EUC-KR
      {"A동 1층-평면도.dxf", "A\xB5\xBF 1\xC3\xFE-\xC6\xF2\xB8\xE9\xB5\xB5.dxf"},
      {"plain ascii", "plain ascii"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string cp949, utf8;
    std::vector<char32_t> unconvertible;
    EXPECT_TRUE(utf8ToCp949(c.utf8, cp949, &unconvertible)) << c.utf8;
    EXPECT_EQ(cp949, c.cp949) << c.utf8;
    EXPECT_TRUE(unconvertible.empty());
    EXPECT_TRUE(cp949ToUtf8(cp949, utf8)) << c.utf8;
    EXPECT_EQ(utf8, c.utf8);
  }
}

TEST(Codepage, ConversionReplacesPreviousContents) {
  std::string out = "old";
  cp949ToUtf8("\xB0\xA1", out);
  EXPECT_EQ(out, "가");
  utf8ToCp949("x", out);
  EXPECT_EQ(out, "x");
}

TEST(Codepage, CharactersCp949CannotHoldAreReportedNotDropped) {
  std::string out;
  std::vector<char32_t> unconvertible;
  EXPECT_FALSE(utf8ToCp949("벽😀체丟", out, &unconvertible));
  EXPECT_EQ(out, "\xBA\xAE?\xC3\xBC?");
  EXPECT_EQ(unconvertible, (std::vector<char32_t>{0x1F600, 0x4E1F}));

  std::string escaped;
  EXPECT_FALSE(utf8ToCp949("a😀b", escaped, [](char32_t c, std::string& o) {
    o += "<" + std::to_string(std::uint32_t(c)) + ">";
  }));
  EXPECT_EQ(escaped, "a<128512>b");
}

TEST(Codepage, MalformedUtf8IsReportedAsReplacementCharacter) {
  std::string out;
  std::vector<char32_t> unconvertible;
  EXPECT_FALSE(utf8ToCp949("\xEA\xB0 \xFF", out, &unconvertible));
  EXPECT_EQ(unconvertible, (std::vector<char32_t>{0xFFFD, 0xFFFD}));
  EXPECT_EQ(out, "? ?");
}

TEST(Codepage, BytesThatAreNotCp949BecomeReplacementCharacters) {
  std::string out;
  EXPECT_FALSE(
      cp949ToUtf8("a\xFF"
                  "b",
                  out));
  EXPECT_EQ(out,
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_FALSE(cp949ToUtf8("\xB0\xA1\xB0", out));  // lead byte cut off at the end
  EXPECT_EQ(out, "가\xEF\xBF\xBD");
  // A lone lead byte, alone or after a bad pair: a stand-in, never a read past the end.
  for (const char* bad : {"\xE8", "\xA2\xE8", "x\xE8"}) {
    EXPECT_FALSE(cp949ToUtf8(bad, out)) << bad;
    EXPECT_NE(out.find("\xEF\xBF\xBD"), std::string::npos) << bad;
  }
}

TEST(Codepage, LongTextGrowsTheOutput) {
  std::string utf8;
  for (int i = 0; i < 5000; ++i)
    utf8 += "평면도 ";
  std::string cp949, back;
  ASSERT_TRUE(utf8ToCp949(utf8, cp949));
  EXPECT_EQ(cp949.size(), 5000u * 7);
  ASSERT_TRUE(cp949ToUtf8(cp949, back));
  EXPECT_EQ(back, utf8);
}

TEST(Codepage, OtherCodePagesByIconvName) {
  std::string out;
  EXPECT_TRUE(codePageToUtf8("CP932", "\x83\x41", out));
  EXPECT_EQ(out, "ア");
  EXPECT_FALSE(codePageToUtf8("NO-SUCH-CODE-PAGE", "\x83\x41", out));
}

TEST(Codepage, ThreadsConvertIndependently) {
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &failures] {
      for (int i = 0; i < 500; ++i) {
        std::string cp949, utf8;
        std::string text = "평면도 " + std::to_string(t * 1000 + i) + " 벽체";
        if (!utf8ToCp949(text, cp949) || !cp949ToUtf8(cp949, utf8) || utf8 != text) ++failures[t];
      }
    });
  }
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}

// A unit list saved by a UTF-8 editor lost its names for good when read as code page 949, and
// one in every eight Korean words in UTF-8 (거실, 침실, 벽체) is valid code page 949 as well.
TEST(Codepage, TextFilesAreReadInTheirCoding) {
  struct Case {
    std::string bytes;
    TextFileCoding coding;
    std::string text;
  } cases[] = {
      {"\xEF\xBB\xBFWALL\n", TextFileCoding::kUtf8, "WALL\n"},
      {"\xEF\xBB\xBF\xEC\x95\x88\xFF", TextFileCoding::kUtf8, "안\uFFFD"},
      {"WALL, 100\n", TextFileCoding::kCp949, "WALL, 100\n"},
      {"\xCF\x86 20\n", TextFileCoding::kUtf8, "φ 20\n"},  // not code page 949
      // Valid both ways without Hangul as UTF-8: code page 949, saved back as it was.
      {"H-200\xC3\x97 100\n", TextFileCoding::kCp949, "H-200횞 100\n"},
      {"\xC3\xA1", TextFileCoding::kCp949, "찼"},
      {"\x80x", TextFileCoding::kCp949, "\uFFFDx"},
      {"", TextFileCoding::kCp949, ""},
  };
  for (const Case& c : cases) {
    std::string text = "stale";
    EXPECT_EQ(textFileToUtf8(c.bytes, text), c.coding) << c.text;
    EXPECT_EQ(text, c.text);
    std::string back;
    if (c.coding == TextFileCoding::kCp949 && utf8ToCp949(text, back)) {
      EXPECT_EQ(back, c.bytes);
    }
  }
}

// Korean words saved either way come back right: words whose UTF-8 bytes are valid code page
// 949 (the first five) and words whose code page 949 bytes are valid UTF-8 (the last four).
TEST(Codepage, KoreanWordsComeBackRightInEitherCoding) {
  for (const char* word : {"거실", "침실", "벽체", "콘크리트", "창문", "안방", "창호", "첫째", "철",
                           "창호 철골\t1\n침실 3", "평면도"}) {
    std::string cp949, text;
    ASSERT_TRUE(utf8ToCp949(word, cp949)) << word;
    for (const std::string& row : {std::string(word), std::string(word) + "\t120, 15\n"}) {
      EXPECT_EQ(textFileToUtf8(row, text), TextFileCoding::kUtf8) << row;
      EXPECT_EQ(text, row);
      utf8ToCp949(row, cp949);
      EXPECT_EQ(textFileToUtf8(cp949, text), TextFileCoding::kCp949) << row;
      EXPECT_EQ(text, row);
    }
  }
}

// One stray byte, or a character cut off by a copy, turned every Korean line of a UTF-8 file
// into code page 949 mojibake ("二쇰갑" for 주방): the file is taken in the coding most of its
// lines are in, and the bad line alone is read otherwise and named.
TEST(Codepage, OneBadByteSpoilsItsOwnLineOnly) {
  struct Case {
    const char* what;
    std::string bytes;
    TextFileCoding coding;
    std::string text;
    std::vector<std::string> bad;  // "line:column:other coding or replaced"
  } cases[] = {
      {"UTF-8 with a stray byte",
       "주방\n거실\xFF\n침실\n",
       TextFileCoding::kUtf8,
       "주방\n거실\uFFFD\n침실\n",
       {"2:7:replaced"}},
      {"UTF-8 with a character cut off at the end",
       "TEXT 주방\r\nTEXT 거\xEC\x8B",
       TextFileCoding::kUtf8,
       "TEXT 주방\r\nTEXT 거\uFFFD",
       {"2:9:replaced"}},
      {"UTF-8 with a line of code page 949",
       "주방\n\xB1\xBC\n침실\n",
       TextFileCoding::kUtf8,
       "주방\n굴\n침실\n",
       {"2:1:other"}},
      {"code page 949 with a stray byte",
       "\xC1\xD6\xB9\xE6\n\x80x\n",
       TextFileCoding::kCp949,
       "주방\n\uFFFDx\n",
       {"2:1:replaced"}},
      {"code page 949 with a line of UTF-8",
       "\xC1\xD6\xB9\xE6\n\xB0\xC5\xBD\xC7\n안방\n",
       TextFileCoding::kCp949,
       "주방\n거실\n안방\n",
       {"3:1:other"}},
      {"sound UTF-8", "주방\n", TextFileCoding::kUtf8, "주방\n", {}},
      {"sound code page 949", "\xC1\xD6\xB9\xE6\n", TextFileCoding::kCp949, "주방\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text;
    std::vector<BadLine> bad;
    EXPECT_EQ(utf8OrCp949ToUtf8(c.bytes, text, &bad), c.coding);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(utf8OrCp949ToUtf8(c.bytes), c.text);
    std::vector<std::string> named;
    for (const BadLine& line : bad)
      named.push_back(std::to_string(line.number) + ":" + std::to_string(line.column) + ":" +
                      (line.otherCoding ? "other" : "replaced"));
    EXPECT_EQ(named, c.bad);
    EXPECT_EQ(textFileCoding(c.bytes), c.coding);
    EXPECT_EQ(textFileToUtf8(c.bytes, text), c.coding);
    EXPECT_EQ(text, c.text);
  }
  BadLine stray{2, false, 7, 0xFF};
  EXPECT_EQ(badLineMessage("TLE.DAT", TextFileCoding::kUtf8, stray),
            "TLE.DAT:2: 7번째 바이트 0xFF이(가) UTF-8이 아니어서 그 자리를 \uFFFD로 읽었습니다.");
  BadLine added{3, true, 1, 0xC3};
  EXPECT_EQ(badLineMessage("", TextFileCoding::kCp949, added),
            "3번째 줄: 1번째 바이트 0xC3이(가) 코드 페이지 949가 아니어서 이 줄은 UTF-8로 "
            "읽었습니다.");
}

TEST(Codepage, EveryHangulSyllableOfCodePage949ComesBackRightInEitherCoding) {
  for (int lead = 0xB0; lead <= 0xC8; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const std::string cp949{char(lead), char(trail), '\n'};
      std::string utf8, text;
      ASSERT_TRUE(cp949ToUtf8(cp949, utf8));
      EXPECT_EQ(textFileToUtf8(cp949, text), TextFileCoding::kCp949) << utf8;
      EXPECT_EQ(text, utf8);
      EXPECT_EQ(textFileToUtf8(utf8, text), TextFileCoding::kUtf8) << utf8;
      EXPECT_EQ(text, utf8);
    }
}

TEST(Utf8, ValidityTable) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"abc", true},
      {"평면도", true},
      {"\xF0\x9F\x98\x80", true},   // U+1F600
      {"\xC0\xAF", false},          // overlong '/'
      {"\xE0\x80\xAF", false},      // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xEA\xB0", false},          // cut off
      {"\xF0\x9F\x98x", false},     // cut off before another character
      {"\xEF\xBF\xBD", true},       // U+FFFD itself
      {"\x80", false},              // stray continuation
      {"a\xFF", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isValidUtf8(c.text), c.valid) << c.text;
}

TEST(Utf8, EncodeAndDecodeCodePoints) {
  for (char32_t c : {char32_t(0x41), char32_t(0xE9), char32_t(0xAC00), char32_t(0x1F600)}) {
    std::string s;
    appendUtf8(c, s);
    char32_t back;
    EXPECT_EQ(decodeUtf8(s, back), s.size());
    EXPECT_EQ(back, c);
  }
  std::string s;
  appendUtf8(0xD800, s);
  EXPECT_EQ(s, "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace host::os
