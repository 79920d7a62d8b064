// Parking rows drawn from settings: counts and the first stall at the five angles and three
// alignments, pairs, B type bars and wheel stops, closed kinds and their diagonals, mirrored
// rows, and rows too short or too long, at the origin and at site coordinates.
#include <cmath>
#include <csignal>

#include "host/base/interrupt.h"
#include "plan/parking_row.h"
#include "plan/tests/parking_fixture.h"
#include "runtime/host_calls.h"

namespace plantest {
namespace {

using host::geom::Point3d;

// The whole suite runs once for each offset. Points made with pt() move by it, so expected corners
// are written as if the row stood at the origin.
class ParkingRow : public ParkingTest, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    // The offset is set before the base set-up and so holds for everything the test draws.
    offset = GetParam();
    ParkingTest::SetUp();
  }
  std::vector<Point3d> pts(std::initializer_list<std::pair<double, double>> xy) const {
    std::vector<Point3d> out;
    for (const auto& [x, y] : xy)
      out.push_back(pt(x, y));
    return out;
  }
  // The expected corners are rounded to two decimals, which calls for the 0.01. The second part
  // grows with the offset and adds 0.0001 at 1e8, where doubles are coarser.
  double tol() const { return 0.01 + offset * 1e-12; }
};

// The corners run from the open end to the rear line and back: V1 and V4 are open, V2 and V3 are
// at the rear.
struct FirstStallCase {
  const char* name;
  int angleIndex, alignment;
  int stalls;
  std::vector<std::pair<double, double>> first;  // V1 to V4
};

// Four stalls of 2300 take 9200 of the 11000, which leaves 1800: top/left starts at 0, centre at
// 900 and bottom/right at 1800. At 45 degrees the length left over is measured between the
// outermost corners, so with bottom/right the second stall ends at 7747.31 + 3252.69 = 11000.
TEST_P(ParkingRow, SingleRowsCountAndPlaceTheirFirstStall) {
  const FirstStallCase cases[] = {
      {"90 top/left", 2, 0, 4, {{0, 5000}, {0, 0}, {2300, 0}, {2300, 5000}}},
      {"90 centre", 2, 1, 4, {{900, 5000}, {900, 0}, {3200, 0}, {3200, 5000}}},
      {"90 bottom/right", 2, 2, 4, {{1800, 5000}, {1800, 0}, {4100, 0}, {4100, 5000}}},
      {"45 top/left",
       0,
       0,
       2,
       {{5161.88, 5161.88}, {1626.35, 1626.35}, {3252.69, 0}, {6788.23, 3535.53}}},
      {"45 centre",
       0,
       1,
       2,
       {{4828.25, 5161.88}, {1292.71, 1626.35}, {2919.06, 0}, {6454.59, 3535.53}}},
      {"45 bottom/right",
       0,
       2,
       2,
       {{6120.96, 5161.88}, {2585.43, 1626.35}, {4211.77, 0}, {7747.31, 3535.53}}},
      // 135 degrees: the first stall reaches 282.84 behind the start point.
      {"135 top/left",
       4,
       0,
       2,
       {{-282.84, 3535.53}, {3252.69, 0}, {4879.04, 1626.35}, {1343.50, 5161.88}}},
  };
  for (const FirstStallCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParkingSettings s = defaults();
    s.numbering = 0;
    s.angleIndex = c.angleIndex;
    s.alignment = c.alignment;
    // All the rows land in one drawing, so the first stall of this case is found by the count
    // before it.
    const std::size_t before = drawn("PLINE").size();
    row(s, 11000);
    std::vector<Drawn> stalls = drawn("PLINE");
    ASSERT_EQ(stalls.size() - before, std::size_t(c.stalls));
    const Drawn& first = stalls[before];
    EXPECT_EQ(first.layer, stallLayer);
    EXPECT_FALSE(first.closed);
    EXPECT_TRUE(SameVertices(first, pts({c.first[0], c.first[1], c.first[2], c.first[3]}), tol()));
    // The next stall lies one pitch further along the line.
    const double pitch = c.angleIndex == 2 ? 2300 : 2300 / std::cos(M_PI / 4);
    const Drawn& second = stalls[before + 1];
    // The rear corner V2 is compared, and its y must not change, so the stalls move along the
    // picked line and not away from it.
    EXPECT_NEAR(second.points[1].x - first.points[1].x, pitch, tol());
    EXPECT_NEAR(second.points[1].y, first.points[1].y, tol());
  }
}

