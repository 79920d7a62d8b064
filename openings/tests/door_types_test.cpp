// The twelve door types in the Simple style, and in Detail the frames with their thresholds,
// the narrowed leaves, the swing door's own frame, the folding panels and the revolving-door
// symbol, from a pick on the near face of a plain wall 200 deep at x 500 (u +X, n -Y).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "host/db/block_reference.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/os/ini_file.h"
#include "openings/tests/door_fixture.h"

namespace openingtest {
namespace {

using host::geom::Point3d;
// Sine and cosine of 45 degrees: a leaf of 900 opened that far ends about 636.4 along the wall and
// 636.4 out from it.
const double kR = std::sqrt(0.5);

class DoorTypes : public DoorTest {
 protected:
  // Dialog 164 with the type of dialog 167 (its button) picked.
  std::string typed(int button, bool simple, const std::string& extra = "") {
    // Clicking a type button closes dialog 167 by itself, so no close directive follows it and
    // extra is already addressed to dialog 164. A size in extra therefore comes after the type has
    // proposed its own and replaces it.
    return DoorDialog(0, simple,
                      "#click 1104\n#dialog 167\n#click " + std::to_string(button) + "\n" + extra);
  }
  std::string place(const std::string& answers = "") {
    // Without answers, the last newline is the Enter that ends the placement loop. With answers it
    // completes the last one: place("\n") sends two Enters, one for each of two questions, and
    // "0\n4" ends with the 4 being entered.
    return "doorPlanDraw\n" + at(500, 0) + "\n" + answers + "\n";
  }
  template <class T>
  std::vector<const T*> all() {
    std::vector<const T*> out;
    // The cast gives null for entities of other types, and erased ones are still listed by the
    // model space, so both are filtered out. The pointers come from the database and are not
    // owned; use them before the document changes.
    for (host::db::ObjectId id : host.db().modelSpaceEntities())
      if (auto* e = dynamic_cast<const T*>(host.db().peek(id)); e && !id.isErased())
        out.push_back(e);
    return out;
  }
  std::vector<Seg> doorLines() {
    // The layer separates the door's own lines, such as thresholds, tracks and marks, from the
    // pieces and jambs of the cut wall.
    std::vector<Seg> out;
    for (const Seg& s : lines())
      if (s.layer == "DOOR") out.push_back(s);
    return out;
  }
};

TEST_F(DoorTypes, DoubleFlushLeavesMeetInTheMiddle) {
  plainWall();
  run(typed(1106, true) + place());
  auto p = plines();
  // The opening of 1800 runs from 500 to 2300. Each leaf takes 900, and the second is hinged at
  // the far jamb, so both arcs end at 1400.
  ASSERT_EQ(p.size(), 2u);
  EXPECT_TRUE(SamePoints(p[0].points, {pt(500, 0), pt(500, -900), pt(1400, 0)}));
  EXPECT_TRUE(SamePoints(p[1].points, {pt(2300, 0), pt(2300, -900), pt(1400, 0)}));
  EXPECT_TRUE(
      SameLines(lines(), {seg("WAL", -2000, 0, 500, 0), seg("WAL", 2300, 0, 4000, 0),
                          seg("WAL", -2000, 200, 500, 200), seg("WAL", 2300, 200, 4000, 200),
                          seg("WAL", 500, 0, 500, 200), seg("WAL", 2300, 0, 2300, 200)}));
}

TEST_F(DoorTypes, FortyFiveDegreeLeaf) {
  plainWall();
  run(typed(1107, true) + place());
  auto p = plines();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_TRUE(SamePoints(p[0].points, {pt(500, 0), pt(500 + 900 * kR, -900 * kR), pt(1400, 0)}));
  // A bulge is the tangent of a quarter of the arc's angle, here 45 / 4 degrees, or pi / 16.
  EXPECT_NEAR(std::abs(p[0].bulges[1]), std::tan(std::numbers::pi / 16), 1e-9);
}

TEST_F(DoorTypes, SwingLeafThenADashedLeafOnTheOtherSide) {
  plainWall();
  run(typed(1109, true) + place());
  auto p = plines();
  ASSERT_EQ(p.size(), 2u);
  // This type is hinged in the middle of the wall, at y 100, so the two leaves of 900 end at y
  // -800 and 1000.
  EXPECT_TRUE(SamePoints(p[0].points, {pt(500, 100), pt(500, -800), pt(1400, 100)}));
  EXPECT_TRUE(SamePoints(p[1].points, {pt(500, 100), pt(500, 1000), pt(1400, 100)}));
  EXPECT_EQ(p[0].linetype, "BYLAYER");
  EXPECT_EQ(p[1].linetype, "HIDDEN");
  // The dashed second leaf must not leave its linetype current, or whatever is drawn next would be
  // dashed too.
  EXPECT_EQ(host.session().sysvars().getString(host.session().currentDocument(), "CELTYPE"),
            "BYLAYER");
}

TEST_F(DoorTypes, FoldingLeavesZigzagAndACountOfZeroIsAskedAgain) {
  plainWall();
  // The 0 is refused and the question comes again; the 4 gives panels of 900 / 4 = 225.
  std::string out = run(typed(1111, true) + place("0\n4"));
  EXPECT_NE(out.find("\n접히는 갯수 <2>: "), std::string::npos) << out;
  auto p = plines();
  ASSERT_EQ(p.size(), 1u);
  // Each panel stands at 45 degrees and advances about 159.1 along the wall, so four of them end
  // near x 1136.4, short of the far jamb at 1400.
  const double d = 225 * kR;
  EXPECT_TRUE(SamePoints(p[0].points, {pt(500, 0), pt(500 + d, -d), pt(500 + 2 * d, 0),
                                       pt(500 + 3 * d, -d), pt(500 + 4 * d, 0)}));
}

TEST_F(DoorTypes, RevolvingCrossAndDrum) {
  plainWall();
  run(typed(1112, true) + place());
  auto circles = all<host::db::Circle>();
  ASSERT_EQ(circles.size(), 1u);
  // The centre is halfway along the opening of 1800 and halfway through the wall. The radius is
  // half the opening less 25, and each line of the cross is a full diameter at 45 degrees.
  EXPECT_TRUE(circles[0]->center().distanceTo(pt(1400, 100)) < 1e-6);
  EXPECT_NEAR(circles[0]->radius(), 875, 1e-6);
  auto leaves = doorLines();
  ASSERT_EQ(leaves.size(), 2u);
  const double r = 875 * kR;
  EXPECT_TRUE(SameLines(leaves, {seg("DOOR", 1400 + r, 100 + r, 1400 - r, 100 - r),
                                 seg("DOOR", 1400 - r, 100 + r, 1400 + r, 100 - r)}));
}

TEST_F(DoorTypes, HalfTurnLeafAndTwoLeavesOfGivenWidths) {
  plainWall();
  run(typed(1114, true) + place());
  auto p = plines();
  ASSERT_EQ(p.size(), 1u);
  // The leaf has turned 180 degrees and lies along the face at 500 - 900 = -400. Its arc is a half
  // circle, whose bulge is tan(45 degrees) = 1.
  EXPECT_TRUE(SamePoints(p[0].points, {pt(500, 0), pt(-400, 0), pt(1400, 0)}));
  EXPECT_NEAR(std::abs(p[0].bulges[1]), 1, 1e-9);

  host.session().newDocument();
  plainWall();
  // Two Enters accept the proposed widths of 500 and 1000. From jambs at 500 and 2000 the unequal
  // leaves then meet at x 1000.
  std::string out = run(typed(1116, true) + place("\n"));
  EXPECT_NE(out.find("\n첫번째 열리는 폭 <500>: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n두번째 열리는 폭 <1000>: "), std::string::npos) << out;
  p = plines();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_TRUE(SamePoints(p[0].points, {pt(500, 0), pt(500, -500), pt(1000, 0)}));
  EXPECT_TRUE(SamePoints(p[1].points, {pt(2000, 0), pt(2000, -1000), pt(1000, 0)}));
}

TEST_F(DoorTypes, SlidingTrackAndItsMark) {
  plainWall();
  run(typed(1117, true) + place());
  // The track is twice the width of 900 and is centred on the opening's middle, x 950, so it runs
  // from 50 to 1850; the mark crosses it there.
  EXPECT_TRUE(
      SameLines(doorLines(), {seg("DOOR", 50, 0, 1850, 0), seg("DOOR", 950, -200, 950, 200)}));
}

TEST_F(DoorTypes, DetailSingleFlushInAWoodFrame) {
  plainWall();
  run(DoorDialog(0, false) + place());
  auto p = plines();
  // The polylines come in the order near jamb frame, far jamb frame, leaf with its arc, leaf
  // outline. Later tests index into the same order.
  ASSERT_EQ(p.size(), 4u);
  EXPECT_TRUE(p[0].closed);
  EXPECT_TRUE(SamePoints(p[0].points, {pt(500, 0), pt(530, 0), pt(530, 40), pt(545, 40),
                                       pt(545, 160), pt(530, 160), pt(530, 200), pt(500, 200)}));
  EXPECT_TRUE(
      SamePoints(p[1].points, {pt(1400, 0), pt(1370, 0), pt(1370, 40), pt(1355, 40), pt(1355, 160),
                               pt(1370, 160), pt(1370, 200), pt(1400, 200)}));
  // The thresholds join matching edges of the two frames: from 545 to 1355 between the stops, at y
  // 40 and 160, and from 530 to 1370 at the faces.
  EXPECT_TRUE(
      SameLines(doorLines(), {seg("DOOR", 545, 160, 1355, 160), seg("DOOR", 545, 40, 1355, 40),
                              seg("DOOR", 530, 0, 1370, 0), seg("DOOR", 530, 200, 1370, 200)}));
  // Each frame takes 30 from the opening, so the leaf is 900 - 60 = 840 long and hinged at 530.
  // Its outline is 35 thick.
  EXPECT_TRUE(SamePoints(p[2].points, {pt(530, 0), pt(530, -840), pt(1370, 0)}));
  EXPECT_TRUE(SamePoints(p[3].points, {pt(530, 0), pt(565, 0), pt(565, -840), pt(530, -840)}));
}

TEST_F(DoorTypes, DetailThresholdsAtBothEndsOnlyAndDoubleLeavesOf870) {
  plainWall();
  run(typed(1106, false, "#select 1102 2\n") + place());
  // Only the lines at the two faces remain; those at y 40 and 160 belong to the full threshold
  // mode.
  EXPECT_TRUE(
      SameLines(doorLines(), {seg("DOOR", 530, 0, 2270, 0), seg("DOOR", 530, 200, 2270, 200)}));
  auto p = plines();
  ASSERT_EQ(p.size(), 6u);
  // The leaves share 1800 - 60 = 1740, so each is 870 and they meet at 1400. Two frames and two
  // polylines a leaf make the six.
  EXPECT_TRUE(SamePoints(p[2].points, {pt(530, 0), pt(530, -870), pt(1400, 0)}));
}

TEST_F(DoorTypes, DetailSwingDoorTakesFrameFourWithoutThresholds) {
  plainWall();
  run(typed(1109, false) + place());
  auto p = plines();
  ASSERT_GE(p.size(), 2u);
  // The frame is a plain block of 45 by 200 with no stop, since a stop would block a leaf that
  // passes through to both sides.
  EXPECT_TRUE(SamePoints(p[0].points, {pt(500, 0), pt(545, 0), pt(545, 200), pt(500, 200)}));
  EXPECT_TRUE(doorLines().empty());
}

TEST_F(DoorTypes, SteelFrameTypeFourIsOpenWithReturns) {
  plainWall();
  // Button 1019 chooses steel and 1125 the fourth frame type. Unlike the closed wooden block, the
  // outline is open toward the wall and turns back 30 along it at each face, ending at y 30 and
  // 170.
  run(DoorDialog(0, false, "#click 1074\n#dialog 166\n#click 1019\n#click 1125\n#close 1\n") +
      place());
  auto p = plines();
  ASSERT_GE(p.size(), 2u);
  EXPECT_FALSE(p[0].closed);
  EXPECT_TRUE(SamePoints(p[0].points, {pt(500, 30), pt(500, 0), pt(545, 0), pt(545, 200),
                                       pt(500, 200), pt(500, 170)}));
}

TEST_F(DoorTypes, FrameTwoSlopesToTheFarFace) {
  plainWall();
  run(DoorDialog(0, false, "#click 1074\n#dialog 166\n#click 1123\n#close 1\n") + place());
  auto p = plines();
  ASSERT_GE(p.size(), 1u);
  // The near side steps back at y 40 as in the first frame type, but the far side runs straight
  // from (545, 120) to (530, 200).
  EXPECT_TRUE(SamePoints(p[0].points, {pt(500, 0), pt(530, 0), pt(530, 40), pt(545, 40),
                                       pt(545, 120), pt(530, 200), pt(500, 200)}));
}

TEST_F(DoorTypes, DefinedFrameWidthIsCentredInTheWall) {
  plainWall();
  run(DoorDialog(0, false, "#click 1091\n#set 1084 120\n") + place());
  auto p = plines();
  ASSERT_GE(p.size(), 1u);
  // A frame of 120 in a wall of 200 leaves 40 on each side, so it runs from y 40 to 160. The steps
  // stay 40 deep, which narrows the stop to y 80 to 120.
  EXPECT_TRUE(SamePoints(p[0].points, {pt(500, 40), pt(530, 40), pt(530, 80), pt(545, 80),
                                       pt(545, 120), pt(530, 120), pt(530, 160), pt(500, 160)}));
}

TEST_F(DoorTypes, PositionedFrameStandsAtItsOffset) {
  plainWall();
  run(DoorDialog(0, false, "#select 1080 1\n#set 1085 30\n") + place());
  auto p = plines();
  ASSERT_GE(p.size(), 1u);
  // The offset is measured from the picked face into the wall.
  EXPECT_TRUE(p[0].points[0].distanceTo(pt(500, 30)) < 1e-6);
}

TEST_F(DoorTypes, DetailRevolvingDoorInsertsTheSymbolOrNamesItsAbsence) {
  const std::string windows = (install.root() / "windows").string();
  ::setenv("QV_WINDOWS_DIR", windows.c_str(), 1);
  host::os::writeProfileString("INSTALL", "PATH", install.root().string(), "Quarvent.ini");
  plainWall();
  run(typed(1112, false) + place());
  auto inserts = all<host::db::BlockReference>();
  ASSERT_EQ(inserts.size(), 1u);
  EXPECT_TRUE(inserts[0]->position().distanceTo(pt(1400, 100)) < 1e-6);
  EXPECT_NEAR(inserts[0]->scaleFactors().x, 1755, 1e-9);
  EXPECT_NEAR(inserts[0]->rotation(), 0, 1e-9);

  host.session().newDocument();
  // Without the Libr folder the symbol drawing cannot be found; the command must then say which
  // drawing is absent and insert nothing.
  std::filesystem::remove_all(install.root() / "Libr");
  plainWall();
  // No type is picked this time: the module still holds the revolving door and the Detail style
  // from the run before, even in a new document.
  std::string out = run(DoorDialog(0, false) + place());
  EXPECT_NE(out.find("회전문 심볼 도면"), std::string::npos) << out;
  EXPECT_TRUE(all<host::db::BlockReference>().empty());
  ::unsetenv("QV_WINDOWS_DIR");
}

}  // namespace
}  // namespace openingtest

