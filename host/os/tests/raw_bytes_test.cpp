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

}  // namespace
}  // namespace host::os