TEST_P(ParkingRow, SixtyAndHundredTwentyDegreeStallsAreRectanglesAtTheirAngle) {
  for (int angleIndex : {1, 3}) {
    SCOPED_TRACE(angleIndex);
    ParkingSettings s = defaults();
    s.numbering = 0;
    s.angleIndex = angleIndex;
    const std::size_t before = drawn("PLINE").size();
    row(s, 11000);
    std::vector<Drawn> stalls = drawn("PLINE");
    // (11000 - 2300 cos30 - 5000 cos60) / (2300 / cos30) + 1 = 3.45
    ASSERT_EQ(stalls.size() - before, 3u);
    const double alpha = angleIndex == 1 ? 60 : 120;
    for (std::size_t i = before; i < stalls.size(); ++i) {
      const auto& v = stalls[i].points;
      // Checking the lengths of the sides as well as the angle shows that the stall is turned and
      // not sheared.
      EXPECT_NEAR(v[1].distanceTo(v[2]), 2300, tol());
      EXPECT_NEAR(v[0].distanceTo(v[1]), 5000, tol());
      EXPECT_NEAR(v[3].distanceTo(v[2]), 5000, tol());
      const double side = std::atan2(v[0].y - v[1].y, v[0].x - v[1].x) * 180 / M_PI;
      EXPECT_NEAR(side, alpha, 1e-6);
      // The open corners rise at least 5000 sin 60 = 4330 above the line, so 4000 tells the open
      // side from the rear without naming exact corners.
      EXPECT_GE(std::min(v[0].y, v[3].y), pt(0, 0).y + 4000);  // open side away from the line
    }
  }
}

TEST_P(ParkingRow, PairsAtFortyFiveDegreesFollowTheWorkedCorners) {
  ParkingSettings s = defaults();
  s.numbering = 0;
  s.kind = 1;
  s.angleIndex = 0;
  row(s, 11000);
  std::vector<Drawn> stalls = drawn("PLINE");
  // One pair reaches from 0 to 8697.41 along the line and a second needs 3252.69 more, 11950.10 in
  // all. That is too long for 11000 but fits the 12000 used further down.
  ASSERT_EQ(stalls.size(), 2u);  // one pair
  // The corners b1 and b2 end the rear line that both stalls share. It crosses the picked line at
  // its middle, 813.17 above and below. The f corners lie on the first side and the g corners on
  // the other.
  const auto f0 = std::make_pair(7071.07, 4348.71), b1 = std::make_pair(3535.53, 813.17),
             b2 = std::make_pair(5161.88, -813.17), f2 = std::make_pair(8697.41, 2722.36),
             g1 = std::make_pair(0.0, -2722.36), g2 = std::make_pair(1626.35, -4348.71);
  EXPECT_TRUE(SameVertices(stalls[0], pts({f0, b1, b2, f2}), tol()));
  EXPECT_TRUE(SameVertices(stalls[1], pts({g2, b2, b1, g1}), tol()));
  EXPECT_FALSE(stalls[0].closed);

  ParkingSettings longer = defaults();
  longer.numbering = 0;
  longer.kind = 1;
  longer.angleIndex = 0;
  DrawParkingRow(longer, pt(0, 20000), pt(12000, 20000));
  EXPECT_EQ(drawn("PLINE").size(), 2u + 4u);  // two pairs over 12000
}

