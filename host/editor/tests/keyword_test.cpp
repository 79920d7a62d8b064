// Keyword lists: short forms marked by capitals, global names after "_", first match.
#include "host/editor/keyword_match.h"

#include <gtest/gtest.h>

namespace host::editor {
namespace {

struct MatchCase {
  const char* list;
  const char* typed;
  const char* expected;  // nullptr: no match
};

class KeywordMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(KeywordMatchTest, Matches) {
  const MatchCase& c = GetParam();
  std::optional<std::string> got = KeywordList(c.list).match(c.typed);
  if (c.expected) {
    ASSERT_TRUE(got.has_value()) << c.list << " / " << c.typed;
    EXPECT_EQ(*got, c.expected) << c.list << " / " << c.typed;
  } else {
    EXPECT_FALSE(got.has_value()) << c.list << " / " << c.typed << " -> " << got.value_or("");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeywordMatchTest,
    ::testing::Values(
        // Capitals are the short form; any beginning that covers them, or the whole word.
        MatchCase{"eXit", "x", "eXit"}, MatchCase{"eXit", "X", "eXit"},
        MatchCase{"eXit", "ex", "eXit"}, MatchCase{"eXit", "exi", "eXit"},
        MatchCase{"eXit", "EXIT", "eXit"}, MatchCase{"eXit", "e", nullptr},
        MatchCase{"eXit", "exits", nullptr}, MatchCase{"eXit", "xi", nullptr},
        MatchCase{"LType", "lt", "LType"}, MatchCase{"LType", "lty", "LType"},
        MatchCase{"LType", "l", nullptr},
        // Without capitals, or all capitals, only the whole word.
        MatchCase{"undo", "u", nullptr}, MatchCase{"undo", "UNDO", "undo"},
        MatchCase{"YES", "y", nullptr}, MatchCase{"YES", "yes", "YES"},
        // Several words: the first the answer names; a whole word beats an earlier short form.
        MatchCase{"Yes No", "n", "No"}, MatchCase{"Yes No", "", nullptr},
        MatchCase{"Line LType", "l", "Line"}, MatchCase{"Line LType", "lt", "LType"},
        MatchCase{"LAyer LAbel", "la", "LAyer"}, MatchCase{"Lineweight Line", "line", "Line"},
        MatchCase{"Lineweight Line", "lin", "Lineweight"},
        // Global names: returned for local matches, and matched alone after "_".
        MatchCase{"Ja Nein _Yes No", "j", "Yes"}, MatchCase{"Ja Nein _Yes No", "nein", "No"},
        MatchCase{"Ja Nein _Yes No", "_Yes", "Yes"}, MatchCase{"Ja Nein _Yes No", "_y", "Yes"},
        MatchCase{"Ja Nein _Yes No", "_Ja", nullptr}, MatchCase{"Ja Nein _Yes No", "no", "No"},
        MatchCase{"Yes No _Y N", "yes", "Y"}, MatchCase{"Yes No _Y N", "_N", "N"},
        // Blanks between words may repeat.
        MatchCase{"  Open   Close ", "c", "Close"}, MatchCase{"Ja Nein _ Yes No", "j", "Yes"}));

TEST(KeywordListTest, PairsLocalWithGlobalNamesInOrder) {
  KeywordList list("Width Height Extra _W H");
  EXPECT_EQ(KeywordList("Width Height _ W H").words()[1].global, "H");
  ASSERT_EQ(list.words().size(), 3u);
  EXPECT_EQ(list.words()[0].global, "W");
  EXPECT_EQ(list.words()[1].global, "H");
  // A local word without a global name stands for itself.
  EXPECT_EQ(list.words()[2].global, "Extra");
  EXPECT_TRUE(KeywordList("").empty());
}

}  // namespace
}  // namespace host::editor
