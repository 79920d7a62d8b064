// String values: code page by file header, \U+ and \M+ escapes, caret forms of control
// characters, and writing strings so that they read back unchanged.
#include "host/dxf/tag_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host::dxf {
namespace {

TEST(TagEncoding, EncodingFromFileHeader) {
  struct Case {
    const char* acadVersion;
    const char* codePage;
    Encoding expected;
  };
  const Case cases[] = {
      {"AC1015", "ANSI_949", Encoding::kCp949},
      {"AC1021", "ANSI_949", Encoding::kUtf8},
      {"AC1032", "", Encoding::kUtf8},
      {"AC1018", "ANSI_1252", Encoding::kLatin1},
      {"AC1009", "ansi_1252", Encoding::kLatin1},
      {"", "", Encoding::kCp949},
      {"AC1015", "UTF-8", Encoding::kUtf8},
      {"AC1015", "ANSI_932", Encoding::kCp932},
      {"AC1015", "ANSI_1251 ", Encoding::kCp1251},
      {"AC1009", "ansi_1250", Encoding::kCp1250},
      {"AC1015", "ANSI_936", Encoding::kCp936},
      {"AC1015", "ANSI_950", Encoding::kCp950},
      {"AC1015", "ANSI_874", Encoding::kCp874},
      {"AC1015", "ANSI_1253", Encoding::kCp1253},
      {"AC1015", "ANSI_1361", Encoding::kJohab},
      {"AC1015", "ANSI_12510", Encoding::kCp949},
      {"AC1032", "ANSI_1251", Encoding::kUtf8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodingForFile(c.acadVersion, c.codePage), c.expected)
        << c.acadVersion << " " << c.codePage;
  }
}

TEST(TagEncoding, DecodesCodePagesAndEscapes) {
  struct Case {
    std::string raw;
    Encoding encoding;
    std::string expected;
    bool clean;
  };
  const std::vector<Case> cases = {
      {"plain", Encoding::kCp949, "plain", true},
      {"\xC6\xF2\xB8\xE9\xB5\xB5", Encoding::kCp949, "평면도", true},
      {"\\U+BCBD\\U+CCB4 \\U+B9C8\\U+AC10", Encoding::kCp949, "벽체 마감", true},
      {"A\\U+00e9B", Encoding::kCp949, "AéB", true},
      {"\xC6\xF2\\U+BCBD", Encoding::kCp949, "평벽", true},
      {"\\U+D83D\\U+DE00!", Encoding::kCp949, "😀!", true},
      {"\\U+D83Dx", Encoding::kCp949, "\xEF\xBF\xBDx", false},  // half a surrogate pair
      {"\\U+12", Encoding::kCp949, "\\U+12", true},             // too short: not an escape
      {"\\U+12G4", Encoding::kCp949, "\\U+12G4", true},
      {"\\M+3B0A1\\M+3B0A2", Encoding::kCp949, "가각", true},
      {"\\M+18341", Encoding::kCp949, "ア", true},
      {"\\M+3FFFF", Encoding::kCp949, "\\M+3FFFF", true},  // not a cp949 character: kept
      {"\\M+9B0A1", Encoding::kCp949, "\\M+9B0A1", true},
      {"\\P\\fArial|b0;{\\C1;x}", Encoding::kCp949, "\\P\\fArial|b0;{\\C1;x}", true},
      {"a\xFF", Encoding::kCp949, "a\xEF\xBF\xBD", false},
      {"평면도", Encoding::kUtf8, "평면도", true},
      {"\xC6\xF2\xB8\xE9\xB5\xB5", Encoding::kUtf8, "평면도", true},  // cp949 in a UTF-8 file
      {"\xE9\x80\x9F", Encoding::kLatin1, "é€Ÿ", true},
      {"\xE9\\U+4E1F", Encoding::kLatin1, "é丟", true},
      {"trailing\\", Encoding::kCp949, "trailing\\", true},
      {"\xCF\xEB\xE0\xED", Encoding::kCp1251, "План", true},
      {"\xB3\xB9\x8E", Encoding::kCp1250, "łąŽ", true},
      {"\x95\xBD\x96\xCA", Encoding::kCp932, "平面", true},
      {"\xC6\xBD\xC3\xE6", Encoding::kCp936, "平面", true},
      {"\xA5\xAD\xAD\xB1", Encoding::kCp950, "平面", true},
      {"a\x81", Encoding::kCp932, "a\xEF\xBF\xBD", false},  // half a character
      // Caret forms: ^@ to ^_ are the characters 0 to 31, "^ " a caret; others stay.
      {"a^Jb", Encoding::kCp949, "a\nb", true},
      {"^M^J^I", Encoding::kUtf8, "\r\n\t", true},
      {"2^ 3", Encoding::kLatin1, "2^3", true},
      {"^_^@x", Encoding::kCp949, std::string("\x1F\0x", 3), true},
      {"^a ^? ^", Encoding::kCp949, "^a ^? ^", true},
      {"\\U+005EJ", Encoding::kCp949, "^J", true},  // an escaped caret is a caret
      {"\\U+00e9^J", Encoding::kCp949, "é\n", true},
      {"\x83\x5EJ", Encoding::kCp932, "タJ", true},  // 0x5E inside a character is no caret
  };
  for (const auto& c : cases) {
    std::string out = "stale";
    EXPECT_EQ(decodeTagText(c.raw, c.encoding, out), c.clean) << c.raw;
    EXPECT_EQ(out, c.expected) << c.raw;
  }
}

TEST(TagEncoding, EncodesWhatTheEncodingCannotHoldAsEscapes) {
  struct Case {
    std::string utf8;
    Encoding encoding;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"벽체 마감", Encoding::kCp949, "\xBA\xAE\xC3\xBC \xB8\xB6\xB0\xA8"},
      {"a😀", Encoding::kCp949, "a\\U+D83D\\U+DE00"},
      {"평丟", Encoding::kCp949, "\xC6\xF2\\U+4E1F"},
      {"line1\nline2\r", Encoding::kCp949, "line1^Jline2^M"},
      {"a\tb^c", Encoding::kUtf8, "a^Ib^c"},
      {"タ^", Encoding::kCp932, "\x83\x5E^"},
      // A caret is written "^ " only where a bare one would make a caret form.
      {"^A^^^ ^", Encoding::kUtf8, "^ A^ ^ ^  ^"},
      {"^\x01^\\^@^_", Encoding::kCp949, "^ ^A^ \\^ @^ _"},
      {"^a^`^~^가", Encoding::kCp949, "^a^`^~^\xB0\xA1"},
      {"\\U+0041", Encoding::kCp949, "\\U+005CU+0041"},  // would read as an escape
      {"\\M+3B0A1", Encoding::kCp949, "\\U+005CM+3B0A1"},
      {"\\P\\U+12", Encoding::kCp949, "\\P\\U+12"},
      {"평면도😀", Encoding::kUtf8, "평면도😀"},
      {"é€丟", Encoding::kLatin1, "\xE9\x80\\U+4E1F"},
      {"bad\xFF", Encoding::kCp949, "bad\\U+FFFD"},
      {"План 평", Encoding::kCp1251, "\xCF\xEB\xE0\xED \\U+D3C9"},
      {"平面", Encoding::kCp932, "\x95\xBD\x96\xCA"},
  };
  for (const auto& c : cases) {
    std::string out = ">";
    encodeTagText(c.utf8, c.encoding, out);
    EXPECT_EQ(out, ">" + c.expected) << c.utf8;
  }
}

