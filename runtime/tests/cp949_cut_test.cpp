// Texts cut to a limit in code page 949 bytes: Korean syllables count two and stay whole.
#include <gtest/gtest.h>

#include "runtime/cp949_cut.h"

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
    EXPECT_EQ(qv::cutToCp949Bytes(c.text, c.limit), c.kept);
  }
  EXPECT_EQ(qv::cp949Length("지하1층"), 7u);
  EXPECT_EQ(qv::cp949Length("A B"), 3u);
}

}  // namespace