namespace openingtest {
namespace {

TEST_F(DoorTypes, DetailSlidingTrackOffTheFaceAndItsPanel) {
  plainWall();
  run(typed(1117, false) + place());
  std::vector<Seg> track;
  // Horizontal lines count only when they lie more than 10 outside the near face, which leaves out
  // the frame's thresholds at y 0 and beyond. The upright mark is kept wherever it lies.
  for (const Seg& s : doorLines())
    if (s.a.y == s.b.y ? s.a.y - offset < -10 : true) track.push_back(s);
  // The track is 2 * 840 = 1680 long, centred on x 950 and 20 off the face; the mark of the Simple
  // style is shifted by the same 20.
  EXPECT_TRUE(
      SameLines(track, {seg("DOOR", 110, -20, 1790, -20), seg("DOOR", 950, -220, 950, 180)}));
  auto p = plines();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_TRUE(SamePoints(p[2].points, {pt(530, -20), pt(530, -55), pt(1370, -55), pt(1370, -20)}));
}

TEST_F(DoorTypes, DetailFoldingPanelsAreClosedAndMarked) {
  plainWall();
  std::string out = run(typed(1111, false) + place("2"));
  EXPECT_NE(out.find("\n접히는 갯수 <"), std::string::npos) << out;
  auto p = plines();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_TRUE(p[2].closed && p[3].closed);
  // The clear width of 840 is shared by two panels of 420, each at 45 degrees.
  const double d = 420 * kR;
  EXPECT_TRUE(p[2].points[1].distanceTo(pt(530 + d, -d)) < 1e-6);
  // Three marks a panel besides the frame's thresholds.
  EXPECT_EQ(doorLines().size(), 4u + 6u);
}

TEST_F(DoorTypes, AnObliqueWallTakesTheDoorTurned) {
  const double a = std::numbers::pi / 6, c = std::cos(a), s = std::sin(a);
  // Turns a point by 30 degrees about the origin, so that the wall, the pick and the expected door
  // all come from the straight layout. The pick (500, 0), for example, becomes about (433.01,
  // 250).
  auto turn = [&](double x, double y) { return std::pair{x * c - y * s, x * s + y * c}; };
  for (double y : {0.0, 200.0}) {
    auto [x1, y1] = turn(-2000, y);
    auto [x2, y2] = turn(4000, y);
    wall("WAL", x1, y1, x2, y2);
  }
  auto [px, py] = turn(500, 0);
  char pick[96];
  // The turned coordinates are not round numbers, so the pick is written with ten decimals to keep
  // it on the oblique face.
  std::snprintf(pick, sizeof pick, "%.10f,%.10f", px, py);
  run(DoorDialog(0, true) + "doorPlanDraw\n" + pick + "\n\n");
  auto p = plines();
  ASSERT_EQ(p.size(), 1u);
  auto tp = [&](double x, double y) {
    auto [tx, ty] = turn(x, y);
    return pt(tx, ty);
  };
  EXPECT_TRUE(SamePoints(p[0].points, {tp(500, 0), tp(500, -900), tp(1400, 0)}));
  EXPECT_EQ(lines().size(), 6u);
}

}  // namespace
}  // namespace openingtest

