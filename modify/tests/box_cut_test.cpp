// Box cut and reference rotate through the headless host: wall lines broken at rectangles and
// closed polylines either way round, contents erased or moved and scaled, what is left alone
// (centre lines, objects inside), the refusals, and the reference rotate with and without
// scaling.
#include <cmath>
#include <filesystem>

#include "host/editor/sysvars.h"
#include "modify/box_cut.h"
#include "modify/tests/modify_tools_fixture.h"
#include "rxSymbolTables.h"
#include "testing/same_geometry.h"

namespace modifytest {
namespace {

using qv::modify::BoxBoundary;
using qv::modify::interiorPolygon;
using qv::modify::rectangleBoundary;
using qv::modify::selectionPolygon;

// Fixture for the box cut command "bb". Each test draws walls, scripts the "bem" dialog ahead of
// the command text and compares the lines left with the expected segments. The dialog's settings
// outlive a run, so a test that needs the defaults again calls reloadModule, after which only
// newly drawn lines are expected.
class BoxCutTest : public ModifyToolsTest {
 protected:
  void SetUp() override {
    ModifyToolsTest::SetUp();
    loadModule("Qv90Modify3");
  }
  // Two wall faces along X through the box's area.
  void twoWalls() {
    // Two faces 200 apart, each 2000 long, so that a box around x 0 cuts both in the middle and
    // leaves a piece on either side.
    line("WAL", -1000, 0, 1000, 0);
    line("WAL", -1000, 200, 1000, 200);
  }
  // What the erase leaves of twoWalls with a box from x -100 to 100.
  std::vector<Seg> erasedBetween(double from, double to) {
    // The cut falls one unit outside the box on each side: for a box from -100 to 100 the left
    // pieces end at -101 and the right ones start at 101.
    return {seg("WAL", -1000, 0, from - 1, 0), seg("WAL", to + 1, 0, 1000, 0),
            seg("WAL", -1000, 200, from - 1, 200), seg("WAL", to + 1, 200, 1000, 200)};
  }
  // The extra clicks stand between the choice of erase and OK, so they change the settings of the
  // run that follows. The caller puts the command name after this text.
  static std::string erase(const std::string& extra = "") {
    return "#dialog bem\n#click bc_e\n" + extra + "#click accept\n";
  }
  // The same script with move chosen instead of erase. The run then also needs the base and target
  // points, and a scale base point when the factor is not 1.
  static std::string moveWith(const std::string& extra = "") {
    return "#dialog bem\n#click bc_m\n" + extra + "#click accept\n";
  }
};

// Each rectangle has the same extent, so the expected pieces are the same whichever corner comes
// first. The set is repeated at 1e7, where neighbouring doubles lie about 2e-9 apart, so the
// tolerance there is widened from 1e-9 to 1e-6.
TEST_F(BoxCutTest, RectangleEitherWayRoundBreaksBothWallsAndErasesTheInside) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
  } cases[] = {
      {"lower left to upper right", -100, -100, 100, 300},
      {"upper left to lower right", -100, 300, 100, -100},
      {"upper right to lower left", 100, 300, -100, -100},
  };
  for (double site : {0.0, 1e7}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (site ? " at site" : ""));
      offset = site;
      reloadModule();
      twoWalls();
      std::string out = run(erase() + "bb\n" + at(c.x1, c.y1) + "\n" + at(c.x2, c.y2) + "\n\n");
      EXPECT_NE(out.find("\n>> Box Cutting Erase & Move"), std::string::npos) << out;
      // The command asks for another box after the first one. The blank line at the end of the
      // input answers this second prompt and ends the run.
      EXPECT_EQ(Occurrences(out, "\n시작점: "), 2u) << out;
      EXPECT_TRUE(walltest::SameLines(lines(), erasedBetween(-100, 100), site ? 1e-6 : 1e-9));
    }
  }
}

