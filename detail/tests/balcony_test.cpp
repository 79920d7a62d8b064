// The balcony command: the plan against a picked wall line (its side, placement, odd sizes,
// the hatch and its layer), the elevation, settings kept through a cancel, and the refusals.
#include <cmath>
#include <filesystem>

#include "detail/tests/draw2_fixture.h"
#include "host/db/entity_data.h"
#include "host/db/typed_value.h"
#include "host/editor/session.h"
#include "rxSymbolTables.h"

namespace draw2test {
namespace {

// Each test starts with a wall line along X from 0 to 6000. Tests that need another wall call
// freshDrawing() first and draw their own.
class Balcony : public Draw2Test {
 protected:
  void SetUp() override {
    Draw2Test::SetUp();
    line("WALL", {0, 0, 0}, {6000, 0, 0});
  }
  // The dialog answered with `directives`, then OK.
  static std::string dialog(const std::string& directives = "") {
    // The answers stand ahead of the command in the script, so they are waiting when the command
    // opens its dialog.
    return "#dialog bcn\n" + directives + "#click accept\n";
  }
};

// Flips the expected points to the other side of a wall on y = 0. The lists are written for a base
// point at x = 3000, so another base shifts them by the difference; with the default only y
// changes, as (1000, 1500) to (1000, -1500).
std::vector<Point3d> mirrored(std::vector<Point3d> points, double baseX = 3000) {
  for (Point3d& p : points) {
    p.y = -p.y;
    p.x += baseX - 3000;
  }
  return points;
}

// The default parapet about x = 3000: 4000 wide and 1500 deep outside, 3400 by 1200 inside, so 300
// thick. The order counts, because SamePoints compares point by point and other tests read the
// outer ends on the wall as points 4 and 7 and the front corners as 5 and 6.
const std::vector<Point3d> kParapet = {{4700, 0, 0},    {4700, 1200, 0}, {1300, 1200, 0},
                                       {1300, 0, 0},    {1000, 0, 0},    {1000, 1500, 0},
                                       {5000, 1500, 0}, {5000, 0, 0}};
// The inner edge of the parapet, its first four points, closed along the wall line.
const std::vector<Point3d> kFloor = {{4700, 0, 0}, {4700, 1200, 0}, {1300, 1200, 0}, {1300, 0, 0}};

TEST_F(Balcony, PlanWithTheDefaults) {
  const std::string layerBefore = sysString("CLAYER");
  std::string out = run(dialog() + "BalconyDraw\n3000,0\n3000,1000\n");
  EXPECT_EQ(out.rfind("\n>> Balcony Draw", 0), 0u) << out;
  EXPECT_NE(out.find("\n선 선택: "), std::string::npos) << out;
  EXPECT_NE(out.find("\n위치: "), std::string::npos) << out;

  auto plines = onLayer("LWPOLYLINE", "STAIR");
  ASSERT_EQ(plines.size(), 2u);
  EXPECT_TRUE(plines[0].closed && plines[1].closed);
  EXPECT_TRUE(SamePoints(plines[0].points, kParapet));
  EXPECT_TRUE(SamePoints(plines[1].points, kFloor));

  auto lines = onLayer("LINE", "STAIR");
  EXPECT_EQ(lines.size(), 4u);
  // The railing opening is 2600 wide, 1700 to 4300, cut through the front wall between y 1200 and
  // 1500. Its two rails lie 25 either side of the middle, 1350, which is also where the bars are
  // centred.
  EXPECT_TRUE(HasLine(lines, {1700, 1200, 0}, {1700, 1500, 0}));
  EXPECT_TRUE(HasLine(lines, {4300, 1200, 0}, {4300, 1500, 0}));
  EXPECT_TRUE(HasLine(lines, {4300, 1375, 0}, {1700, 1375, 0}));
  EXPECT_TRUE(HasLine(lines, {4300, 1325, 0}, {1700, 1325, 0}));

  auto bars = onLayer("CIRCLE", "STAIR");
  ASSERT_EQ(bars.size(), 18u);
  std::vector<double> xs;
  for (const Shape& c : bars) {
    EXPECT_DOUBLE_EQ(c.radius, 25);
    EXPECT_NEAR(c.points[0].y, 1350, 1e-6);
    xs.push_back(c.points[0].x);
  }
  // Sorted so that the order in which the bars were drawn does not matter. The last of the 18
  // stands at 1810 + 140 * 17 = 4190, which leaves 110 to the opening at both ends.
  std::sort(xs.begin(), xs.end());
  for (std::size_t i = 0; i < xs.size(); ++i)
    EXPECT_NEAR(xs[i], 1810 + 140.0 * i, 1e-6);

  auto hatches = shapes("HATCH");
  ASSERT_EQ(hatches.size(), 1u);
  EXPECT_EQ(hatches[0].name, "NET");
  EXPECT_DOUBLE_EQ(hatches[0].scale, 150);
  EXPECT_NEAR(hatches[0].angle, 90, 1e-9);
  EXPECT_EQ(hatches[0].layer, "HAT");
  // The command works on other layers and must hand back the current layer and a snap angle of 0.
  EXPECT_EQ(sysString("CLAYER"), layerBefore);
  EXPECT_DOUBLE_EQ(sysReal("SNAPANG"), 0);
}

// The hatch fills the floor only, although its pick point lies on the wall line too.
TEST_F(Balcony, HatchBoundaryIsTheFloor) {
  run(dialog() + "BalconyDraw\n3000,0\n3000,1000\n");
  auto hatches = shapes("HATCH");
  ASSERT_EQ(hatches.size(), 1u);
  const std::vector<Point3d> loop = HatchLoop(hatches[0].id);
  double area = 0;  // shoelace sum
  ASSERT_EQ(loop.size(), 4u);
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Point3d& a = loop[i];
    const Point3d& b = loop[(i + 1) % loop.size()];
    area += a.x * b.y - b.x * a.y;
  }
  // The sign of the sum depends on which way the loop runs, hence fabs. The floor is 4,080,000; a
  // hatch over the whole outline would give 6,000,000 and one over the parapet alone 1,920,000.
  EXPECT_NEAR(std::fabs(area) / 2, 3400.0 * 1200.0, 1e-3);
}

// The position pick decides the side of the wall. The place along it comes from the base choice:
// with "base" the plan is centred on the picked 2000 and runs from 0 to 4000, while with "auto" a
// position at x = 2000 still leaves it centred on 3000.
TEST_F(Balcony, SideAndPlacementFollowThePicks) {
  struct Case {
    const char* name;
    std::string directives, pick, position;
    std::vector<Point3d> parapet;
  } cases[] = {
      {"mirrored", "", "3000,0", "3000,-1000", mirrored(kParapet)},
      {"picked base",
       "#click base\n",
       "2000,0",
       "2000,1000",
       {{3700, 0, 0},
        {3700, 1200, 0},
        {300, 1200, 0},
        {300, 0, 0},
        {0, 0, 0},
        {0, 1500, 0},
        {4000, 1500, 0},
        {4000, 0, 0}}},
      // The line's direction plays no part in the side.
      {"line drawn backwards", "#click auto\n", "3000,0", "2000,1000", kParapet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The module stays loaded while the drawing is replaced, so a dialog choice lasts into the
    // next case; that is why the case after "base" clicks "auto".
    freshDrawing();
    if (std::string(c.name) == "line drawn backwards")
      line("WALL", {6000, 0, 0}, {0, 0, 0});
    else
      line("WALL", {0, 0, 0}, {6000, 0, 0});
    run(dialog(c.directives) + "BalconyDraw\n" + c.pick + "\n" + c.position + "\n");
    auto plines = onLayer("LWPOLYLINE", "STAIR");
    ASSERT_EQ(plines.size(), 2u);
    // The outline is the same, but each x of kParapet becomes 6000 - x in the list, so 4700 comes
    // first as 1300. SamePoints minds the order, so this case needs a list of its own.
    if (std::string(c.name) == "line drawn backwards") {
      // Seen from the reversed line, its "along" runs the other way.
      EXPECT_TRUE(SamePoints(plines[0].points, {{1300, 0, 0},
                                                {1300, 1200, 0},
                                                {4700, 1200, 0},
                                                {4700, 0, 0},
                                                {5000, 0, 0},
                                                {5000, 1500, 0},
                                                {1000, 1500, 0},
                                                {1000, 0, 0}}));
    } else {
      EXPECT_TRUE(SamePoints(plines[0].points, c.parapet));
    }
  }
}

TEST_F(Balcony, OddWidthIsHalvedByTruncationAndHatchOffStillMakesHatLayer) {
  const std::string layerBefore = sysString("CLAYER");
  // Half of 4001 is taken as 2000, so the outline still runs from 1000 to 5000. The click on "hat"
  // turns off the hatch, which is on by default.
  run(dialog("#set bw 4001\n#click hat\n") + "BalconyDraw\n3000,0\n3000,1000\n");
  auto plines = onLayer("LWPOLYLINE", "STAIR");
  ASSERT_EQ(plines.size(), 2u);
  EXPECT_TRUE(SamePoints(plines[0].points, kParapet));
  EXPECT_TRUE(shapes("HATCH").empty());
  EXPECT_EQ(rxHasLayer("HAT"), 1);
  EXPECT_EQ(sysString("CLAYER"), layerBefore);
}

TEST_F(Balcony, Elevation) {
  // The script holds the wall pick alone, as the elevation asks for no position.
  std::string out = run(dialog("#click elv\n") + "BalconyDraw\n3000,0\n");
  EXPECT_EQ(out.find("\n위치: "), std::string::npos) << out;
  auto plines = onLayer("LWPOLYLINE", "STAIR");
  // The parapet outline comes first, then 18 bars as closed outlines where the plan has circles.
  ASSERT_EQ(plines.size(), 19u);
  EXPECT_TRUE(SamePoints(plines[0].points, {{4300, 0, 0},
                                            {4300, -1250, 0},
                                            {1700, -1250, 0},
                                            {1700, 0, 0},
                                            {1000, 0, 0},
                                            {1000, -1400, 0},
                                            {5000, -1400, 0},
                                            {5000, 0, 0}}));
  auto lines = onLayer("LINE", "STAIR");
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_TRUE(HasLine(lines, {4300, -100, 0}, {1700, -100, 0}));
  EXPECT_TRUE(HasLine(lines, {4300, -150, 0}, {1700, -150, 0}));
  // Bars 50 wide from the handrail to the opening's bottom, 140 apart along X.
  for (int i = 1; i < 19; ++i) {
    // The first bar's left edge is 1785, so its centre is 1810 as in the plan. The last runs from
    // 4165 to 4215.
    const double left = 1700 + 85 + 140.0 * (i - 1);
    EXPECT_TRUE(SamePoints(
        plines[static_cast<std::size_t>(i)].points,
        {{left, -150, 0}, {left + 50, -150, 0}, {left + 50, -1250, 0}, {left, -1250, 0}}))
        << "bar " << i;
  }
  EXPECT_TRUE(shapes("HATCH").empty());
}

// The bars lie along X even when the drawing's snap angle is turned.
TEST_F(Balcony, ElevationBarsIgnoreTheSnapAngle) {
  run("snapang\n30\n");
  run(dialog("#click elv\n") + "BalconyDraw\n3000,0\n");
  auto plines = onLayer("LWPOLYLINE", "STAIR");
  ASSERT_EQ(plines.size(), 19u);
  EXPECT_NEAR(plines[18].points[0].y, -150, 1e-6);
  EXPECT_NEAR(plines[18].points[0].x, 1785 + 140.0 * 17, 1e-6);
  // The angle is typed in degrees but read back in radians, so 30 comes back as pi / 6, untouched
  // by the command.
  EXPECT_NEAR(sysReal("SNAPANG"), M_PI / 6, 1e-9);
}

// The first run changes the width and the layer and then cancels. The second run changes nothing,
// so what it draws shows which of the two was kept.
TEST_F(Balcony, CancelledDialogKeepsSizesButTheLayerComesBackFromTheTable) {
  rxMakeLayer("OTHER", 3, "CONTINUOUS");
  std::string out =
      run("#dialog bcn\n#set bw 3000\n#click lay\n#dialog slayer\n#set layer_name OTHER\n"
          "#click accept\n#click cancel\nBalconyDraw\n");
  EXPECT_TRUE(shapes("LWPOLYLINE").empty());
  run(dialog() + "BalconyDraw\n3000,0\n3000,1000\n");
  auto plines = onLayer("LWPOLYLINE", "STAIR");
  ASSERT_EQ(plines.size(), 2u);
  // The width of 3000 outlived the cancel: 1500 either side of 3000. Finding both outlines on
  // STAIR shows that OTHER did not.
  EXPECT_NEAR(plines[0].points[4].x, 1500, 1e-6);
  EXPECT_NEAR(plines[0].points[7].x, 4500, 1e-6);
}

TEST_F(Balcony, NarrowRailings) {
  struct Case {
    const char* width;
    std::size_t bars;
  } cases[] = {{"200", 1}, {"100", 0}, {"280", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    freshDrawing();
    line("WALL", {0, 0, 0}, {6000, 0, 0});
    std::string out =
        run(dialog(std::string("#set hw ") + c.width + "\n") + "BalconyDraw\n3000,0\n3000,1000\n");
    EXPECT_EQ(onLayer("CIRCLE", "STAIR").size(), c.bars);
    EXPECT_EQ(shapes("HATCH").size(), 1u);
  }
}

TEST_F(Balcony, RefusalsDrawNothingAndRestoreTheVariables) {
  // The first case picks this circle at 500,5000, a point on its edge, to offer something that is
  // not a line.
  circle("WALL", {0, 5000, 0}, 500);
  struct Case {
    const char* name;
    std::string script, message;
  } cases[] = {
      {"circle picked", dialog() + "BalconyDraw\n500,5000\n0,7000\n", ""},
      {"nothing there", dialog() + "BalconyDraw\n3000,3000\n", ""},
      {"position beyond both ends", dialog() + "BalconyDraw\n3000,0\n9000,1000\n",
       "\n<*ERROR*> 위치점이 선의 양 끝 밖에 있어 발코니 방향을 정할 수 없습니다."},
      {"cancelled dialog", "#dialog bcn\n#click cancel\nBalconyDraw\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A value set before each case shows that the command put it back, whichever way it ended.
    run("osmode\n5\n");
    std::string out = run(c.script);
    EXPECT_TRUE(shapes("LWPOLYLINE").empty());
    EXPECT_EQ(sysInt("OSMODE"), 5);
    if (!c.message.empty()) {
      EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
  }
}

TEST_F(Balcony, MissingFiles) {
  std::filesystem::remove(install.lisp() / "bcn.dcl");
  std::string out = run("BalconyDraw\n");
  EXPECT_NE(out.find("\n<*ERROR*> 'BCN.DCL' 파일을 찾을 수 없습니다."), std::string::npos) << out;

  // Here the file is found but defines no dialog called "bcn", so the failure comes at opening and
  // has another message.
  install.writeFile("Lisp/bcn.dcl", "other : dialog { ok_cancel; }\n");
  out = run("BalconyDraw\n");
  EXPECT_NE(out.find("Unable to initialize dialogue box called\n"), std::string::npos) << out;
}

TEST_F(Balcony, MissingLayerTableStillOpensTheDialog) {
  std::filesystem::remove(install.info() / "Default.lah");
  std::string out = run("#dialog bcn\n#click cancel\nBalconyDraw\n");
  EXPECT_NE(out.find("\n<*ERROR*> default.lah 파일을 열지 못했습니다."), std::string::npos) << out;
  // Nothing may be left of the scripted answers, which shows that the dialog did open and took the
  // cancel.
  EXPECT_EQ(host.presenter().pending(), 0u);
  EXPECT_FALSE(host.presenter().failed());
}

TEST_F(Balcony, RefusedWhileAnotherDrawingRunsIt) {
  host::editor::Document* first = host.session().currentDocument();
  host::editor::Document& second = host.session().newDocument();
  // Writing the command's name into the first drawing's CMDNAMES makes it look busy there, without
  // a command really being left open.
  host.session().sysvars().set(first, "CMDNAMES",
                               host::db::TypedValue(5005, std::string("QVBALCONYDRAW")), true);
  host.session().activateDocument(second);
  // Drops what was printed so far, since the comparison below is with the whole output.
  host.takeOutput();
  host.session().runCommand("BalconyDraw");
  std::string out = host.takeOutput();
  EXPECT_EQ(out, "\n>> Balcony Draw\n도면 [DRAWING1.DWG]에서 이미 사용중입니다.");
}

// An oblique wall line with ortho on: the plan keeps its shape, ortho comes back on.
TEST_F(Balcony, ObliqueWallWithOrthoOn) {
  freshDrawing();
  line("WALL", {0, 0, 0}, {6000, 6000, 0});
  run("orthomode\n1\n");
  run(dialog() + "BalconyDraw\n3000,3000\n2000,4000\n");
  auto plines = onLayer("LWPOLYLINE", "STAIR");
  ASSERT_EQ(plines.size(), 2u);
  // Both parts of a unit step at 45 degrees: along the wall is (r, r), out to the picked side is
  // (-r, r). The first corner is thus near (525.1, 2646.4).
  const double r = std::sqrt(0.5);
  // Outer front corners: B +- 2000 along the line, then 1500 out to the upper left.
  const Point3d b(3000, 3000, 0);
  EXPECT_TRUE(plines[0].points[5].distanceTo(
                  Point3d(b.x - 2000 * r - 1500 * r, b.y - 2000 * r + 1500 * r, 0)) < 1e-6);
  EXPECT_TRUE(plines[0].points[6].distanceTo(
                  Point3d(b.x + 2000 * r - 1500 * r, b.y + 2000 * r + 1500 * r, 0)) < 1e-6);
  EXPECT_EQ(sysInt("ORTHOMODE"), 1);
}

// At site coordinates the plan is the same shape about the picked line.
TEST_F(Balcony, PlanAtSiteCoordinates) {
  // Doubles near 5e7 are still about 7.5e-9 apart, so the 1e-6 tolerance of SamePoints can be met.
  const double o = 5e7;
  freshDrawing();
  line("WALL", {o, o, 0}, {o + 6000, o, 0});
  char script[160];
  std::snprintf(script, sizeof script, "BalconyDraw\n%.1f,%.1f\n%.1f,%.1f\n", o + 3000, o, o + 3000,
                o - 1000);
  run(dialog() + script);
  auto plines = onLayer("LWPOLYLINE", "STAIR");
  ASSERT_EQ(plines.size(), 2u);
  // Mirrored while the wall is still at y = 0, then moved; the other order would flip the plan
  // about the wrong axis.
  std::vector<Point3d> expected = mirrored(kParapet);
  for (Point3d& p : expected) {
    p.x += o;
    p.y += o;
  }
  EXPECT_TRUE(SamePoints(plines[0].points, expected));
  EXPECT_EQ(onLayer("CIRCLE", "STAIR").size(), 18u);
  EXPECT_EQ(shapes("HATCH").size(), 1u);
}

}  // namespace
}  // namespace draw2test
