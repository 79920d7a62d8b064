// Corners must be reshaped as each joint style says: style 1 mitres every present line at its
// joint point (for both turn directions, and not at all between collinear segments); styles 2
// to 4 set back or cut the inner pair and close it with a cross line on the free-wall layer;
// the closings bring a run back to its first point from corner to corner.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "legacy/tests/wall_engine_fixture.h"
#include "legacy/walltool/joint_styles.h"

namespace legacytest {
namespace {

using qv::legacy::wallEngine;
using qv::legacy::wfdSettings;

// Draws wall segments through the engine and compares the lines in the drawing with coordinates
// worked out by hand or by jointAt. FirstSegLines and LastSegLines hold the segments that meet at
// a corner; a free-wall line in neither is taken for a cross line. Wall type and joint style are
// set before the corner is drawn. Tests that loop over cases start each with a new drawing, then a
// new engine state, then InitWallLayers. For the closings, drawRun leaves an open run in the
// engine state and outline gives the closed shape to expect.
class WallJoints : public WallEngineTest {
 protected:
  // The free-wall lines that are in no segment list: the cross lines.
  std::vector<qvtest::Seg> crossLines() {
    std::vector<qvtest::Seg> out;
    for (const qvtest::Seg& s : linesOn("WALL-SPACE")) {
      bool listed = false;
      for (const qv::legacy::SegLines* list :
           {&wallEngine().FirstSegLines, &wallEngine().LastSegLines}) {
        for (const qv::legacy::LineNode& n : qv::legacy::linesOf(*list)) {
          const qvtest::Seg l = lineOf(*list, n.position);
          // Both ends must agree in the same order, so a listed line drawn the other way round
          // would count as a cross line.
          listed = listed || (l.a.distanceTo(s.a) < 1e-9 && l.b.distanceTo(s.b) < 1e-9);
        }
      }
      if (!listed) out.push_back(s);
    }
    return out;
  }
};

const Point3d kFrom(1000, 1000, 0), kCorner(5000, 1000, 0), kLeftTo(5000, 4000, 0);

// The joint of a line `d` to the right of the path (negative: left) at a corner turning by
// `turn` radians to the left, the first segment running along `heading`.
Point3d jointAt(const Point3d& corner, double heading, double turn, double d) {
  // The offset lines meet d * tan(turn / 2) past the corner. At (5000, 1000) with heading 0 and a
  // left turn of 90 degrees, d = 100 gives (5100, 900) and d = -100 gives (4900, 1100). A turn of
  // 0 gives the plain offset point, used for free ends; a turn of pi has no joint.
  const double along = d * std::tan(turn / 2);
  return Point3d(corner.x + along * std::cos(heading) + d * std::sin(heading),
                 corner.y + along * std::sin(heading) - d * std::cos(heading), 0);
}

TEST_F(WallJoints, StyleOneMitresEveryPresentPositionAtItsJointPoint) {
  const Point3d p1(1000, 1000, 0), p2(5000, 1000, 0);
  const struct {
    double degrees;  // the turn, to the left when positive
  } turns[] = {{90}, {-90}, {30}, {-30}};
  const struct {
    int position;
    double d;
  } ex200Lines[] = {{1, 100}, {2, 80}, {7, -80}, {8, -100}};
  for (const auto& t : turns) {
    freshDrawing();
    wallEngine() = qv::legacy::WallEngineState();
    qv::legacy::InitWallLayers();
    use(ex200());
    const double turn = t.degrees * std::numbers::pi / 180;
    const Point3d p3(p2.x + 3000 * std::cos(turn), p2.y + 3000 * std::sin(turn), 0);
    corner(p1, p2, p3);
    for (const auto& l : ex200Lines) {
      // At 30 degrees and d = 100 the shift is 100 * tan(15 degrees) = 26.8, so the joint is near
      // (5026.8, 900).
      const Point3d j = jointAt(p2, 0, turn, l.d);
      const std::string what =
          std::to_string(t.degrees) + " position " + std::to_string(l.position);
      const Point3d a = jointAt(p1, 0, 0, l.d);
      const Point3d c = jointAt(p3, turn, 0, l.d);
      expectLine(lineOf(wallEngine().FirstSegLines, l.position), a, j, what.c_str());
      expectLine(lineOf(wallEngine().LastSegLines, l.position), j, c, what.c_str());
    }
  }
}

TEST_F(WallJoints, ALineTheDrawingRefusesToChangeIsReportedAndTheWalkGoesOn) {
  qv::legacy::WallEngineState& e = wallEngine();
  qv::legacy::ClearSegmentPoints();
  // ComputeWallLinePoints uses the current SegAngle, so the angle is set before each segment's two
  // slots: 1 and 2 for the first, 3 and 4 for the second.
  qv::legacy::SetSegAngle(kFrom, kCorner);
  qv::legacy::ComputeWallLinePoints(kFrom, 1);
  qv::legacy::ComputeWallLinePoints(kCorner, 2);
  qv::legacy::DrawSegmentLines(1);
  qv::legacy::SetSegAngle(kCorner, kLeftTo);
  qv::legacy::ComputeWallLinePoints(kCorner, 3);
  qv::legacy::ComputeWallLinePoints(kLeftTo, 4);
  // Joint points need both segments, so all four slots are filled by now, though the second
  // segment is not drawn in this test.
  qv::legacy::ComputeJointPoints();
  EXPECT_EQ(sysInt("OSMODE"), 0);
  EXPECT_EQ(sysInt("PICKBOX"), 4);
  run("-layer\nlock\nWAL\n\n");
  // Drops the layer command's output, so that only messages of the joining are counted.
  host.takeOutput();
  qv::legacy::JoinAtCorners(e.FirstSegLines, 2);
  EXPECT_EQ(qvtest::Occurrences(host.takeOutput(), "\n ACAD can't update database."), 2u);
  expectLine(lineOf(e.FirstSegLines, 2), Point3d(1000, 925, 0), Point3d(5000, 925, 0), "locked");
}

// Parallel offset lines have no single meeting point, so both segments keep their square ends at x
// = 3000.
TEST_F(WallJoints, CollinearSegmentsMoveNothing) {
  corner(Point3d(1000, 1000, 0), Point3d(3000, 1000, 0), Point3d(6000, 1000, 0));
  EXPECT_FALSE(qv::legacy::anyJointPointSet());
  expectLine(lineOf(wallEngine().FirstSegLines, 2), Point3d(1000, 925, 0), Point3d(3000, 925, 0),
             "first");
  expectLine(lineOf(wallEngine().LastSegLines, 7), Point3d(3000, 1075, 0), Point3d(6000, 1075, 0),
             "second");
}

// A wall of lines WAL, FREE, FREE, WAL 100, 50 and 100 apart, the path in its middle: the
// inner pair (4,5) 25 to either side, faces at 125.
qv::legacy::WallTypeRecord pair45() {
  return wallType({"1", "1", "1", "1"}, {100, 50, 100}, 125);
}
// The same lines with the path 50 from the last line: the inner pair (3,4) on one side.
qv::legacy::WallTypeRecord pair34() {
  // From the path, the last line is 50 to the left and the others 50, 100 and 200 to the right:
  // positions 7, 4, 3 and 2.
  return wallType({"1", "1", "1", "1"}, {100, 50, 100}, 50);
}

TEST_F(WallJoints, StyleTwoSetsTheUserPairBackByAFaceOffset) {
  wfdSettings().ctmMode = 2;
  use(pair45());
  corner(kFrom, kCorner, kLeftTo);
  const qv::legacy::WallEngineState& e = wallEngine();
  expectLine(lineOf(e.FirstSegLines, 2), Point3d(1000, 875, 0), Point3d(5125, 875, 0), "A2");
  expectLine(lineOf(e.FirstSegLines, 4), Point3d(1000, 975, 0), Point3d(4875, 975, 0), "A4");
  expectLine(lineOf(e.FirstSegLines, 5), Point3d(1000, 1025, 0), Point3d(4875, 1025, 0), "A5");
  expectLine(lineOf(e.LastSegLines, 4), Point3d(5025, 1125, 0), Point3d(5025, 4000, 0), "B4");
  expectLine(lineOf(e.LastSegLines, 5), Point3d(4975, 1125, 0), Point3d(4975, 4000, 0), "B5");
  EXPECT_TRUE(qvtest::SameLines(crossLines(),
                                {{"WALL-SPACE", Point3d(4875, 975, 0), Point3d(4875, 1025, 0)},
                                 {"WALL-SPACE", Point3d(5025, 1125, 0), Point3d(4975, 1125, 0)}}));
}

TEST_F(WallJoints, StylesThreeAndFourCutOppositeLinesOfThePairAtTheCapDistance) {
  const struct {
    int style;
    const char* cap;
    Point3d a4, a5, b4, b5;  // A's ends, B's starts
    std::vector<qvtest::Seg> cross;
  } cases[] = {
      {3,
       "100",
       {5025, 975, 0},
       {4875, 1025, 0},
       {5025, 975, 0},
       {4975, 1075, 0},
       {{"WALL-SPACE", {4875, 1025, 0}, {4875, 975, 0}},
        {"WALL-SPACE", {4975, 1075, 0}, {5025, 1075, 0}}}},
      {4,
       "100",
       {4925, 975, 0},
       {4975, 1025, 0},
       {5025, 1075, 0},
       {4975, 1025, 0},
       {{"WALL-SPACE", {4925, 975, 0}, {4925, 1025, 0}},
        {"WALL-SPACE", {5025, 1075, 0}, {4975, 1075, 0}}}},
      {3,
       "abc",
       {5025, 975, 0},
       {4975, 1025, 0},
       {5025, 975, 0},
       {4975, 975, 0},
       {{"WALL-SPACE", {4975, 1025, 0}, {4975, 975, 0}},
        {"WALL-SPACE", {4975, 975, 0}, {5025, 975, 0}}}},
  };
  for (const auto& c : cases) {
    freshDrawing();
    wallEngine() = qv::legacy::WallEngineState();
    qv::legacy::InitWallLayers();
    wfdSettings().ctmMode = static_cast<std::uint16_t>(c.style);
    wfdSettings().capDistance = c.cap;
    use(pair45());
    corner(kFrom, kCorner, kLeftTo);
    const qv::legacy::WallEngineState& e = wallEngine();
    const std::string what = "style " + std::to_string(c.style) + " cap " + c.cap;
    EXPECT_LT(lineOf(e.FirstSegLines, 4).b.distanceTo(c.a4), 1e-6) << what;
    EXPECT_LT(lineOf(e.FirstSegLines, 5).b.distanceTo(c.a5), 1e-6) << what;
    EXPECT_LT(lineOf(e.LastSegLines, 4).a.distanceTo(c.b4), 1e-6) << what;
    EXPECT_LT(lineOf(e.LastSegLines, 5).a.distanceTo(c.b5), 1e-6) << what;
    // Faces are mitred whatever the style.
    EXPECT_LT(lineOf(e.FirstSegLines, 2).b.distanceTo(Point3d(5125, 875, 0)), 1e-6) << what;
    EXPECT_LT(lineOf(e.LastSegLines, 7).a.distanceTo(Point3d(4875, 1125, 0)), 1e-6) << what;
    EXPECT_TRUE(qvtest::SameLines(crossLines(), c.cross)) << what;
  }
}

TEST_F(WallJoints, StyleThreeSquaresTheSameSidePairAtTheFaceJoint) {
  // A right turn: the pair (3,4) lies on the inner side; no cap distance for it.
  wfdSettings().ctmMode = 3;
  use(pair34());
  corner(Point3d(1000, 5000, 0), Point3d(5000, 5000, 0), Point3d(5000, 1000, 0));
  const qv::legacy::WallEngineState& e = wallEngine();
  EXPECT_LT(lineOf(e.FirstSegLines, 3).b.distanceTo(Point3d(4900, 4900, 0)), 1e-6);
  EXPECT_LT(lineOf(e.FirstSegLines, 4).b.distanceTo(Point3d(4950, 4950, 0)), 1e-6);
  EXPECT_LT(lineOf(e.LastSegLines, 3).a.distanceTo(Point3d(4900, 4900, 0)), 1e-6);
  EXPECT_LT(lineOf(e.LastSegLines, 4).a.distanceTo(Point3d(4950, 4800, 0)), 1e-6);
  EXPECT_TRUE(qvtest::SameLines(crossLines(), {{"WALL-SPACE", {4950, 4950, 0}, {4950, 4900, 0}},
                                               {"WALL-SPACE", {4950, 4800, 0}, {4900, 4800, 0}}}));
}

TEST_F(WallJoints, PredefinedKindsMoveTheirInnerPair) {
  const struct {
    int type, style;
    int movedPosition;
    Point3d movedA, movedB;
    std::vector<qvtest::Seg> cross;
  } cases[] = {
      // Kind 0 (faces 175, lines 5 and 6 at 25 and 75 left): style 2 sets both back by 175.
      {0,
       2,
       6,
       {4825, 1075, 0},
       {4925, 1175, 0},
       {{"WALL-SPACE", {4825, 1075, 0}, {4825, 1025, 0}},
        {"WALL-SPACE", {4925, 1175, 0}, {4975, 1175, 0}}}},
      // Kind 1 (faces 125, lines 4 and 5 at 25): style 3 joins 4 and sets 5 back by 125.
      {1,
       3,
       5,
       {4875, 1025, 0},
       {4975, 1125, 0},
       {{"WALL-SPACE", {4875, 1025, 0}, {4875, 975, 0}},
        {"WALL-SPACE", {4975, 1125, 0}, {5025, 1125, 0}}}},
      // Kind 1, style 4: joins 5 and sets 4 back.
      {1,
       4,
       4,
       {4875, 975, 0},
       {5025, 1125, 0},
       {{"WALL-SPACE", {4875, 975, 0}, {4875, 1025, 0}},
        {"WALL-SPACE", {5025, 1125, 0}, {4975, 1125, 0}}}},
  };
  for (const auto& c : cases) {
    freshDrawing();
    wallEngine() = qv::legacy::WallEngineState();
    qv::legacy::InitWallLayers();
    wfdSettings().ctmMode = static_cast<std::uint16_t>(c.style);
    // The distances come from the table row of the type: faces at 175 or 125, not the 75 of the
    // W150 record.
    use(w150(), c.type);
    corner(kFrom, kCorner, kLeftTo, true);
    const qv::legacy::WallEngineState& e = wallEngine();
    const std::string what = "type " + std::to_string(c.type) + " style " + std::to_string(c.style);
    EXPECT_LT(lineOf(e.FirstSegLines, c.movedPosition).b.distanceTo(c.movedA), 1e-6) << what;
    EXPECT_LT(lineOf(e.LastSegLines, c.movedPosition).a.distanceTo(c.movedB), 1e-6) << what;
    EXPECT_TRUE(qvtest::SameLines(crossLines(), c.cross)) << what;
  }
}

TEST_F(WallJoints, OnlyTheFirstInnerPairIsTreated) {
  // Lines WAL, FREE, FREE, FREE, WAL, WAL 50 apart, the path in gap 3: inner positions 3, 4, 5.
  wfdSettings().ctmMode = 2;
  use(wallType({"1", "1", "1", "1", "1", "1"}, {50, 50, 50, 50, 50}, 125));
  corner(kFrom, kCorner, kLeftTo);
  const qv::legacy::WallEngineState& e = wallEngine();
  EXPECT_LT(lineOf(e.FirstSegLines, 5).b.distanceTo(Point3d(5000, 1025, 0)), 1e-6);
  EXPECT_LT(lineOf(e.LastSegLines, 5).a.distanceTo(Point3d(4975, 1000, 0)), 1e-6);
  EXPECT_EQ(crossLines().size(), 2u);
}

TEST_F(WallJoints, ATypeWithoutAnInnerPairMitresOnlyItsFaces) {
  for (const int style : {2, 3, 4}) {
    freshDrawing();
    wallEngine() = qv::legacy::WallEngineState();
    qv::legacy::InitWallLayers();
    wfdSettings().ctmMode = static_cast<std::uint16_t>(style);
    use(ex200());
    corner(kFrom, kCorner, kLeftTo);
    EXPECT_LT(lineOf(wallEngine().FirstSegLines, 8).b.distanceTo(Point3d(4900, 1100, 0)), 1e-6);
    EXPECT_EQ(crossLines().size(), 0u) << style;
  }
}

// A run p[0] ... p[n-1] drawn segment by segment with style 1 joints, its run points kept.
void drawRun(WallEngineTest& t, const std::vector<Point3d>& p) {
  qv::legacy::WallEngineState& e = wallEngine();
  qv::legacy::ClearSegmentPoints();
  qv::legacy::SetSegAngle(p[0], p[1]);
  qv::legacy::ComputeWallLinePoints(p[0], 1);
  qv::legacy::ComputeWallLinePoints(p[1], 2);
  qv::legacy::DrawSegmentLines(1);
  // The first segment is the previous one at the first corner; FirstSegLines keeps it for the
  // closing.
  e.PrevSegLines = e.FirstSegLines;
  for (std::size_t i = 1; i + 1 < p.size(); ++i) {
    // Slots 1 and 2 are computed again for the segment before the corner, because by now they may
    // hold the points of an earlier one.
    qv::legacy::ClearSegmentPoints();
    qv::legacy::SetSegAngle(p[i - 1], p[i]);
    qv::legacy::ComputeWallLinePoints(p[i - 1], 1);
    qv::legacy::ComputeWallLinePoints(p[i], 2);
    qv::legacy::SetSegAngle(p[i], p[i + 1]);
    qv::legacy::ComputeWallLinePoints(p[i], 3);
    qv::legacy::ComputeWallLinePoints(p[i + 1], 4);
    if (i > 1) {
      // The order matters: the last list is handed on first, then its handle is reset, or the next
      // segment's lines would join the list that PrevSegLines shares.
      e.PrevSegLines = e.LastSegLines;
      e.LastSegLines.reset();
    }
    qv::legacy::DrawSegmentLines(2);
    qv::legacy::joinSegments(e.PrevSegLines, e.LastSegLines);
  }
  // The run needs at least two points. The outer ends of its first and last segments are still
  // unjoined here.
  e.RunStart = p[0];
  e.RunSecondPoint = p[1];
  e.PrevPoint = p[p.size() - 2];
  e.LastPoint = p.back();
  (void)t;
}

// The closed outline of a polygon (counter-clockwise) offset by d to the right of its edges.
std::vector<qvtest::Seg> outline(const std::vector<Point3d>& p, double d) {
  std::vector<Point3d> corners;
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Adding n first keeps the unsigned index from wrapping at i = 0, which picks the last corner.
    const Point3d& a = p[(i + n - 1) % n];
    const Point3d& b = p[i];
    const Point3d& c = p[(i + 1) % n];
    const double h1 = std::atan2(b.y - a.y, b.x - a.x), h2 = std::atan2(c.y - b.y, c.x - b.x);
    double turn = h2 - h1;
    // At (1000, 4000) of the rectangle the headings are 180 and -90 degrees; the raw -270 becomes
    // a left turn of 90.
    while (turn > std::numbers::pi)
      turn -= 2 * std::numbers::pi;
    while (turn < -std::numbers::pi)
      turn += 2 * std::numbers::pi;
    corners.push_back(jointAt(b, h1, turn, d));
  }
  std::vector<qvtest::Seg> out;
  for (std::size_t i = 0; i < n; ++i)
    out.push_back({"WAL", corners[i], corners[(i + 1) % n]});
  return out;
}

TEST_F(WallJoints, ClosingsBringTheRunBackFromCornerToCorner) {
  const std::vector<std::vector<Point3d>> runs = {
      {{1000, 1000, 0}, {5000, 1000, 0}, {5000, 4000, 0}, {1000, 4000, 0}},
      {{1000, 1000, 0}, {5000, 1000, 0}, {3000, 4000, 0}},
  };
  for (const bool joined : {false, true}) {
    for (const auto& run : runs) {
      freshDrawing();
      wallEngine() = qv::legacy::WallEngineState();
      qv::legacy::InitWallLayers();
      drawRun(*this, run);
      if (joined)
        qv::legacy::CloseRunJoined();
      else
        qv::legacy::CloseRunPlain();
      // Right of a counter-clockwise edge is outside: in the rectangle, 75 moves (5000, 1000) out
      // to (5075, 925) and -75 moves it in to (4925, 1075). The rectangle run leaves 6 lines, and
      // the closing must add 2 and move the open ends to the new corners.
      std::vector<qvtest::Seg> expected = outline(run, 75);
      for (const qvtest::Seg& s : outline(run, -75))
        expected.push_back(s);
      EXPECT_TRUE(qvtest::SameLines(linesOn("WAL"), expected))
          << (joined ? "joined " : "plain ") << run.size();
    }
  }
}

TEST_F(WallJoints, ClosingListsOfDifferentLengthsPairsAsManyAsTheShorterHas) {
  drawRun(*this, {{1000, 1000, 0}, {5000, 1000, 0}, {5000, 4000, 0}, {1000, 4000, 0}});
  // Only the list entry goes; the line stays in the drawing. One entry against two in
  // FirstSegLines leaves one pair, so the closing draws one line.
  wallEngine().LastSegLines->pop_back();
  const std::size_t before = lines().size();
  qv::legacy::CloseRunPlain();
  EXPECT_EQ(lines().size(), before + 1);
}

}  // namespace
}  // namespace legacytest
