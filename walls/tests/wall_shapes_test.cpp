// The wall command by points on small fixture drawings, compared with hand-computed lines: an
// L, a closed rectangle, every position kind, finishes, a cavity wall, T junctions into
// existing walls (one and two segments) and a cross, all repeated turned and at site offsets
// with the picks snapped onto the turned walls.
#include <cmath>
#include <cstdio>

#include "walls/tests/wall_fixture.h"

namespace walltest {
namespace {

// Runs each test of the command once per site. The tests state picks, existing walls and expected
// lines in the same local coordinates, so one set of hand-computed numbers serves every turn and
// offset.
class WallShapes : public WallDrawTest, public ::testing::WithParamInterface<Site> {
 protected:
  void SetUp() override {
    WallDrawTest::SetUp();
    // The offset also sets the tolerance in tol(), so both values have to be in place before a
    // test body places a wall or compares lines.
    offset = GetParam().offset;
    turn = GetParam().turn;
  }
  // Doubles get coarser as coordinates grow: near 1e8 neighbouring values lie about 1.5e-8 apart,
  // and intersections multiply that error. The tolerance therefore grows with the offset once it
  // passes 1e5, giving 1e-5 at 1e6 and 1e-3 at 1e8, while smaller offsets keep the floor of 1e-6.
  double tol() const { return std::max(1e-6, offset * 1e-11); }

