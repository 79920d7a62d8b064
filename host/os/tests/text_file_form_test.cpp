// A list or data file rewritten for one edit went from UTF-8 with a mark to code page 949 with LF
// line ends, turned a stray byte into '?', and wrote a character code page 949 lacks as '?':
// a rewrite keeps the file's form and every line it did not change, and says what it refuses.
#include "host/os/text_file_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/os/codepage.h"

namespace host::os {
namespace {

std::string cp949(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(utf8ToCp949(utf8, out)) << utf8;
  return out;
}

TEST(TextFileForm, ARewriteChangesTheEditedLinesAlone) {
  const struct Case {
    const char* what;
    std::string was;
    std::string text;      // what the writer hands over: the file as read, one line edited
    std::string expected;  // the bytes written
  } cases[] = {
      {"UTF-8 with a mark and CR LF", "\xEF\xBB\xBF주방\r\n거실\r\n", "주방\n침실\n",
       "\xEF\xBB\xBF주방\r\n침실\r\n"},
      {"UTF-8 keeps a character code page 949 lacks", "주방\n거실\n", "주방\n외벽–⌀1\n",
       "주방\n외벽–⌀1\n"},
      {"UTF-8, a stray byte in a line left as it was", "ansi31\xFF\n거실\n", "ansi31\uFFFD\n침실\n",
       "ansi31\xFF\n침실\n"},
      {"code page 949 with CR LF, a stray byte kept", cp949("주방\r\n") + "ansi31\xFF\r\n",
       "주방\nansi31\uFFFD\n새 줄\n", cp949("주방\r\n") + "ansi31\xFF\r\n" + cp949("새 줄\r\n")},
      {"code page 949, lines moved keep their bytes", "a\x80\n" + cp949("거실\n"),
       "거실\na\uFFFD\n", cp949("거실\n") + "a\x80\n"},
      {"a new file is code page 949 with the text's line ends", "", "주방\r\n거실",
       cp949("주방\r\n거실")},
      {"no line end at the end stays so", "a\r\nb", "a\nc", "a\r\nc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out;
    std::vector<char32_t> unheld;
    ASSERT_TRUE(encodeLikeFile(c.was, c.text, out, &unheld));
    EXPECT_EQ(out, c.expected);
    EXPECT_TRUE(unheld.empty());
  }
}

// A file written from another (a "save as") was code page 949 whatever the other was.
TEST(TextFileForm, ANewFileTakesTheFormItIsGivenAndAnOldOneKeepsItsOwn) {
  const TextFileForm utf8Marked{TextFileCoding::kUtf8, true, "\r\n"};
  std::string out;
  ASSERT_TRUE(encodeLikeFile("", "주방\ntext é 丂\n", out, nullptr, utf8Marked));
  EXPECT_EQ(out, "\xEF\xBB\xBF주방\r\ntext é 丂\r\n");
  ASSERT_TRUE(encodeLikeFile("", "주방\n", out, nullptr, {TextFileCoding::kUtf8, false, ""}));
  EXPECT_EQ(out, "주방\n");
  ASSERT_TRUE(encodeLikeFile(cp949("거실\n"), "주방\n", out, nullptr, utf8Marked));
  EXPECT_EQ(out, cp949("주방\n"));
}

TEST(TextFileForm, CodePage949RefusesWhatItCannotHoldAndNamesIt) {
  std::string out = "x";
  std::vector<char32_t> unheld;
  EXPECT_FALSE(encodeLikeFile(cp949("주방\n"), "외벽–⌀1\n", out, &unheld));
  EXPECT_EQ(out, "");
  EXPECT_EQ(unheld, (std::vector<char32_t>{U'–', U'⌀'}));
  // A mark the writer did not read away is not written twice.
  ASSERT_TRUE(
      encodeLikeFile("\xEF\xBB\xBF"
                     "a\n",
                     "\xEF\xBB\xBF"
                     "b\n",
                     out));
  EXPECT_EQ(out,
            "\xEF\xBB\xBF"
            "b\n");
}

}  // namespace
}  // namespace host::os
