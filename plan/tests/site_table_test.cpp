// The site area table: values as written, the column widths by the unit, and the split into
// two tables.
#include "plan/site_table.h"
#include "plan/site_triangles.h"
#include "plan/tests/site_fixture.h"

namespace plantest {
namespace {

using host::geom::Point3d;

// Each case has a trap. 2.675 is held in binary slightly below the half, so plain rounding would
// give 2.67, and 1234.5 is an exact tie that rounding to even would take down to 1234. Precision 0
// still keeps the decimal point, as in "6.".
TEST(SiteTableValues, AreasAreRoundedHalfAwayFromZeroAndWrittenWithTheirPrecision) {
  const struct {
    double value;
    int precision;
    const char* text;
  } cases[] = {{6, 2, "6.00"},
               {6, 0, "6."},
               {2.675, 2, "2.68"},
               {0.005, 2, "0.01"},
               {1234.5, 0, "1235."},
               {14.142135, 2, "14.14"},
               {980.0000001, 3, "980.000"}};
  for (const auto& c : cases)
    EXPECT_EQ(FormatAreaValue(c.value, c.precision), c.text) << c.value;
  // Zero counts as no digits, not one.
  EXPECT_EQ(CountDigits(0), 0);
  EXPECT_EQ(CountDigits(9), 1);
  EXPECT_EQ(CountDigits(1000), 4);
}

class SiteTable : public SiteTest {};

TEST_F(SiteTable, ThePyeongTotalSetsTheWidthsOfTheFormulaAndAreaColumns) {
  // The record holds two lengths and their triangle's area, 50000 x 40000 / 2 = 1e9. It goes
  // straight into the shared list the layout adds up, so no boundary has to be cut.
  siteTriangles.get() = {{50000, 40000, 1e9}};  // 1000 m², 302.5 pyeong
  SiteSettings s;
  const SiteTableLayout metres = ComputeSiteTableLayout(s, {0, 0, 0});
  s.unit = 1;
  const SiteTableLayout pyeong = ComputeSiteTableLayout(s, {0, 0, 0});
  EXPECT_EQ(metres.digits, 4);
  EXPECT_EQ(pyeong.digits, 3);
  EXPECT_DOUBLE_EQ(metres.width1, 1500);
  // Each digit of the total widens the formula column by two characters and the area column by
  // one: four digits give 19 and 9, three give 17 and 8.
  EXPECT_DOUBLE_EQ(metres.width2, 19 * 300.0);
  EXPECT_DOUBLE_EQ(pyeong.width2, 17 * 300.0);
  EXPECT_DOUBLE_EQ(metres.width3, 9 * 300.0);
  EXPECT_DOUBLE_EQ(pyeong.width3, 8 * 300.0);
  EXPECT_DOUBLE_EQ(pyeong.p3.x, 1500 + 17 * 300 + 8 * 300);
}

TEST_F(SiteTable, TwoTablesSplitTheRowsAndPutTheTotalUnderTheLast) {
  // A hexagon and a heptagon: four and five triangles; the table's top at y = 0 - 2.5 h.
  const struct {
    std::vector<Point3d> site;
    double x;
    int totalRow;
  } cases[] = {{{{0, 0, 0},
                 {10000, 0, 0},
                 {15000, 5000, 0},
                 {10000, 10000, 0},
                 {0, 10000, 0},
                 {-5000, 5000, 0}},
                0,
                2},
               {{{100000, 0, 0},
                 {110000, 0, 0},
                 {115000, 5000, 0},
                 {112000, 9000, 0},
                 {105000, 11000, 0},
                 {100000, 10000, 0},
                 {95000, 5000, 0}},
                100000,
                3}};
  // The total counts as a row in the split. Four triangles make five rows, three in the first
  // table and then 4 and the total; five triangles make six rows, split three and three. Hence the
  // total is in row 2, then row 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.totalRow);
    sitePline(c.site);
    // The first point lies on the boundary's bottom edge and selects it, and the empty line ends
    // the selection. The next point is the table's base point.
    site("#click 524\n#click 532\n",
         std::to_string(c.x + 5000) + ",0\n\n" + std::to_string(c.x) + ",-50000\n\n");
    // No expected row lies at 0 or 1, so a text that is not found fails its check.
    double totalY = 0, totalX = 0, fifthY = 1, fourthY = 0;
    for (const Drawn& t : drawn("TEXT")) {
      // The first case's texts are still in the drawing during the second case, whose site lies
      // 100000 further right. This skips them.
      if (t.points[0].x < c.x - 10000) continue;
      if (t.text == "합계") totalX = t.points[0].x, totalY = t.points[0].y;
      // The height limit keeps to the table, as a "4" within the site itself would have a y of 0
      // or more.
      if (t.text == "4" && t.points[0].y < -50000) fourthY = t.points[0].y;
      if (t.text == "5" && t.points[0].y < -50000) fifthY = t.points[0].y;
    }
    // Row k's middle: 2.5 h + 3 h + 0.25 h + (k - 1) 3 h + 1.5 h below the base point.
    EXPECT_NEAR(totalY, -50000 - 750 - 975 - (c.totalRow - 1) * 900 - 450, 1e-6);
    EXPECT_NEAR(fourthY, -50000 - 750 - 975 - 450, 1e-6);
    if (c.totalRow == 3) {
      EXPECT_NEAR(fifthY, -50000 - 750 - 975 - 900 - 450, 1e-6);
    }
    EXPECT_GT(totalX, c.x + 1500 + 11 * 300 + 8 * 300);  // in the second table
  }
}

}  // namespace
}  // namespace plantest