// Plain text is told from text that needs escapes eight bytes at a time: a byte that needs one,
// at any place of a short or long string, is still found, and its neighbours in value are not.
TEST(TagEncoding, EveryPlaceOfAStringIsLookedAt) {
  const std::pair<char, const char*> special[] = {{'\x01', "^A"}, {'\x1F', "^_"}, {'\n', "^J"}};
  const char plain[] = {' ', '!', '[', ']', '_', '~', '\x7F', '@', 'Z', '0', '^'};
  for (std::size_t length = 1; length <= 20; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      std::string text(length, 'a');
      for (const auto& [c, escaped] : special) {
        text[at] = c;
        std::string out;
        encodeTagText(text, Encoding::kCp949, out);
        EXPECT_EQ(out, text.substr(0, at) + escaped + text.substr(at + 1)) << length << " " << at;
      }
      for (char c : plain) {
        text[at] = c;
        std::string out;
        encodeTagText(text, Encoding::kCp949, out);
        EXPECT_EQ(out, text) << length << " " << at;
      }
      text[at] = '\xEA';  // the first byte of a three-byte character, left unfinished
      std::string out;
      encodeTagText(text, Encoding::kCp949, out);
      EXPECT_EQ(out, text.substr(0, at) + "\\U+FFFD" + text.substr(at + 1)) << length << " " << at;
    }
  }
}