// The first corner list runs counter-clockwise and the second clockwise. Both enclose the
// rectangle of the test above, so the inside must be found from the direction of the boundary and
// the same pieces must remain.
TEST_F(BoxCutTest, ClosedPolylineEitherWayRound) {
  for (const char* corners :
       {"-100,-100\n100,-100\n100,300\n-100,300\n", "-100,-100\n-100,300\n100,300\n100,-100\n"}) {
    SCOPED_TRACE(corners);
    reloadModule();
    twoWalls();
    std::string out = run(erase("#click r_poly\n") + "bb\n" + corners + "C\n\n");
    // The first corner answers a different prompt. The other three corners and the C that closes
    // the boundary make up the four.
    EXPECT_EQ(Occurrences(out, "\n>> 닫기(C)/<다음점>: "), 4u) << out;
    EXPECT_TRUE(walltest::SameLines(lines(), erasedBetween(-100, 100), 1e-9));
    // The boundary polyline must not stay in the drawing after the cut.
    EXPECT_TRUE(items("LWPOLYLINE").empty());
  }
}

// The boundary is left open by Enter after three corners, by Escape after three corners and by
// Enter after a single point. Each must report the error, leave both walls whole and leave no
// polyline behind. The drawing is not rebuilt between the rounds, because a correct round changes
// nothing.
TEST_F(BoxCutTest, PolylineEndedWithoutCloseErasesNothing) {
  twoWalls();
  for (const std::vector<std::string>& keys :
       {std::vector<std::string>{"bb", "-100,-100", "100,-100", "100,300", ""},
        std::vector<std::string>{"bb", "-100,-100", "100,-100", "100,300", kEsc},
        std::vector<std::string>{"bb", "-100,-100", ""}}) {
    queueDialog("#dialog bem\n#click bc_e\n#click r_poly\n#click accept\n");
    std::string out = runKeys(keys);
    EXPECT_NE(out.find("\n<*ERROR*> 닫혀진 폴리선이 아닙니다."), std::string::npos) << out;
    EXPECT_TRUE(walltest::SameLines(
        lines(), {seg("WAL", -1000, 0, 1000, 0), seg("WAL", -1000, 200, 1000, 200)}, 1e-9));
    EXPECT_TRUE(items("LWPOLYLINE").empty());
  }
}

// The toggle i_obj is on by default, so one click turns it off. It decides only about whole
// objects inside the box: the wall pieces between the cuts are erased in both rounds, the block
// only while the toggle is on.
TEST_F(BoxCutTest, InsideObjectsOffLeavesTheBlockButErasesTheCutPieces) {
  for (bool inside : {false, true}) {
    SCOPED_TRACE(inside);
    reloadModule();
    twoWalls();
    // The block is inserted at (0, 100), midway between the faces and well inside the box, so it
    // does not touch the boundary.
    blockAt("0", 0, 100);
    run(erase(inside ? "" : "#click i_obj\n") + "bb\n-100,-100\n100,300\n\n");
    EXPECT_TRUE(walltest::SameLines(lines(), erasedBetween(-100, 100), 1e-9));
    EXPECT_EQ(items("INSERT").size(), inside ? 0u : 1u);
  }
}

// Centre lines are excluded by default, and one click on c_lay ends that. The CEN line crosses the
// box from bottom to top, so when it is included it is cut one unit outside y -100 and y 300, at
// -101 and 301.
TEST_F(BoxCutTest, CentreLinesAreLeftWholeUnlessTheToggleIsOff) {
  for (bool exclude : {true, false}) {
    SCOPED_TRACE(exclude);
    reloadModule();
    twoWalls();
    line("CEN", 0, -1000, 0, 1000);
    run(erase(exclude ? "" : "#click c_lay\n") + "bb\n-100,-100\n100,300\n\n");
    std::vector<Seg> left = erasedBetween(-100, 100);
    if (exclude) {
      left.push_back(seg("CEN", 0, -1000, 0, 1000));
    } else {
      left.push_back(seg("CEN", 0, -1000, 0, -101));
      left.push_back(seg("CEN", 0, 301, 0, 1000));
    }
    EXPECT_TRUE(walltest::SameLines(lines(), left, 1e-9));
  }
}

