// Windows placed by the three methods on a wall along X: the opening over the window, the
// faces cut and closed at the jambs, the sill lines, the window's start by the pick, the wall
// end distance and the method-2 adjustment, and the refusals that draw nothing.
#include <cstdio>

#include "openings/tests/window_fixture.h"

namespace openingtest {
namespace {

// Expected drawings for windows 1200 wide in the wall of wallAlongX, whose faces run from 0 to
// 8000 at y 0 and y 200.
class WindowPlacement : public WindowTest {
 protected:
  // The cut wall of an opening from x0 to x1 with its sill lines.
  std::vector<Seg> cutWall(double x0, double x1) {
    // Two stubs are left of each face, then a WAL line closes each jamb and a DOOR sill line
    // crosses the opening on each face. With 2400 and 3600 the stubs are 0 to 2400 and 3600 to
    // 8000.
    return {seg("WAL", 0, 0, x0, 0),     seg("WAL", x1, 0, 8000, 0),
            seg("WAL", 0, 200, x0, 200), seg("WAL", x1, 200, 8000, 200),
            seg("WAL", x0, 0, x0, 200),  seg("WAL", x1, 0, x1, 200),
            seg("DOOR", x0, 0, x1, 0),   seg("DOOR", x0, 200, x1, 200)};
  }
  // The Simple style of type 9 adds one line, halfway between the faces at y 100.
  std::vector<Seg> withCentreLine(std::vector<Seg> expected, double x0, double x1) {
    expected.push_back(seg("DOOR", x0, 100, x1, 100));
    return expected;
  }
};

TEST_F(WindowPlacement, OnePointCentresTheWindowOnThePickFromEitherFace) {
  for (double face : {0.0, 200.0}) {
    SCOPED_TRACE(face);
    // The second face needs an uncut wall. The module stays loaded, so its style is already Simple
    // by then and WindowDialog leaves out the toggle.
    host.session().newDocument();
    wallAlongX();
    std::string out = run(WindowDialog(1, 9, true) + "windowPlanDraw\n" + at(3000, face) + "\n\n");
    EXPECT_NE(out.find(">> Window Plan Draw"), std::string::npos) << out;
    EXPECT_NE(out.find("\n대화상자(D)/취소(U)/<내벽 기준점>: "), std::string::npos) << out;
    // Half of 1200 on either side of the pick at 3000 gives 2400 to 3600, whichever face was
    // picked.
    EXPECT_TRUE(SameLines(lines(), withCentreLine(cutWall(2400, 3600), 2400, 3600)));
  }
}

TEST_F(WindowPlacement, TheWallEndDistanceStartsTheWindowFromTheNearerEnd) {
  wallAlongX();
  run(WindowDialog(1, 9, true, "#click 234\n#set 251 500\n") + "windowPlanDraw\n" + at(1000, 0) +
      "\n" + at(7000, 200) + "\n\n");
  // The pick only chooses the end to measure from: 1000 is nearer 0, so the window runs from 500
  // to 1700; 7000 is nearer 8000, so it ends at 7500 and starts at 6300.
  std::vector<Seg> expected = {seg("WAL", 0, 0, 500, 0),         seg("WAL", 1700, 0, 6300, 0),
                               seg("WAL", 7500, 0, 8000, 0),     seg("WAL", 0, 200, 500, 200),
                               seg("WAL", 1700, 200, 6300, 200), seg("WAL", 7500, 200, 8000, 200),
                               seg("WAL", 500, 0, 500, 200),     seg("WAL", 1700, 0, 1700, 200),
                               seg("WAL", 6300, 0, 6300, 200),   seg("WAL", 7500, 0, 7500, 200),
                               seg("DOOR", 500, 0, 1700, 0),     seg("DOOR", 500, 200, 1700, 200),
                               seg("DOOR", 6300, 0, 7500, 0),    seg("DOOR", 6300, 200, 7500, 200),
                               seg("DOOR", 500, 100, 1700, 100), seg("DOOR", 6300, 100, 7500, 100)};
  EXPECT_TRUE(SameLines(lines(), expected));
}

TEST_F(WindowPlacement, TheAdjustmentMovesTheStartAndIsOfferedNextTime) {
  wallAlongX();
  // Each window takes a start, a direction point and an adjustment. After the second direction
  // point, the first empty line accepts the offered 150 and the last one ends the command.
  std::string out = run(WindowDialog(2, 9, true) + "windowPlanDraw\n" + at(1000, 0) + "\n" +
                        at(2000, 0) + "\n150\n" + at(5000, 200) + "\n" + at(6000, 200) + "\n\n\n");
  EXPECT_NE(out.find("\n조정 거리 <0.00>: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n조정 거리 <150.00>: "), std::string::npos) << out;
  // The adjustment is added to the picked start: 1000 + 150 gives 1150 to 2350, and 5000 + 150
  // gives 5150 to 6350.
  std::vector<Seg> expected = {
      seg("WAL", 0, 0, 1150, 0),         seg("WAL", 2350, 0, 5150, 0),
      seg("WAL", 6350, 0, 8000, 0),      seg("WAL", 0, 200, 1150, 200),
      seg("WAL", 2350, 200, 5150, 200),  seg("WAL", 6350, 200, 8000, 200),
      seg("WAL", 1150, 0, 1150, 200),    seg("WAL", 2350, 0, 2350, 200),
      seg("WAL", 5150, 0, 5150, 200),    seg("WAL", 6350, 0, 6350, 200),
      seg("DOOR", 1150, 0, 2350, 0),     seg("DOOR", 1150, 200, 2350, 200),
      seg("DOOR", 5150, 0, 6350, 0),     seg("DOOR", 5150, 200, 6350, 200),
      seg("DOOR", 1150, 100, 2350, 100), seg("DOOR", 5150, 100, 6350, 100)};
  EXPECT_TRUE(SameLines(lines(), expected));
}

TEST_F(WindowPlacement, BadPicksDrawNothingAndLoseNoLine) {
  struct Case {
    const char* name;
    std::string pick;
    const char* message;
  };
  // The first pick is 100 away from the only face and finds no line; the second lies on that face
  // but has no opposite face to pair with.
  for (const Case& c : {Case{"no line", at(3000, 100), "\n<*ERROR*> 벽체선이 존재하지 않습니다."},
                        Case{"one face", at(3000, 0), "\n<*ERROR*> 벽체를 정확하게 선택하세요."}}) {
    SCOPED_TRACE(c.name);
    host.session().newDocument();
    wall("WAL", 0, 0, 8000, 0);
    const auto before = lines();
    std::string out = run(WindowDialog(1, 9, true) + "windowPlanDraw\n" + c.pick + "\n\n");
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_TRUE(SameLines(lines(), before));
    EXPECT_EQ(count("LWPOLYLINE"), 0);
  }
}

// A point typed with six decimals on a face turned 30 degrees near the origin lies on it only
// to rounding; the window is still placed.
TEST_F(WindowPlacement, APointTypedOnATurnedFaceFindsTheWall) {
  turn = 30;
  wallAlongX();
  // The pick is on the far face, at y 200 before the turn.
  const host::geom::Point3d p = pt(3000, 200);
  char typed[64];
  std::snprintf(typed, sizeof typed, "%.6f,%.6f", p.x, p.y);
  std::string out = run(WindowDialog(1, 9, true) + "windowPlanDraw\n" + typed + "\n\n");
  EXPECT_EQ(out.find("<*ERROR*>"), std::string::npos) << out;
  // The expected numbers stay those of the unturned wall; the wider tolerance leaves room for the
  // rounded pick.
  EXPECT_TRUE(SameLines(lines(), withCentreLine(cutWall(2400, 3600), 2400, 3600), 1e-3));
}

TEST_F(WindowPlacement, UndoTakesBackTheLastWindowWithItsCut) {
  wallAlongX();
  const auto start = lines();
  // The keyword answers the prompt for a third window, so the one at 6000 goes and the one at 3000
  // stays.
  run(WindowDialog(1, 9, true) + "windowPlanDraw\n" + at(3000, 0) + "\n" + at(6000, 0) + "\nu\n\n");
  EXPECT_TRUE(SameLines(lines(), withCentreLine(cutWall(2400, 3600), 2400, 3600)));
  // Outside the command, a single undo is enough to remove the remaining window and restore the
  // whole wall.
  run("u\n");
  EXPECT_TRUE(SameLines(lines(), start));
}

}  // namespace
}  // namespace openingtest