namespace openingtest {
namespace {

TEST_F(DoorTypes, DetailOutlinesOfTheHalfTurnAndFortyFiveDegreeLeaves) {
  plainWall();
  run(typed(1114, false) + place());
  auto p = plines();
  ASSERT_EQ(p.size(), 4u);
  // The leaf of 840 lies back along the face from 530 to -310, and its outline adds the thickness
  // of 35 on the side away from the wall.
  EXPECT_TRUE(SamePoints(p[2].points, {pt(530, 0), pt(-310, 0), pt(1370, 0)}));
  EXPECT_TRUE(SamePoints(p[3].points, {pt(530, 0), pt(530, -35), pt(-310, -35), pt(-310, 0)}));

  host.session().newDocument();
  plainWall();
  run(typed(1107, false) + place());
  p = plines();
  ASSERT_EQ(p.size(), 4u);
  const Point3d m = pt(530 + 840 * kR, -840 * kR), a = pt(1370, 0), hinge = pt(530, 0);
  // The thickness is laid along the line from the leaf's tip to the arc's far end, about 67.5
  // degrees, not square to the leaf, which would be 45. The outline is therefore a parallelogram:
  // c is 35 from the hinge in that direction and d is c moved by the leaf's own length and
  // direction.
  const double ma = std::atan2(a.y - m.y, a.x - m.x);
  const Point3d c(hinge.x + 35 * std::cos(ma), hinge.y + 35 * std::sin(ma), 0);
  const Point3d d(c.x + 840 * kR, c.y - 840 * kR, 0);
  EXPECT_TRUE(SamePoints(p[3].points, {hinge, c, d, m}));
}

}  // namespace
}  // namespace openingtest