// The points after the box are the base and target of the move, here 500 along X. With a factor
// other than 1 a third point follows, the base of the scaling.
TEST_F(BoxCutTest, MoveWithAndWithoutScale) {
  twoWalls();
  std::string out = run(moveWith() + "bb\n-100,-100\n100,300\n0,0\n500,0\n\n");
  EXPECT_NE(out.find("\n이동 기준점: "), std::string::npos) << out;
  EXPECT_EQ(out.find("\n축척 기준점: "), std::string::npos) << out;
  // The wall pieces inside the cuts run from -99 to 99, so moved by 500 they lie from 401 to 599.
  // The four outer pieces stay where they were.
  std::vector<Seg> moved = {seg("WAL", -1000, 0, -101, 0),     seg("WAL", 101, 0, 1000, 0),
                            seg("WAL", -1000, 200, -101, 200), seg("WAL", 101, 200, 1000, 200),
                            seg("WAL", 401, 0, 599, 0),        seg("WAL", 401, 200, 599, 200)};
  EXPECT_TRUE(walltest::SameLines(lines(), moved, 1e-9));

  reloadModule();
  twoWalls();
  out = run(moveWith("#set scale1 2\n") + "bb\n-100,-100\n100,300\n0,0\n500,0\n500,0\n\n");
  EXPECT_NE(out.find("\n축척 기준점: "), std::string::npos) << out;
  // Only the four outer pieces are kept in the list, since scaling does not touch them. The moved
  // pieces are then scaled by 2 about (500, 0): x 401 becomes 500 - 2 * 99 = 302, x 599 becomes
  // 698, and the upper wall goes from y 200 to y 400.
  moved.resize(4);
  moved.push_back(seg("WAL", 302, 0, 698, 0));
  moved.push_back(seg("WAL", 302, 400, 698, 400));
  EXPECT_TRUE(walltest::SameLines(lines(), moved, 1e-9));
  // The dialog keeps the factor for the next run.
  out = run(moveWith() + "bb\n-600,-100\n-400,300\n0,0\n0,1000\n0,1000\n\n");
  EXPECT_NE(out.find("\n축척 기준점: "), std::string::npos) << out;
}

// Tab into the scale box of the DCL dialog selects the factor it shows, so that the digit typed
// replaces it; the box is left (and its value taken) at OK, at Enter or at the next Tab.
TEST_F(BoxCutTest, TabIntoTheScaleBoxSelectsItsTextSoTypingReplacesIt) {
  // Three ways to leave the box: OK pressed straight away, Enter in the box, and Tab followed by
  // OK.
  const char* leaves[] = {"#click accept\n", "#key Enter\n", "#key Tab\n#click accept\n"};
  for (const char* leave : leaves) {
    reloadModule();
    twoWalls();
    std::string out =
        run(std::string("#dialog bem\n#click bc_m\n#focus i_obj\n#key Tab\n#key 2\n") + leave +
            "bb\n-100,-100\n100,300\n0,0\n500,0\n500,0\n\n");
    EXPECT_NE(out.find("\n축척 기준점: "), std::string::npos) << leave << out;
    // These are the results for a factor of exactly 2, as in the test above. A 2 added to the text
    // already in the box would give another factor and other coordinates.
    const std::vector<Seg> moved = {
        seg("WAL", -1000, 0, -101, 0),     seg("WAL", 101, 0, 1000, 0),
        seg("WAL", -1000, 200, -101, 200), seg("WAL", 101, 200, 1000, 200),
        seg("WAL", 302, 0, 698, 0),        seg("WAL", 302, 400, 698, 400)};
    EXPECT_TRUE(walltest::SameLines(lines(), moved, 1e-9)) << leave;
  }
}

