// Raw code page 949 bytes held in UTF-8: valid pairs read as characters, the rest as held
// bytes, and every byte comes back.
#include "host/os/raw_bytes.h"

#include <gtest/gtest.h>

#include <string>

#include "host/os/codepage.h"

namespace host::os {
namespace {

TEST(RawBytes, SurviveInUtf8AndComeBackTheSame) {
  struct Case {
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {"\xB0\xA1 A", "가 A"},
      {"\xD9\x31",
       "\xF4\x8F\xBF\x99"
       "1"},                         // no such pair: the lead is held, the trail is '1'
      {"\x88\x61", "\xEB\x8A\x8F"},  // a valid UHC pair reads as its character
      {"x\xFF", "x\xF4\x8F\xBF\xBF"},
      {"\x80", "\xF4\x8F\xBE\x80"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    const std::string text = cp949ToUtf8Raw(c.bytes);
    EXPECT_EQ(text, c.utf8);
    std::string back;
    for (std::size_t i = 0; i < text.size();) {
      char32_t ch;
      i += decodeUtf8(std::string_view(text).substr(i), ch);
      ASSERT_TRUE(appendCp949Raw(ch, back));
    }
    EXPECT_EQ(back, c.bytes);
  }
  std::string out = "a";
  EXPECT_FALSE(appendCp949Raw(U'\U0001F600', out));
  EXPECT_FALSE(appendCp949Raw(0xFFFD, out));
  EXPECT_EQ(out, "a");
}

// A held byte reached lists and drawings as a private-use character (a DXF file wrote it as a
// surrogate pair) and messages as a character a terminal shows as nothing: a UTF-8 line keeps its
// bytes as a code page 949 one does, and what a person sees is one mark a bad sequence, or the
// byte written out.
TEST(RawBytes, AUtf8LineKeepsItsBytesAndShowsEachBadSequenceOnce) {
  const struct Case {
    std::string bytes;  // a UTF-8 line
    std::string shown, written;
  } cases[] = {
      {"거실\xFF", "거실\uFFFD", "거실\\xFF"},
      {"거\xEC\x8B", "거\uFFFD", "거\\xEC\\x8B"},                    // a character cut off
      {"\xEC\x8B\xEC\x8B", "\uFFFD\uFFFD", "\\xEC\\x8B\\xEC\\x8B"},  // two cut off
      {"0.9\xFF\xFE"
       "00",
       "0.9\uFFFD\uFFFD"
       "00",
       "0.9\\xFF\\xFE"
       "00"},
      {"a\xEF\xBF\xBD"
       "b",
       "a\uFFFDb", "a\uFFFDb"},  // a mark that was written stays one
      {"주방", "주방", "주방"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    const std::string held = utf8ToUtf8Raw(c.bytes);
    EXPECT_EQ(utf8RawToBytes(held), c.bytes);
    EXPECT_EQ(holdsRawBytes(held), c.shown != c.bytes);
    EXPECT_EQ(withHeldBytesShown(held), c.shown);
    EXPECT_EQ(withHeldBytesWritten(held), c.written);
  }
  EXPECT_EQ(withHeldBytesShown(cp949ToUtf8Raw("\xB0\xC5\x80")), "거\uFFFD");
}

}  // namespace
}  // namespace host::os
