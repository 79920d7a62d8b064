// Texts cut to a limit in code page 949 bytes: Korean syllables count two and stay whole.
#include "host/os/codepage_length.h"

#include <gtest/gtest.h>

namespace host::os {
namespace {

TEST(Cp949Cut, CutsBetweenCharactersAtTheCodePageLength) {
  const struct {
    const char* text;
    std::size_t limit;
    const char* kept;
  } cases[] = {
      {"A B", 5, "A B"},
      {"지하", 5, "지하"},
      {"지하1층", 5, "지하1"},
      {"지하1층", 6, "지하1"},
      {"지하1층", 7, "지하1층"},
      {"슬래브", 7, "슬래브"},
      {"슬래브", 5, "슬래"},
      {"가", 1, ""},
      {"", 3, ""},
      // A character without a code page 949 form counts as the one '?' it is written as.
      {"a\xF0\x9F\x98\x80"
       "b",
       2, "a\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.limit));
    EXPECT_EQ(cutToCp949Bytes(c.text, c.limit), c.kept);
  }
  EXPECT_EQ(cp949Length("지하1층"), 7u);
  EXPECT_EQ(cp949Length("A B"), 3u);
}

// Lines of a code page 949 file read through a buffer: the cut falls between characters.
TEST(Cp949Cut, ALineOfCodePageBytesEndsBetweenCharacters) {
  const struct {
    std::string bytes;
    std::size_t limit;
    std::size_t kept;
  } cases[] = {
      {"abc", 99, 3},
      {"\xC1\xF6\xC7\xCF", 3, 2},   // 지하: the second syllable would be halved
      {"a\xC1\xF6\xC7\xCF", 3, 3},  // a지 then 하 left for the next read
      {"\xC1 \xC1\xF6", 3, 2},      // a lead byte whose trail is no trail stands alone
      {"\xC1\xF6\xC7", 3, 3},       // a lead byte at the end stands alone
      {std::string(98, 'x') + "\xC1\xF6", 99, 98},
      {std::string(98, 'x') + "\xC1\xF6" + std::string(98, 'x'), 99, 98},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes + " " + std::to_string(c.limit));
    EXPECT_EQ(cp949HeadLength(c.bytes, c.limit), c.kept);
  }
}

}  // namespace
}  // namespace host::os
