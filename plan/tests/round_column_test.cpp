// Round columns through the column command: circles, finish mark, hatch chords, the cut of
// walls back to the column circle and the opening of the finish circle where a wall comes in.
#include <algorithm>
#include <cmath>

#include "plan/tests/column_fixture.h"

namespace plantest {
namespace {

using host::geom::Point3d;

// Dialog input that chooses the round type in the nested dialog 132. It has to stand between the
// opening of dialog 129 and its "#close 1".
const std::string kRound = "#click 354\n#dialog 132\n#click 491\n";
// About 282.84, the x at which a wall face at y = ±100 reaches the column circle.
const double kWallEnd = std::sqrt(300.0 * 300 - 100 * 100);          // a wall face meets r 300
// About 157.38 degrees. The point lies exactly on the finish circle, since 300² + 125² = 325².
const double kFinishAngle = std::atan2(125.0, -300.0) * 180 / M_PI;  // (-300, 125) on r 325

class RoundColumn : public ColumnTest, public ::testing::WithParamInterface<double> {
 protected:
  // The offset is set before the base SetUp runs, so whatever that does already sees the placement
  // under test.
  void SetUp() override {
    offset = GetParam();
    ColumnTest::SetUp();
  }
  void place(const std::string& actions = "") {
    run("#dialog 129\n" + kRound + actions + "#close 1\nQvColumnDraw\n" + at(0, 0) + "\n\n");
  }
  // Grows with the placement, because doubles get coarser away from the origin: 1e-6 at 0, 2e-6 at
  // 1e6 and 1.01e-4 at 1e8.
  double tol() const { return 1e-6 + offset * 1e-12; }
  std::vector<Seg> ofLayer(const std::string& layer) {
    std::vector<Seg> out;
    for (const Seg& s : lines())
      if (s.layer == layer) out.push_back(s);
    return out;
  }
};

TEST_P(RoundColumn, DefaultsDrawCirclesAndHatchChords) {
  place();
  // Circles come back in drawing order, so the checks by index also require the column circle to
  // be drawn before the finish circle.
  auto c = circles();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].layer, "WAL");
  EXPECT_NEAR(c[0].radius, 300, 1e-9);
  EXPECT_FALSE(c[0].marked);
  EXPECT_EQ(c[1].layer, "FINISH");
  EXPECT_NEAR(c[1].radius, 325, 1e-9);
  EXPECT_TRUE(c[1].marked);
  EXPECT_LE(c[1].center.distanceTo(pt(0, 0)), tol());
  auto chords = ofLayer(hatch);
  ASSERT_EQ(chords.size(), 3u);
  // About 212.13, the x and y of the point at 45 degrees on the column circle; the first chord is
  // the full diameter through it.
  const double r = 300 / std::sqrt(2.0);
  EXPECT_TRUE(SameLines({chords[0]}, {seg(hatch, r, r, -r, -r)}, tol()));
  for (int i = 1; i < 3; ++i) {
    const Seg& s = chords[std::size_t(i)];
    // Parallel to the diameter, ends on the circle, about 15 from the centre.
    EXPECT_NEAR(std::atan2(s.a.y - s.b.y, s.a.x - s.b.x), M_PI / 4, 1e-9);
    EXPECT_NEAR(s.a.distanceTo(pt(0, 0)), 300, tol());
    // Distance of the centre from the chord: the cross product of its two ends, taken from the
    // centre, over its length. The offset comes off before multiplying, because at 1e8 the
    // products would reach 1e16, where neighbouring doubles are 2 apart.
    const double d =
        std::abs((s.a.x - offset) * (s.b.y - offset) - (s.b.x - offset) * (s.a.y - offset)) /
        s.a.distanceTo(s.b);
    EXPECT_NEAR(d, 15, 0.01);
  }
}

// SameLines gets all lines of the drawing here, so a leftover hatch chord or an uncut piece of
// wall inside the circle would fail it as well.
TEST_P(RoundColumn, WithoutHatchAndFinishLinesAreCutToTheColumnCircle) {
  line("WAL", -1000, 100, 1000, 100);
  line("WAL", -1000, -100, 1000, -100);
  place("#click 338\n#click 334\n");
  EXPECT_EQ(circles().size(), 1u);
  EXPECT_TRUE(
      SameLines(lines(),
                {seg("WAL", -1000, 100, -kWallEnd, 100), seg("WAL", kWallEnd, 100, 1000, 100),
                 seg("WAL", -1000, -100, -kWallEnd, -100), seg("WAL", kWallEnd, -100, 1000, -100)},
                tol()));
}

