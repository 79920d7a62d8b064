// Where the placement modes put their symbols: the spacing and count steps of the two-point
// mode in each alignment, the window grid, the array grid, and the settings each step leaves.
#include <gtest/gtest.h>

#include <vector>

#include "lighting/symbol_insertion.h"

namespace {

using qv::lumark::InsertionSettings;
using qv::lumark::Point3d;

std::vector<double> xs(const std::vector<Point3d>& points) {
  std::vector<double> out;
  for (const Point3d& p : points)
    out.push_back(p.x);
  return out;
}

// ASSERT_EQ leaves only this helper, not the test that called it; it keeps the loop from reading
// past the end of want.
void expectNear(const std::vector<double>& got, const std::vector<double>& want, const char* name) {
  ASSERT_EQ(got.size(), want.size()) << name;
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-9) << name << " " << i;
}

TEST(SymbolLayout, TwoPointsBySpacingOrCount) {
  // Centre alignment (1) fits whole gaps and halves the rest: 250 by 100 gives 2 gaps, 3 symbols
  // and 50 over, so 25 at each end. With 80 no gap fits, and one symbol stands in the middle at
  // 40. By count the gap is the distance over count plus one, 400 / 4 = 100, also with alignment
  // 0.
  struct Case {
    const char* name;
    int alignment;
    double distance;
    bool byCount;
    double spacing;
    int count;
    std::vector<double> at;
    double margin;  // after the step
  } cases[] = {
      {"250 spacing 100 centre", 1, 250, false, 100, 1, {25, 125, 225}, 25},
      {"300 spacing 100 centre", 1, 300, false, 100, 1, {0, 100, 200, 300}, 0},
      {"spacing past the distance", 1, 80, false, 100, 1, {40}, 40},
      {"250 spacing 100 none", 0, 250, false, 100, 1, {0, 100, 200}, 100},
      {"250 spacing 100 margin 10", 2, 250, false, 100, 1, {10, 110, 210}, 10},
      {"400 count 3 centre", 1, 400, true, 0, 3, {100, 200, 300}, 100},
      {"400 count 3 none", 0, 400, true, 0, 3, {0, 100, 200}, 100},
  };
  for (const Case& c : cases) {
    InsertionSettings s;
    s.alignment = c.alignment;
    // The preset 100 differs from the 25, 0 and 40 that the centred spacing rows end with, so
    // those rows show that the step writes the margin back.
    s.lineMargin = c.alignment == 2 ? 10 : 100;
    s.lineSpacing = c.spacing;
    s.lineCount = c.count;
    const Point3d a{1000, 500, 0}, b{1000 + c.distance, 500, 0};
    auto points = c.byCount ? qv::lumark::lineByCount(s, a, b) : qv::lumark::lineBySpacing(s, a, b);
    std::vector<double> at;
    for (const Point3d& p : points) {
      EXPECT_DOUBLE_EQ(p.y, 500) << c.name;
      at.push_back(p.x - 1000);
    }
    expectNear(at, c.at, c.name);
    EXPECT_NEAR(s.lineMargin, c.margin, 1e-9) << c.name;
    // The spacing rows start with a count of 1, so the step has to store the number it placed, 3
    // for 250 by 100.
    EXPECT_EQ(s.lineCount, int(c.at.size())) << c.name;
  }
}

TEST(SymbolLayout, TwoPointsFollowTheirDirection) {
  InsertionSettings s;
  // The unit direction is (-0.6, -0.8), so the margin of 25 gives (-15, -20) and the third symbol,
  // at 225, has x -135.
  auto points = qv::lumark::lineBySpacing(s, {0, 0, 0}, {-150, -200, 0});  // 250 long
  ASSERT_EQ(points.size(), 3u);
  EXPECT_NEAR(points[0].x, -15, 1e-9);
  EXPECT_NEAR(points[0].y, -20, 1e-9);
  EXPECT_NEAR(points[2].x, -135, 1e-9);
}