// The first box lies far from everything and finds nothing. The second meets the circle, which
// spans x 50 to 150 and so crosses the box edge at x 100. The circle is refused with one message,
// although it crosses that edge twice, while the walls are still cut.
TEST_F(BoxCutTest, Refusals) {
  twoWalls();
  circleOn("WAL", 100, 100, 50);
  std::string out = run(erase() + "bb\n3000,3000\n3100,3100\n");
  EXPECT_NE(out.find("\n<*ERROR*> 엔티티를 찾을 수 없습니다."), std::string::npos) << out;
  out = run(erase() + "bb\n-100,-100\n100,300\n\n");
  EXPECT_EQ(Occurrences(out, "\n<*ERROR*> 선만 선택하세요."), 1u) << out;
  EXPECT_EQ(items("CIRCLE").size(), 1u);  // crossing the boundary: not inside
  EXPECT_TRUE(walltest::SameLines(lines(), erasedBetween(-100, 100), 1e-9));
}

// The layer table written here has only a WAL row. With no centre-line layer to compare against,
// the exclusion has no effect although it is on, so the CEN line is cut like the walls and the
// missing layer is reported.
TEST_F(BoxCutTest, NoCentreLineLayerInTheTableExcludesNothing) {
  install.writeFile("Info/Default.lah",
                    "C04WALL LINE                        WAL            2           CONTINUOUS\n");
  twoWalls();
  line("CEN", 0, -1000, 0, 1000);
  std::string out = run(erase() + "bb\n-100,-100\n100,300\n\n");
  EXPECT_NE(out.find("\n<*ERROR*> 중심선(CEN) 레이어가 올려지지 않았습니다."), std::string::npos)
      << out;
  std::vector<Seg> left = erasedBetween(-100, 100);
  left.push_back(seg("CEN", 0, -1000, 0, -101));
  left.push_back(seg("CEN", 0, 301, 0, 1000));
  EXPECT_TRUE(walltest::SameLines(lines(), left, 1e-9));
}

// OSMODE is set to 33 once and must still be 33 after a cancelled run and again after a completed
// one.
TEST_F(BoxCutTest, CancelledDialogDoesNothingAndKeepsOsmode) {
  twoWalls();
  run("(setvar \"OSMODE\" 33)\n#dialog bem\n#click bc_e\n#click cancel\nbb\n");
  EXPECT_EQ(lines().size(), 2u);
  EXPECT_EQ(sysInt("OSMODE"), 33);
  run(erase() + "bb\n-100,-100\n100,300\n\n");
  EXPECT_EQ(sysInt("OSMODE"), 33);
}

TEST_F(BoxCutTest, MissingDialogFileIsReported) {
  std::filesystem::remove(install.lisp() / "bem.dcl");
  twoWalls();
  std::string out = run("bb\n");
  EXPECT_NE(out.find("\n<*ERROR*> 'BEM.DCL' 파일을 찾을 수 없습니다."), std::string::npos) << out;
  EXPECT_EQ(lines().size(), 2u);
}

// Both rectangles cover 0 to 100 on each axis, one given from lower left to upper right and the
// other from upper left to lower right. The interior polygon must lie within the sides and the
// selection polygon outside them for either direction.
TEST_F(BoxCutTest, OffsetPolygonsFollowTheBoundaryOrientation) {
  using host::geom::Point3d;
  // A corner shifted by 5 along its diagonal moves 5 / sqrt(2), about 3.54, on each axis. The
  // corner (0, 0) goes to (3.54, 3.54) inward and to (-3.54, -3.54) outward.
  const double h = 5 / std::sqrt(2.0);
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise);
    BoxBoundary b = clockwise ? rectangleBoundary({0, 100, 0}, {100, 0, 0})
                              : rectangleBoundary({0, 0, 0}, {100, 100, 0});
    for (const Point3d& p : interiorPolygon(b, 5)) {
      EXPECT_NEAR(std::min({p.x, p.y, 100 - p.x, 100 - p.y}), h, 1e-9);
    }
    for (const Point3d& p : selectionPolygon(b, 5)) {
      EXPECT_NEAR(std::max({-p.x, -p.y, p.x - 100, p.y - 100}), h, 1e-9);
    }
  }
}

