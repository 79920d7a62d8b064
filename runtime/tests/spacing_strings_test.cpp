// Spacing strings must total what they walk under each grammar, refuse malformed terms, and
// never walk more pieces than the caller can hold.
#include <gtest/gtest.h>

#include "runtime/spacing_strings.h"

namespace {

using qv::ExpandSpacingTokens;
using qv::ParseSpacingString;
using qv::SpacingGrammar;
using qv::SpacingTokens;

constexpr SpacingGrammar kDivide{.pointInNumber = true, .mostDigits = 0, .wholeCounts = true};
constexpr SpacingGrammar kDigitsOnly{};

struct Case {
  const char* text;
  int wellFormed;
  double total;
  std::vector<double> pieces;
};

void check(const Case& c, const SpacingGrammar& grammar) {
  SCOPED_TRACE(c.text);
  double total = -7;
  SpacingTokens tokens{{0, 99}};
  ASSERT_EQ(ParseSpacingString(c.text, total, tokens, grammar), c.wellFormed);
  if (!c.wellFormed) return;
  EXPECT_DOUBLE_EQ(total, c.total);
  std::vector<double> pieces;
  ASSERT_TRUE(ExpandSpacingTokens(tokens, 1000, pieces));
  EXPECT_EQ(pieces, c.pieces);
}

TEST(SpacingStrings, PointBelongsToANumberInTheDivideGrammar) {
  const Case cases[] = {
      {"500*4,200,300", 1, 2500, {500, 500, 500, 500, 200, 300}},
      {"1000", 1, 1000, {1000}},
      {"12.5,7.5", 1, 20, {12.5, 7.5}},
      {"", 1, 0, {}},
      {" 500 * 2 ;300", 1, 1300, {500, 500, 300}},
      {"500*1", 1, 500, {500}},
      {"500**4", 0, 0, {}},
      {"*4", 0, 0, {}},
      {"500*", 0, 0, {}},
      {"2*3*4", 0, 0, {}},
      // A count the walk cannot make whole would total apart from the chain drawn.
      {"500*2.5", 0, 0, {}},
      {"500*0", 0, 0, {}},
      {"500*0.5", 0, 0, {}},
  };
  for (const Case& c : cases)
    check(c, kDivide);
}

TEST(SpacingStrings, DigitsOnlyReadsAPointAsASeparator) {
  const Case cases[] = {
      {"1300*2,3600,2300,2000,900", 1, 11400, {1300, 1300, 3600, 2300, 2000, 900}},
      {"300*2 3000 1200*3", 1, 7200, {300, 300, 3000, 1200, 1200, 1200}},
      {"12.5", 1, 17, {12, 5}},
      {"1500*2.5", 1, 3005, {1500, 1500, 5}},
      {",,,1000,,,", 1, 1000, {1000}},
      {"1,000", 1, 1, {1, 0}},
      {"500,*2", 1, 1000, {500, 500}},
      // Without the whole-count switch a count of none totals nothing and walks the number once.
      {"500*0", 1, 0, {500}},
      {"*2", 0, 0, {}},
      {"500*", 0, 0, {}},
      {"500**2", 0, 0, {}},
  };
  for (const Case& c : cases)
    check(c, kDigitsOnly);
}

TEST(SpacingStrings, ALongNumberIsRefusedWholeAndTheTokensReadAreKept) {
  const SpacingGrammar grammar{.pointInNumber = false, .mostDigits = 3, .wholeCounts = true};
  double total = 0;
  SpacingTokens tokens;
  EXPECT_EQ(ParseSpacingString("100,1000,5", total, tokens, grammar), 0);
  EXPECT_EQ(tokens.size(), 3u);
  EXPECT_EQ(ParseSpacingString("100,999*2", total, tokens, grammar), 1);
  EXPECT_DOUBLE_EQ(total, 2098);
  EXPECT_EQ(tokens[2].kind, 1);
}

TEST(SpacingStrings, ExpansionStopsAtTheCallersCapacity) {
  double total = 0;
  SpacingTokens tokens;
  ASSERT_EQ(ParseSpacingString("100*500", total, tokens), 1);
  std::vector<double> pieces;
  EXPECT_FALSE(ExpandSpacingTokens(tokens, 120, pieces));
  EXPECT_EQ(pieces.size(), 120u);
  ASSERT_EQ(ParseSpacingString("1*99999999999999999999", total, tokens), 1);
  EXPECT_FALSE(ExpandSpacingTokens(tokens, 10, pieces));
  ASSERT_EQ(ParseSpacingString("100*120", total, tokens), 1);
  EXPECT_TRUE(ExpandSpacingTokens(tokens, 120, pieces));
}

}  // namespace
