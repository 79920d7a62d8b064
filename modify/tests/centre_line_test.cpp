// Centre-line extend and fillet through the headless host: the lengths offered and kept, the
// end that moves on either side of the pick, parallel lines, refused lengths and picks.
#include "host/editor/sysvars.h"
#include "modify/centre_line_tools.h"
#include "modify/tests/modify_tools_fixture.h"

namespace modifytest {
namespace {

using qv::modify::LineEnds;
using qv::modify::MoveLineEndToCorner;

// Fixture for the centre-line extend and fillet commands. The module remembers the last length
// entered, so loops that expect the first offered length reload it before each case.
class CenterLine : public ModifyToolsTest {
 protected:
  void SetUp() override {
    ModifyToolsTest::SetUp();
    loadModule("Qv90CenLine");
  }
};

// The picked side of the base line is kept and the line's other end is placed the given length
// past the base. Picked at 100, a line from 0 to 500 or from 0 to 2000 ends at 1000 + 300 = 1300.
// Picked at 2500, a line from 1200 to 3000 starts at 1000 - 300 = 700. Which end is the start
// makes no difference.
TEST_F(CenterLine, ExtendMovesTheEndNearerTheBaseLinePastIt) {
  struct Case {
    const char* name;
    double x1, x2, pick;  // a line along y = 0; the base line is x = 1000
    const char* length;
    double left1, left2;
  } cases[] = {
      {"short of the base", 0, 500, 100, "", 0, 1300},
      {"start towards the base", 500, 0, 100, "", 1300, 0},
      {"crossing, made shorter", 0, 2000, 100, "", 0, 1300},
      {"crossing, start beyond", 1500, 0, 100, "", 1300, 0},
      {"picked beyond the base", 1200, 3000, 2500, "", 700, 3000},
      {"length 0", 0, 500, 100, "0", 0, 1000},
  };
  // Far from the origin, and all coordinates negative: extended like any other.
  for (double site : {0.0, -1e6, 1e7}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(site));
      offset = site;
      reloadModule();
      line("CEN", 1000, -500, 1000, 500);
      line("CEN", c.x1, 0, c.x2, 0);
      // An empty length is a bare Enter, which takes the offered 300. The blank line at the end
      // stops the request for further lines.
      std::string out = run(std::string("CenterLineExtend\n") + c.length + "\n" + at(1000, 300) +
                            "\n" + at(c.pick, 0) + "\n\n");
      EXPECT_NE(out.find("\n>> Center Line Extend"), std::string::npos) << out;
      EXPECT_NE(out.find("\n 연장 길이 <300>: "), std::string::npos) << out;
      EXPECT_TRUE(walltest::SameLines(
          lines(), {seg("CEN", 1000, -500, 1000, 500), seg("CEN", c.left1, 0, c.left2, 0)},
          site ? 1e-6 : 1e-9));
    }
  }
}

// One base line serves several picks. The parallel line gives a warning and the command goes on:
// the line to the right of the base is run to x -150 and the one to the left to x 150, each 150
// past the base on the side away from its pick.
TEST_F(CenterLine, ExtendKeepsTheLengthAndGoesOnPastParallelLines) {
  line("CEN", 0, 0, 0, 1000);       // base
  line("CEN", 100, 100, 100, 900);  // parallel
  line("CEN", 200, 500, 900, 500);
  line("CEN", -200, 700, -900, 700);
  std::string out = run("CenterLineExtend\n150\n0,300\n100,500\n500,500\n-500,700\n\n");
  EXPECT_NE(out.find("\n<*WARNING*> 교점이 없습니다."), std::string::npos) << out;
  EXPECT_TRUE(
      walltest::SameLines(lines(),
                          {seg("CEN", 0, 0, 0, 1000), seg("CEN", 100, 100, 100, 900),
                           seg("CEN", -150, 500, 900, 500), seg("CEN", 150, 700, -900, 700)},
                          1e-9));
  // The base line again is no line to extend; Enter at the next run keeps 150.
  out = run("CenterLineExtend\n\n0,300\n0,600\n\n");
  EXPECT_NE(out.find("\n 연장 길이 <150>: "), std::string::npos) << out;
  // Picking the base line itself only brings the prompt back, and the blank line then ends the
  // run, which makes two prompts.
  EXPECT_EQ(Occurrences(out, "\n연장하려는 선 선택: "), 2u) << out;
}

// A negative length, a base pick that hits nothing and Escape after the base pick each end the run
// before any line is changed.
TEST_F(CenterLine, ExtendRefusals) {
  line("CEN", 0, 0, 0, 1000);
  line("CEN", 200, 500, 900, 500);
  std::string out = run("CenterLineExtend\n-5\n");
  EXPECT_NE(out.find("\n<*ERROR*> 정확하게 입력하세요."), std::string::npos) << out;
  out = run("CenterLineExtend\n\n5000,5000\n");
  EXPECT_NE(out.find("\n<*ERROR*> 정확하게 선택하세요."), std::string::npos) << out;
  runKeys({"CenterLineExtend", "", "0,300", kEsc});
  EXPECT_TRUE(walltest::SameLines(
      lines(), {seg("CEN", 0, 0, 0, 1000), seg("CEN", 200, 500, 900, 500)}, 1e-9));
  EXPECT_EQ(sysInt("OSMODE"), 0);
}