// The walls end at the column's centre, so the part inside the circle goes and no piece is left on
// the right.
TEST_P(RoundColumn, AWallFromTheLeftOpensTheFinishCircleBetweenItsFinishLines) {
  line("WAL", -1000, 100, 0, 100);
  line("WAL", -1000, -100, 0, -100);
  line("FINISH", -1000, 125, 0, 125);
  line("FINISH", -1000, -125, 0, -125);
  place();
  EXPECT_TRUE(SameLines(
      ofLayer("WAL"),
      {seg("WAL", -1000, 100, -kWallEnd, 100), seg("WAL", -1000, -100, -kWallEnd, -100)}, tol()));
  EXPECT_TRUE(SameLines(
      ofLayer("FINISH"),
      {seg("FINISH", -1000, 125, -300, 125), seg("FINISH", -1000, -125, -300, -125)}, tol()));
  auto finish = arcs();
  ASSERT_EQ(finish.size(), 1u);
  EXPECT_EQ(finish[0].layer, "FINISH");
  // Arcs run counterclockwise, so this one goes from 202.62 through 0 to 157.38 degrees. The gap
  // of about 45.24 degrees faces left, between the finish lines at y = -125 and y = 125.
  EXPECT_NEAR(finish[0].startDeg, 360 - kFinishAngle, 1e-6);
  EXPECT_NEAR(finish[0].endDeg, kFinishAngle, 1e-6);
  ASSERT_EQ(circles().size(), 1u);  // the column circle stays whole
  EXPECT_EQ(circles()[0].layer, "WAL");
}

TEST_P(RoundColumn, AWallThroughOpensTheFinishCircleOnBothSides) {
  line("WAL", -1000, 100, 1000, 100);
  line("WAL", -1000, -100, 1000, -100);
  line("FINISH", -1000, 125, 1000, 125);
  line("FINISH", -1000, -125, 1000, -125);
  place();
  auto finish = arcs();
  ASSERT_EQ(finish.size(), 2u);
  const double right = 180 - kFinishAngle;  // (300, 125)
  std::vector<std::pair<double, double>> spans;
  for (const ArcRead& a : finish)
    spans.push_back({a.startDeg, a.endDeg});
  // Sorted by start angle so that the test does not depend on which arc was drawn first. The upper
  // arc, 22.62 to 157.38, then precedes the lower one, 202.62 to 337.38.
  std::sort(spans.begin(), spans.end());
  EXPECT_NEAR(spans[0].first, right, 1e-6);
  EXPECT_NEAR(spans[0].second, kFinishAngle, 1e-6);
  EXPECT_NEAR(spans[1].first, 360 - kFinishAngle, 1e-6);
  EXPECT_NEAR(spans[1].second, 360 - right, 1e-6);
}

// The same left side as in the one-wall case plus a third finish line at y = 150. The finish
// circle must then stay a whole circle, so two circles and no arc are expected.
TEST_P(RoundColumn, ASideCrossedByThreeFinishLinesIsNotOpened) {
  line("WAL", -1000, 100, 0, 100);
  line("FINISH", -1000, 150, 0, 150);
  line("FINISH", -1000, 125, 0, 125);
  line("FINISH", -1000, -125, 0, -125);
  place();
  EXPECT_TRUE(arcs().empty());
  EXPECT_EQ(circles().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Placements, RoundColumn, ::testing::Values(0.0, 1e6, 1e8));

class RoundColumnSteel : public ColumnTest {};

TEST_F(RoundColumnSteel, TheSectionIsCentredOnTheCircleWhateverBHolds) {
  run("#dialog 129\n#set 357 200\n#click 354\n#dialog 132\n#click 492\n#close 1\n"
      "QvColumnDraw\n1000,1000\n\n");
  auto sections = plines();
  ASSERT_EQ(sections.size(), 1u);
  Point3d sum;
  // The mean of the corners is the centre of the section because the H outline is symmetric.
  // Dividing by 12 relies on its twelve vertices; another count would shift the mean.
  for (const Point3d& p : sections[0].points)
    sum = Point3d(sum.x + p.x / 12, sum.y + p.y / 12, 0);
  EXPECT_NEAR(sum.x, 1000, 1e-9);
  EXPECT_NEAR(sum.y, 1000, 1e-9);
  ASSERT_EQ(circles().size(), 2u);
  EXPECT_LE(circles()[0].center.distanceTo(Point3d(1000, 1000, 0)), 1e-9);
}

TEST_F(RoundColumnSteel, TheCentreLiesXAndYFromTheBasePointWithOrWithoutHatch) {
  run("#dialog 129\n" + kRound + "#set 341 100\n#set 356 100\n#close 1\nQvColumnDraw\n0,0\n\n");
  // Sets neither the round type nor 341 and 356 again, so the test also relies on the dialog
  // keeping them from the first run. With the base point at 5000 the centre is expected at 5000 -
  // 200 = 4800.
  run("#dialog 129\n#click 338\n#close 1\nQvColumnDraw\n5000,0\n\n");
  std::vector<Point3d> centres;
  // Leaves out the finish circles, which share their centres with the column circles and would
  // double the list.
  for (const Circ& c : circles())
    if (c.layer == "WAL") centres.push_back(c.center);
  EXPECT_TRUE(SamePoints(centres, {Point3d(-200, -200, 0), Point3d(4800, -200, 0)}));
}

}  // namespace
}  // namespace plantest