  // Two walls 200 thick across the page: A (faces y 0 and 200) and B (faces y -3000 and -3200).
  void wallsAandB() {
    // The faces at y 0 and y -3000 look at each other across a gap of 3000. All four lines run
    // well past the picks, which stay between x 0 and x 2000, so an opening leaves a piece of the
    // face on both sides.
    wall("WAL", -2000, 0, 4000, 0);
    wall("WAL", -2000, 200, 4000, 200);
    wall("WAL", -2000, -3000, 4000, -3000);
    wall("WAL", -2000, -3200, 4000, -3200);
  }
};

// One row of the path table: the script that goes in and the lines that must come out.
struct Shape {
  // Names the row in a failure message, since all rows share one test.
  const char* what;
  std::string dialog;
  std::vector<std::string> points;  // "x y" pairs or keywords, in local coordinates
  std::vector<Seg> expected;        // local coordinates
};

// Draws each row in a drawing of its own and compares the result with the row's full list of
// lines.
TEST_P(WallShapes, PathsByPoints) {
  // Face 1 lies left of the path by the position's offset and the other face 150 to its right: for
  // a path along y 0, upper gives 0 and -150, centre 75 and -75, lower 150 and 0, user 40 gives 40
  // and -110. A corner is where the faces of both pieces meet. In the row that changes position
  // between picks, the first piece stays upper and the second, going up at x 4000, is lower with
  // faces at x 3850 and 4000, so the corners are (3850, 0) and (4000, -150).
  const Shape shapes[] = {
      {"L, upper face",
       WallDialog(kSolid150, kUpper),
       {"0 0", "5000 0", "5000 3000", ""},
       {{"WAL", {0, 0}, {5000, 0}},
        {"WAL", {5000, 0}, {5000, 3000}},
        {"WAL", {0, -150}, {5150, -150}},
        {"WAL", {5150, -150}, {5150, 3000}}}},
      {"closed rectangle",
       WallDialog(kSolid150, kUpper),
       {"0 0", "4000 0", "4000 3000", "0 3000", "CL"},
       {{"WAL", {0, 0}, {4000, 0}},
        {"WAL", {4000, 0}, {4000, 3000}},
        {"WAL", {4000, 3000}, {0, 3000}},
        {"WAL", {0, 3000}, {0, 0}},
        {"WAL", {-150, -150}, {4150, -150}},
        {"WAL", {4150, -150}, {4150, 3150}},
        {"WAL", {4150, 3150}, {-150, 3150}},
        {"WAL", {-150, 3150}, {-150, -150}}}},
      {"rectangle picked back to its start, then closed",
       WallDialog(kSolid150, kUpper),
       {"0 0", "4000 0", "4000 3000", "0 3000", "0 0", "CL"},
       {{"WAL", {0, 0}, {4000, 0}},
        {"WAL", {4000, 0}, {4000, 3000}},
        {"WAL", {4000, 3000}, {0, 3000}},
        {"WAL", {0, 3000}, {0, 0}},
        {"WAL", {-150, -150}, {4150, -150}},
        {"WAL", {4150, -150}, {4150, 3150}},
        {"WAL", {4150, 3150}, {-150, 3150}},
        {"WAL", {-150, 3150}, {-150, -150}}}},
      {"centre",
       WallDialog(kSolid150, kCentre),
       {"0 0", "4000 0", ""},
       {{"WAL", {0, 75}, {4000, 75}}, {"WAL", {0, -75}, {4000, -75}}}},
      {"upper face",
       WallDialog(kSolid150, kUpper),
       {"0 0", "4000 0", ""},
       {{"WAL", {0, 0}, {4000, 0}}, {"WAL", {0, -150}, {4000, -150}}}},
      {"lower face",
       WallDialog(kSolid150, kLower),
       {"0 0", "4000 0", ""},
       {{"WAL", {0, 150}, {4000, 150}}, {"WAL", {0, 0}, {4000, 0}}}},
      {"user offset typed in the dialog",
       WallDialog(kSolid150, kUser, "#set 623 40\n"),
       {"0 0", "4000 0", ""},
       {{"WAL", {0, 40}, {4000, 40}}, {"WAL", {0, -110}, {4000, -110}}}},
      {"user offset by the position prompt, negative",
       WallDialog(kSolid150, kUpper),
       {"J", "U", "-40", "0 0", "4000 0", ""},
       {{"WAL", {0, -40}, {4000, -40}}, {"WAL", {0, -190}, {4000, -190}}}},
      {"position changed between picks",
       WallDialog(kSolid150, kUpper),
       {"0 0", "4000 0", "J", "B", "4000 3000", ""},
       {{"WAL", {0, 0}, {3850, 0}},
        {"WAL", {3850, 0}, {3850, 3000}},
        {"WAL", {0, -150}, {4000, -150}},
        {"WAL", {4000, -150}, {4000, 3000}}}},
      {"finishes on both sides",
       WallDialog(kSolid150, kUpper, "#set 648 20\n#set 621 30\n"),
       {"0 0", "4000 0", ""},
       {{"FINISH", {0, 20}, {4000, 20}},
        {"WAL", {0, 0}, {4000, 0}},
        {"WAL", {0, -150}, {4000, -150}},
        {"FINISH", {0, -180}, {4000, -180}}}},
      {"cavity wall",
       WallDialog(kCavity125, kUpper),
       {"0 0", "4000 0", ""},
       {{"WAL", {0, 0}, {4000, 0}},
        {"WALL-SPACE", {0, -125}, {4000, -125}},
        {"WALL-SPACE", {0, -175}, {4000, -175}},
        {"WAL", {0, -300}, {4000, -300}}}},
      {"undo of the last piece",
       WallDialog(kSolid150, kUpper),
       {"0 0", "4000 0", "4000 3000", "U", ""},
       {{"WAL", {0, 0}, {4000, 0}}, {"WAL", {0, -150}, {4000, -150}}}},
      {"single wall tidied at both ends",
       WallDialog(kSolid150, kUpper),
       {"0 0", "4000 0", "CA"},
       {{"WAL", {0, 0}, {4000, 0}},
        {"WAL", {0, -150}, {4000, -150}},
        {"WAL", {0, 0}, {0, -150}},
        {"WAL", {4000, 0}, {4000, -150}}}},
      {"L tidied at both ends",
       WallDialog(kSolid150, kUpper),
       {"0 0", "4000 0", "4000 3000", "CA"},
       {{"WAL", {0, 0}, {4000, 0}},
        {"WAL", {4000, 0}, {4000, 3000}},
        {"WAL", {0, -150}, {4150, -150}},
        {"WAL", {4150, -150}, {4150, 3000}},
        {"WAL", {0, 0}, {0, -150}},
        {"WAL", {4000, 3000}, {4150, 3000}}}},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.what);
    // The expected list holds only this row's lines, so nothing from the row before may remain.
    freshDrawing();
    std::string script = s.dialog + "wallDraw\n";
    for (const std::string& p : s.points) {
      double x = 0, y = 0;
      // Only an entry that reads as two numbers is a point and goes through at(). Keywords, the
      // empty entry that ends a path and a single number pass unchanged: "-40" yields one number,
      // so it stays an offset and is not turned with the site.
      script += std::sscanf(p.c_str(), "%lf %lf", &x, &y) == 2 ? at(x, y) : p;
      script += "\n";
    }
    run(script);
    std::vector<Seg> expected;
    // The expected ends go through the site's placement just as the picks do, so both sides are
    // compared in the same coordinates.
    for (const Seg& e : s.expected)
      expected.push_back(seg(e.layer, e.a.x, e.a.y, e.b.x, e.b.y));
    EXPECT_TRUE(SameLines(lines(), expected, tol()));
  }
}

// With the automatic break: the new wall ends on existing walls, which are opened between its
// faces.
TEST_P(WallShapes, TIntoExistingWallsOneSegment) {
  wallsAandB();
  // The path runs down x 1000 on the wall's centre, so the new faces stand at x 1075 and 925. The
  // script gives no Enter after the pick on the second wall.
  run(WallDialog(kSolid150, kCentre, "#set 620 1\n#set 645 0\n") + "wallDraw\n" + at(1000, 0) +
      "\n" + at(1000, -3000) + "\n");
  // Only the faces that are picked open, at y 0 and y -3000, each losing the stretch from x 925 to
  // 1075. The far faces at y 200 and y -3200 must stay whole.
  EXPECT_TRUE(SameLines(lines(),
                        {seg("WAL", -2000, 200, 4000, 200), seg("WAL", -2000, 0, 925, 0),
                         seg("WAL", 1075, 0, 4000, 0), seg("WAL", -2000, -3200, 4000, -3200),
                         seg("WAL", -2000, -3000, 925, -3000), seg("WAL", 1075, -3000, 4000, -3000),
                         seg("WAL", 1075, 0, 1075, -3000), seg("WAL", 925, 0, 925, -3000)},
                        tol()));
}

// The path turns once in the open before it reaches the second wall, so the faces must join at the
// bend as well as open the walls at both ends.
TEST_P(WallShapes, TIntoExistingWallsTwoSegments) {
  wall("WAL", -2000, 0, 4000, 0);
  wall("WAL", -2000, 200, 4000, 200);
  // This wall stands upright, so its opening is measured along y, and it spans the arrival height
  // of y -1500 with room on both sides.
  wall("WAL", 3000, -4000, 3000, -500);
  wall("WAL", 3200, -4000, 3200, -500);
  run(WallDialog(kSolid150, kCentre, "#set 620 1\n#set 645 0\n") + "wallDraw\n" + at(1000, 0) +
      "\n" + at(1000, -1500) + "\n" + at(3000, -1500) + "\n");
  // Going down, the left face is at x 1075; after the turn to the right it is at y -1425, so the
  // two meet at (1075, -1425) and the right faces at (925, -1575). The face at x 3000 opens from y
  // -1575 to -1425, and the one at x 3200 stays whole.
  EXPECT_TRUE(SameLines(lines(),
                        {seg("WAL", -2000, 200, 4000, 200), seg("WAL", -2000, 0, 925, 0),
                         seg("WAL", 1075, 0, 4000, 0), seg("WAL", 3200, -4000, 3200, -500),
                         seg("WAL", 3000, -4000, 3000, -1575), seg("WAL", 3000, -1425, 3000, -500),
                         seg("WAL", 1075, 0, 1075, -1425), seg("WAL", 1075, -1425, 3000, -1425),
                         seg("WAL", 925, 0, 925, -1575), seg("WAL", 925, -1575, 3000, -1575)},
                        tol()));
}

// A path of three segments from wall to wall at the upper face: the end windows are probed
// before the new faces exist, so they never catch them.
TEST_P(WallShapes, ThreeSegmentsUpperFaceFromWallToWall) {
  wallsAandB();
  // At the upper face the path itself is one edge of each opening: the wall lies to its right, so
  // the first opening runs from x -150 to 0 and the last from x 1850 to 2000. An opening centred
  // on the pick would fail here.
  run(WallDialog(kSolid150, kUpper, "#set 620 1\n#set 645 0\n") + "wallDraw\n" + at(0, 0) + "\n" +
      at(0, -1000) + "\n" + at(2000, -1000) + "\n" + at(2000, -3000) + "\n");
  EXPECT_TRUE(
      SameLines(lines(),
                {seg("WAL", -2000, 200, 4000, 200), seg("WAL", -2000, 0, -150, 0),
                 seg("WAL", 0, 0, 4000, 0), seg("WAL", -2000, -3200, 4000, -3200),
                 seg("WAL", -2000, -3000, 1850, -3000), seg("WAL", 2000, -3000, 4000, -3000),
                 // Face 1 on the path, face 2 150 to its right.
                 seg("WAL", 0, 0, 0, -1000), seg("WAL", 0, -1000, 2000, -1000),
                 seg("WAL", 2000, -1000, 2000, -3000), seg("WAL", -150, 0, -150, -1150),
                 seg("WAL", -150, -1150, 1850, -1150), seg("WAL", 1850, -1150, 1850, -3000)},
                tol()));
}

// Two runs leave the same existing wall from opposite faces at x 1000. The first opens its face at
// y 200, the second its face at y 0, and the openings must line up from x 925 to 1075.
TEST_P(WallShapes, CrossOfTwoWallsThroughAnExistingWall) {
  wallsAandB();
  wall("WAL", -2000, 3000, 4000, 3000);
  wall("WAL", -2000, 3200, 4000, 3200);
  const std::string dialog = WallDialog(kSolid150, kCentre, "#set 620 1\n#set 645 0\n");
  // The second run keeps the first run's settings: its dialog is answered with OK alone.
  run(dialog + "wallDraw\n" + at(1000, 200) + "\n" + at(1000, 3000) + "\n" +
      "#dialog 129\n#close 1\nwallDraw\n" + at(1000, 0) + "\n" + at(1000, -3000) + "\n");
  // No line is expected at x 925 or 1075 between y 0 and y 200: the new faces stop at the faces of
  // the wall they cross, which leaves the passage through it open.
  EXPECT_TRUE(SameLines(lines(),
                        {seg("WAL", -2000, 200, 925, 200), seg("WAL", 1075, 200, 4000, 200),
                         seg("WAL", -2000, 0, 925, 0), seg("WAL", 1075, 0, 4000, 0),
                         seg("WAL", -2000, 3200, 4000, 3200), seg("WAL", -2000, 3000, 925, 3000),
                         seg("WAL", 1075, 3000, 4000, 3000), seg("WAL", -2000, -3200, 4000, -3200),
                         seg("WAL", -2000, -3000, 925, -3000), seg("WAL", 1075, -3000, 4000, -3000),
                         seg("WAL", 925, 200, 925, 3000), seg("WAL", 1075, 200, 1075, 3000),
                         seg("WAL", 1075, 0, 1075, -3000), seg("WAL", 925, 0, 925, -3000)},
                        tol()));
}

// The unturned site at offset 0 checks the plain numbers; the turned and distant ones show whether
// the command relies on lines parallel to the axes or on exact equality of coordinates.
INSTANTIATE_TEST_SUITE_P(Sites, WallShapes,
                         ::testing::ValuesIn(Sites({0, 17, 30, 45}, {0, 1e4, 1e6, 1e8})), SiteName);

}  // namespace
}  // namespace walltest