// The version command must find the module by the short names as well as by the long one, so the
// module lookup is checked for "bb" and for the long name without its prefix.
TEST_F(BoxCutTest, CommandVersionNamesTheModuleByTheLocalNames) {
  ASSERT_EQ(host.load("QvVersion"), "");
  for (const char* name : {"bb", "rr", "QvReferenceRotate"}) {
    SCOPED_TRACE(name);
    std::string out = run(std::string("QVCMDVER\n") + name + "\n");
    EXPECT_NE(out.find("\n>> 버전 : 9.0"), std::string::npos) << out;
  }
  EXPECT_EQ(host.modules().findModuleExporting("bb"), "Qv90Modify3");
  EXPECT_EQ(host.modules().findModuleExporting("ReferenceRotate"), "Qv90Modify3");
}

// Fixture for the reference rotate command "rr". The four points in rotate() turn the reference
// from (0,0)-(100,0) to (500,500)-(500,700): a move to (500, 500), a quarter turn and a length
// ratio of 200 / 100 = 2.
class ReferenceRotateTest : public ModifyToolsTest {
 protected:
  void SetUp() override {
    ModifyToolsTest::SetUp();
    loadModule("Qv90Modify3");
  }
  std::string rotate(const std::string& answer) {
    return run("rr\nall\n\n0,0\n100,0\n500,500\n500,700\n" + answer);
  }
};

// Only Y applies the ratio, so the line of 100 becomes 200 long. N and a bare Enter both keep it
// at 100.
TEST_F(ReferenceRotateTest, MovesTurnsAndScalesOnRequest) {
  struct Case {
    const char* answer;
    double length;
  } cases[] = {{"Y\n", 200}, {"N\n", 100}, {"\n", 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    freshDrawing();
    line("WAL", 0, 0, 100, 0);
    std::string out = rotate(c.answer);
    EXPECT_NE(out.find("\n>> Reference Rotate"), std::string::npos) << out;
    EXPECT_NE(out.find("\n축척을 적용할까요 ? <Y/N>: "), std::string::npos) << out;
    EXPECT_TRUE(walltest::SameLines(lines(), {seg("WAL", 500, 500, 500, 500 + c.length)}, 1e-9));
  }
}

// With ACADVER at 14.0 the scale question is not asked, so no answer is supplied, and the line is
// moved and turned at its own length.
TEST_F(ReferenceRotateTest, OtherHostVersionsAreNotAsked) {
  setSys("ACADVER", host::db::TypedValue(host::editor::RTSTR, "14.0"));
  line("WAL", 0, 0, 100, 0);
  std::string out = rotate("");
  EXPECT_EQ(out.find("축척을 적용할까요"), std::string::npos) << out;
  EXPECT_TRUE(walltest::SameLines(lines(), {seg("WAL", 500, 500, 500, 600)}, 1e-9));
}

// Escape is tried after two of the four points and then at the object selection. Both ways out
// must put OSMODE back to 33.
TEST_F(ReferenceRotateTest, EscapeAtTheThirdPointChangesNothing) {
  line("WAL", 0, 0, 100, 0);
  run("(setvar \"OSMODE\" 33)\n");
  runKeys({"rr", "all", "", "0,0", "100,0", kEsc});
  EXPECT_TRUE(walltest::SameLines(lines(), {seg("WAL", 0, 0, 100, 0)}, 1e-9));
  EXPECT_EQ(sysInt("OSMODE"), 33);
  runKeys({"rr", kEsc});
  EXPECT_EQ(sysInt("OSMODE"), 33);
}

}  // namespace
}  // namespace modifytest