TEST(SymbolLayout, WindowBySpacingCentresRowsAndColumns) {
  InsertionSettings s;
  s.horizontalSpacing = s.verticalSpacing = 300;
  // Corners picked from the top right: rows run toward the second corner's x, columns toward
  // its y.
  auto points = qv::lumark::windowBySpacing(s, {1000, 500, 0}, {0, 0, 0});
  // Across, 1000 holds 3 gaps of 300 and leaves 100, so 50 a side; down, 500 holds 1 gap and
  // leaves 200, so 100 a side.
  EXPECT_NEAR(s.horizontalMargin, 50, 1e-9);
  EXPECT_NEAR(s.verticalMargin, 100, 1e-9);
  EXPECT_EQ(s.horizontalCount, 4);
  EXPECT_EQ(s.verticalCount, 2);
  ASSERT_EQ(points.size(), 8u);
  // Points come row by row, so index 4 begins the second row.
  expectNear(xs({points.begin(), points.begin() + 4}), {950, 650, 350, 50}, "first row");
  EXPECT_NEAR(points[0].y, 400, 1e-9);
  EXPECT_NEAR(points[4].y, 100, 1e-9);
}

TEST(SymbolLayout, WindowByCountAndSpacingsThatPlaceNothing) {
  InsertionSettings s;
  s.horizontalCount = 3;
  s.verticalCount = 1;
  auto points = qv::lumark::windowByCount(s, {0, 0, 0}, {400, 200, 0});
  // Each side is divided by its count plus one: 400 / 4 and 200 / 2.
  EXPECT_NEAR(s.horizontalSpacing, 100, 1e-9);
  EXPECT_NEAR(s.verticalSpacing, 100, 1e-9);
  expectNear(xs(points), {100, 200, 300}, "count");
  EXPECT_NEAR(points[0].y, 100, 1e-9);

  InsertionSettings zero;
  zero.horizontalSpacing = 0;
  EXPECT_TRUE(qv::lumark::windowBySpacing(zero, {0, 0, 0}, {400, 200, 0}).empty());
  EXPECT_EQ(zero.horizontalCount, 1);
  InsertionSettings negative;
  negative.horizontalCount = -2;
  EXPECT_TRUE(qv::lumark::windowByCount(negative, {0, 0, 0}, {400, 200, 0}).empty());
  // A spacing far below the window's size would ask for more symbols than memory holds.
  InsertionSettings tiny;
  // 1e8 over 1e-6 is 1e14 symbols along each side, more than a 32-bit int holds, and 1e28 in the
  // grid.
  tiny.horizontalSpacing = tiny.verticalSpacing = 1e-6;
  EXPECT_TRUE(qv::lumark::windowBySpacing(tiny, {0, 0, 0}, {1e8, 1e8, 0}).empty());
}

TEST(SymbolLayout, ArrayStartsAtTheBaseUnlessMarginsAreSet) {
  InsertionSettings s;  // centre alignment, as after load: no margins in the array
  s.horizontalCount = 2;
  s.verticalCount = 2;
  s.horizontalSpacing = 300;
  s.verticalSpacing = 200;
  auto points = qv::lumark::arrayPoints(s, {1e6, 2e6, 0});
  ASSERT_EQ(points.size(), 4u);
  EXPECT_DOUBLE_EQ(points[0].x, 1e6);
  EXPECT_DOUBLE_EQ(points[0].y, 2e6);
  EXPECT_DOUBLE_EQ(points[1].x, 1e6 + 300);
  EXPECT_DOUBLE_EQ(points[2].y, 2e6 + 200);
  // With alignment 2 the margins shift the first symbol from the base, by 10 in x and 20 in y.
  s.alignment = 2;
  s.horizontalMargin = 10;
  s.verticalMargin = 20;
  points = qv::lumark::arrayPoints(s, {0, 0, 0});
  EXPECT_DOUBLE_EQ(points[0].x, 10);
  EXPECT_DOUBLE_EQ(points[0].y, 20);
}

}  // namespace