TEST_P(ParkingRow, PairsAtNinetyDegreesShareTheirRearLineOnThePickedLine) {
  ParkingSettings s = defaults();
  s.numbering = 0;
  s.kind = 1;
  row(s, 11000);
  std::vector<Drawn> stalls = drawn("PLINE");
  ASSERT_EQ(stalls.size(), 8u);  // four pairs
  EXPECT_TRUE(SameVertices(stalls[0], pts({{0, 5000}, {0, 0}, {2300, 0}, {2300, 5000}}), tol()));
  EXPECT_TRUE(SameVertices(stalls[1], pts({{2300, -5000}, {2300, 0}, {0, 0}, {0, -5000}}), tol()));
  // Each pair adds two outlines, so index 6 is the first stall of the fourth pair, three widths
  // along: 3 x 2300 = 6900.
  EXPECT_NEAR(stalls[6].points[1].x, pt(6900, 0).x, tol());
}

TEST_P(ParkingRow, BTypeStallsHaveBarsAndAWheelStopMirroredWithTheSide) {
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    const double sg = side == 0 ? 1 : -1;
    // Side 1 draws downwards from 20000 to 15000, clear of the first row, which ends at 5000.
    const double y = side == 0 ? 0 : 20000;
    ParkingSettings s = defaults();
    s.numbering = 0;
    s.drawType = 1;
    s.side = side;
    const std::size_t before = drawn("PLINE").size();
    DrawParkingRow(s, pt(0, y), pt(11000, y));
    std::vector<Drawn> all = drawn("PLINE");
    ASSERT_EQ(all.size() - before, 12u);  // two bars and a stop for each of four stalls
    const Drawn& bar1 = all[before];
    const Drawn& bar2 = all[before + 1];
    const Drawn& stop = all[before + 2];
    EXPECT_TRUE(SameVertices(bar1, pts({{0, y + sg * 5000}, {0, y}}), tol()));
    EXPECT_TRUE(SameVertices(bar2, pts({{2300, y}, {2300, y + sg * 5000}}), tol()));
    EXPECT_DOUBLE_EQ(bar1.width, 100);
    EXPECT_DOUBLE_EQ(bar2.width, 100);
    EXPECT_FALSE(bar1.closed);
    // The stop is centred in the stall: (2300 - 1700) / 2 = 300, so it runs from 300 to 2000. Its
    // far edge lies 750 from the rear line and its depth of 100 puts the near edge at 650.
    EXPECT_TRUE(SameVertices(
        stop,
        pts({{300, y + sg * 750}, {2000, y + sg * 750}, {2000, y + sg * 650}, {300, y + sg * 650}}),
        tol()));
    EXPECT_TRUE(stop.closed);
    EXPECT_DOUBLE_EQ(stop.width, 0);
  }
}

TEST_P(ParkingRow, BTypePairsPutAStopInEachStallBetweenItsBars) {
  ParkingSettings s = defaults();
  s.numbering = 0;
  s.drawType = 1;
  s.kind = 1;
  // A row of exactly one width gives one pair. Its polylines come as two bars and a stop for the
  // first side, then the same for the other, so the stops are at 2 and 5.
  row(s, 2300);
  std::vector<Drawn> all = drawn("PLINE");
  ASSERT_EQ(all.size(), 6u);
  EXPECT_TRUE(SameVertices(all[2], pts({{300, 750}, {2000, 750}, {2000, 650}, {300, 650}}), tol()));
  EXPECT_TRUE(SameVertices(all[3], pts({{0, 0}, {0, -5000}}), tol()));
  EXPECT_TRUE(
      SameVertices(all[5], pts({{300, -750}, {2000, -750}, {2000, -650}, {300, -650}}), tol()));
}

// The counts are for a whole row of 11000: four stalls on one side, eight on two, and two for the
// parallel kind, whose stalls take 5000 each along the line.
struct BoxedCase {
  int kind;
  bool diagonal;
  int outlines, diagonals;
  bool closed;
};