// Reading tells plain text the same way: a caret form, an escape or a byte past ASCII, at any
// place of a short or long string, is still decoded.
TEST(TagEncoding, EveryPlaceOfAStringReadIsLookedAt) {
  const std::pair<const char*, const char*> forms[] = {
      {"^J", "\n"}, {"^ ", "^"}, {"\\U+0041", "A"}, {"\xE9", "é"}, {"~", "~"}};
  for (std::size_t length = 0; length <= 20; ++length) {
    for (std::size_t at = 0; at <= length; ++at) {
      for (const auto& [raw, decoded] : forms) {
        const std::string before(at, 'a'), after(length - at, 'b');
        std::string out = "left over";
        EXPECT_TRUE(decodeTagText(before + raw + after, Encoding::kLatin1, out));
        EXPECT_EQ(out, before + decoded + after) << raw << " " << length << " " << at;
      }
    }
  }
}

TEST(TagEncoding, WrittenStringsReadBackUnchanged) {
  const std::vector<std::string> texts = {
      "",           "벽체 마감",    "평면도 😀 丟 é", "C:\\도면\\U+0041",
      "\\\\U+0041", "\\\n",         "a\r\nb",        "\\M+3B0A1\\",
      "\\U+D83D",   "\\P{\\C1;층}", "€ · ～",        std::string("nul\0in", 6),
      "^J ^ ^^ ^",  "\t\x1F^",      "タ^J",
  };
  for (Encoding encoding : {Encoding::kCp949, Encoding::kUtf8, Encoding::kLatin1, Encoding::kCp1251,
                            Encoding::kCp932, Encoding::kCp950}) {
    for (const auto& text : texts) {
      std::string raw, back;
      encodeTagText(text, encoding, raw);
      EXPECT_EQ(raw.find('\n'), std::string::npos) << text;
      decodeTagText(raw, encoding, back);
      EXPECT_EQ(back, text) << "encoding " << int(encoding) << " raw " << raw;
    }
  }
}

// A thread keeps the strings it converted lately: met again, a string must convert as it did
// the first time, under its own code page and direction, with a failed conversion still said.
TEST(TagEncoding, StringsMetAgainConvertAsTheFirstTime) {
  const std::string raw = "\xC6\xF2\xB8\xE9";  // 평면 in cp949, two other characters in cp936
  for (int round = 0; round < 2; ++round) {
    std::string korean, chinese, bad;
    EXPECT_TRUE(decodeTagText(raw, Encoding::kCp949, korean));
    EXPECT_TRUE(decodeTagText(raw, Encoding::kCp936, chinese));
    EXPECT_EQ(korean, "평면");
    EXPECT_NE(chinese, korean);
    EXPECT_FALSE(decodeTagText("\xFF\xFE", Encoding::kCp949, bad)) << "round " << round;
    std::string inCp949 = ">", inCp932 = ">";
    encodeTagText("평면", Encoding::kCp949, inCp949);
    encodeTagText("평면", Encoding::kCp932, inCp932);
    EXPECT_EQ(inCp949, ">" + raw);
    EXPECT_EQ(inCp932, ">\\U+D3C9\\U+BA74");
  }
}

}  // namespace
}  // namespace host::dxf