// Both lines stop 100 short of the corner at (0, 0). Each end near the corner is run through it by
// the length, so the offered 6 gives -6, a length of 0 stops exactly on the corner and 20 gives
// -20. The far ends at 1000 never move.
TEST_F(CenterLine, FilletRunsBothLinesPastTheirCorner) {
  struct Case {
    const char* name;
    double pickV, pickH;  // along each line
    const char* length;
    Seg vertical, horizontal;
  };
  for (double site : {0.0, 1e7}) {
    offset = site;
    const Case cases[] = {
        {"first run", 500, 500, "", seg("CEN", 0, -6, 0, 1000), seg("CEN", -6, 0, 1000, 0)},
        {"length 0", 500, 500, "0", seg("CEN", 0, 0, 0, 1000), seg("CEN", 0, 0, 1000, 0)},
        {"picked near the corner", 150, 150, "20", seg("CEN", 0, -20, 0, 1000),
         seg("CEN", -20, 0, 1000, 0)},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(site));
      reloadModule();
      // The offered length of 6 is checked with LTSCALE at 1, so the scale is fixed before each
      // run.
      setSys("LTSCALE", host::db::TypedValue(host::editor::RTREAL, 1.0));
      line("CEN", 0, 100, 0, 1000);
      line("CEN", 1000, 0, 100, 0);
      std::string out = run(std::string("CenterLineFillet\n") + c.length + "\n" + at(0, c.pickV) +
                            "\n" + at(c.pickH, 0) + "\n\n");
      EXPECT_NE(out.find("\n연장 길이 <6>: "), std::string::npos) << out;
      // Unlike the extend command, the fillet prints no banner.
      EXPECT_EQ(out.find(">> "), std::string::npos) << out;
      EXPECT_TRUE(walltest::SameLines(lines(), {c.vertical, c.horizontal}, site ? 1e-6 : 1e-9));
    }
  }
}

// The first line stays picked while second picks are refused. After the circle at the start, the
// line at x 0 is taken; the same line, an empty spot, a parallel line and the circle are then
// turned down, and the horizontal line finally makes the corner with it. Both ends go 10 past that
// corner.
TEST_F(CenterLine, FilletPairsAndRefusals) {
  line("CEN", 0, 100, 0, 1000);
  line("CEN", 100, 200, 100, 900);  // parallel to the first
  line("CEN", 1000, 0, 100, 0);
  circleOn("CEN", 3000, 0, 100);
  std::string out =
      run("CenterLineFillet\n10\n"
          "3000,100\n0,500\n"            // a circle first: asked again
          "0,500\n5000,5000\n100,500\n"  // the same line, nothing, a parallel line
          "3000,100\n500,0\n"            // a circle, then the corner
          "\n");
  // One refusal comes from the circle as first pick and one from the circle as second pick.
  EXPECT_EQ(Occurrences(out, "\n<*ERROR*> 선을 선택하세요."), 2u) << out;
  EXPECT_NE(out.find("\n<*ERROR*> 두번째 엔티티가 선택되지 않았습니다."), std::string::npos) << out;
  EXPECT_NE(out.find("\n<*WARNING*> 교점이 없습니다."), std::string::npos) << out;
  EXPECT_TRUE(walltest::SameLines(
      lines(),
      {seg("CEN", 0, -10, 0, 1000), seg("CEN", 100, 200, 100, 900), seg("CEN", 1000, 0, -10, 0)},
      1e-9));
  out = run("CenterLineFillet\n-1\n");
  EXPECT_NE(out.find("\n<*ERROR*> 연장 길이는 양수이어야 합니다."), std::string::npos) << out;
}

// Calls the geometry directly with the corner at the origin and a length of 10. The end on the
// corner's side of the pick is moved to 10 beyond the corner, whether it is the start or the end
// of the line. The first case also shows that the line keeps its own height of 5 although the
// corner and the pick lie at 0.
TEST_F(CenterLine, CornerSideOfThePickDecidesTheEnd) {
  struct Case {
    LineEnds line;
    host::geom::Point3d pick;
    LineEnds after;
  } cases[] = {
      {{{100, 0, 5}, {1000, 0, 5}}, {500, 0, 0}, {{-10, 0, 5}, {1000, 0, 5}}},
      {{{1000, 0, 0}, {100, 0, 0}}, {500, 0, 0}, {{1000, 0, 0}, {-10, 0, 0}}},
      // The corner lies beyond the far end: the pick decides, the other end moves.
      {{{-500, 0, 0}, {-100, 0, 0}}, {-300, 0, 0}, {{-500, 0, 0}, {10, 0, 0}}},
      {{{0, 1000, 0}, {0, 100, 0}}, {0, 500, 0}, {{0, 1000, 0}, {0, -10, 0}}},
  };
  for (const Case& c : cases) {
    // The function changes the line it is given, so it works on a copy.
    LineEnds l = c.line;
    MoveLineEndToCorner({0, 0, 0}, c.pick, l, 10);
    EXPECT_TRUE(l.start.distanceTo(c.after.start) < 1e-9 && l.end.distanceTo(c.after.end) < 1e-9)
        << l.start.x << "," << l.start.y << " " << l.end.x << "," << l.end.y;
  }
}

}  // namespace
}  // namespace modifytest
