// Grid spacing strings: digits only, "." separating like ","; the totals the dialog shows and
// the spacings a side gets, a repeat count below 1 and a string past a side's 120 spacings
// refused, and a side never filled beyond its table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dimensions/grid_spacing.h"

namespace qv::dim {
namespace {

std::vector<double> spacingsOf(const GridSideTable& side) {
  std::vector<double> out;
  for (int j = 0; j < side.count; ++j)
    out.push_back(side.entries[std::size_t(j)].spacing);
  return out;
}

TEST(GridSpacing, WellFormedStringsGiveTheirTotalsAndSpacings) {
  struct Case {
    const char* text;
    double total;
    std::vector<double> spacings;
  } cases[] = {
      {"1300*2,3600,2300,2000,900", 11400, {1300, 1300, 3600, 2300, 2000, 900}},
      {"300*2 3000 1200*3", 7200, {300, 300, 3000, 1200, 1200, 1200}},
      {"500 * 2", 1000, {500, 500}},
      {"500,*2", 1000, {500, 500}},
      {"12.5", 17, {12, 5}},
      {",,,1000,,,", 1000, {1000}},
      {"1500*2.5", 3005, {1500, 1500, 5}},
      {"1300*1", 1300, {1300}},
      {"", 0, {}},
      {"100*120", 12000, std::vector<double>(120, 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double total = -5;
    SpacingTokenList tokens;
    ASSERT_EQ(ParseGridSpacing(c.text, total, tokens), 1);
    EXPECT_EQ(total, c.total);
    GridSideTable side;
    side.count = 7;
    ExpandGridSpacing(tokens, side);
    EXPECT_EQ(spacingsOf(side), c.spacings);
  }
}

TEST(GridSpacing, MalformedStringsAreRefused) {
  for (const char* text : {"*2", "500*", "500**2", "2*3*4", "500*0", "100*500", "1*121",
                           "100*60,100*61", "5*99999999999999999999", "1e308", "0*5", "5000*2,nan",
                           "1,000", "3000,0", "1000;2000", "1000mm"}) {
    SCOPED_TRACE(text);
    double total = 0;
    SpacingTokenList tokens;
    EXPECT_EQ(ParseGridSpacing(text, total, tokens), 0);
  }
}

TEST(GridSpacing, AListTooLongForTheTableIsCutAtItsCapacity) {
  // Only the dialog's refusal keeps such a list away; the table still holds no more.
  const SpacingTokenList tokens = {{0, 100}, {1, 0}, {0, 500}};
  GridSideTable side;
  ExpandGridSpacing(tokens, side);
  EXPECT_EQ(side.count, kMaxGridSpacings);
}

}  // namespace
}  // namespace qv::dim