TEST_P(ParkingRow, ClosedKindsDrawTheirDiagonalOnlyWhenAsked) {
  // The open kinds 0 and 1 ignore the diagonal setting. The closed kinds draw one diagonal for
  // each outline when it is on.
  const BoxedCase cases[] = {
      {0, true, 4, 0, false}, {1, true, 8, 0, false}, {2, false, 4, 0, true}, {2, true, 4, 4, true},
      {3, false, 8, 0, true}, {3, true, 8, 8, true},  {4, false, 2, 0, true}, {4, true, 2, 2, true},
  };
  double y = 0;
  for (const BoxedCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " diagonal " << c.diagonal);
    ParkingSettings s = defaults();
    s.numbering = 0;
    s.kind = c.kind;
    s.diagonal = c.diagonal;
    // The parallel kind holds its row's length as the width.
    if (c.kind == 4) s.stallWidth = 5000, s.stallLength = 2300;
    const std::size_t plines = drawn("PLINE").size(), lines = drawn("LINE").size();
    DrawParkingRow(s, pt(0, y), pt(11000, y));
    y += 20000;
    std::vector<Drawn> outlines = drawn("PLINE");
    std::vector<Drawn> diagonals = drawn("LINE");
    ASSERT_EQ(outlines.size() - plines, std::size_t(c.outlines));
    EXPECT_EQ(diagonals.size() - lines, std::size_t(c.diagonals));
    for (std::size_t i = plines; i < outlines.size(); ++i)
      EXPECT_EQ(outlines[i].closed, c.closed);
    // A single stall's diagonal runs from its rear corner near the start to the far open corner.
    if (c.diagonals && c.kind == 2) {
      EXPECT_TRUE(
          SameVertices(diagonals[lines], {outlines[plines].points[1], outlines[plines].points[3]}));
    }
  }
}

TEST_P(ParkingRow, RowsTooShortDrawNothingAndRowsOfMoreThan65535StallsAreRefused) {
  ParkingSettings s = defaults();
  row(s, 2299);  // 90 degrees: one stall needs 2300
  s.kind = 1;
  s.angleIndex = 0;
  // A pair needs 2 x 2722.36 + 3252.69 = 8697.41, so this row is 0.69 too short.
  row(s, 2 * 2722.36 + 3252.0);  // one pair at 45 degrees needs 2 a4 + 2 a1
  EXPECT_TRUE(drawn().empty());
  // A row without stalls uses up no number and prints nothing, unlike a row refused for being too
  // long.
  EXPECT_EQ(s.startNumber, 1);
  EXPECT_EQ(host.takeOutput(), "");

  ParkingSettings tiny = defaults();
  tiny.stallWidth = 1, tiny.stallLength = 1;
  // This is one stall over the limit. The refusal must come before anything is drawn, and its
  // message names the limit.
  row(tiny, 65536);  // 65536 stalls of 1 mm
  EXPECT_TRUE(drawn().empty());
  EXPECT_NE(host.takeOutput().find("65535"), std::string::npos);
  // A short row with the same settings still draws, so the refusal leaves nothing behind that
  // blocks the next row.
  row(tiny, 3);
  EXPECT_EQ(drawn("PLINE").size(), 3u);
}

// A row of thousands of stalls ran on after Ctrl-C or SIGTERM; the host then took it back.
TEST_P(ParkingRow, AStopRequestEndsTheRow) {
  ParkingSettings tiny = defaults();
  tiny.stallWidth = 1, tiny.stallLength = 1;
  // The request is already waiting when the row starts, so not even one stall may be drawn.
  host::requestInterrupt(SIGTERM);
  row(tiny, 60000);
  // The request outlasts the call, so it is cleared before the next row, which would otherwise
  // stop as well.
  host::clearInterrupt();
  EXPECT_TRUE(drawn().empty());
  row(tiny, 3);
  EXPECT_EQ(drawn("PLINE").size(), 3u);
}

// The offsets run from the origin to coordinates as large as 1e8, where a loss of precision in the
// corner arithmetic would show up.
INSTANTIATE_TEST_SUITE_P(Sites, ParkingRow, ::testing::Values(0.0, 1e6, 1e8));

}  // namespace
}  // namespace plantest
