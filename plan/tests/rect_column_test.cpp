// Rectangular and steel-only columns through the column command: outline, finish outline with
// its marks, hatch, the wall and finish cut, rotation and the steel section, at the origin and
// at site coordinates.
#include <cmath>

#include "plan/tests/column_fixture.h"
#include "runtime/host_calls.h"

namespace plantest {
namespace {

using host::geom::Point3d;

const double kD = 15 * std::sqrt(2.0);

std::string ColumnDialog(const std::string& actions = "") {
  return "#dialog 129\n" + actions + "#close 1\n";
}

class RectColumn : public ColumnTest, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    offset = GetParam();
    ColumnTest::SetUp();
  }
  std::string place(double x, double y, const std::string& actions = "") {
    return run(ColumnDialog(actions) + "QvColumnDraw\n" + at(x, y) + "\n\n");
  }
  // The column at (1000,1000) with the defaults: outline, finish outline, hatch.
  std::vector<Seg> column() const {
    return {seg("WAL", 1300, 1300, 700, 1300),
            seg("WAL", 700, 1300, 700, 700),
            seg("WAL", 700, 700, 1300, 700),
            seg("WAL", 1300, 700, 1300, 1300),
            seg(hatch, 1300 - kD, 1300, 700, 700 + kD),
            seg(hatch, 1300, 1300, 700, 700),
            seg(hatch, 1300, 1300 - kD, 700 + kD, 700)};
  }
  std::vector<Seg> finishOutline() const {
    return {seg("FINISH", 1325, 1325, 675, 1325), seg("FINISH", 675, 1325, 675, 675),
            seg("FINISH", 675, 675, 1325, 675), seg("FINISH", 1325, 675, 1325, 1325)};
  }
};

TEST_P(RectColumn, DefaultsDrawOutlineFinishAndHatch) {
  std::string out = place(1000, 1000);
  EXPECT_NE(out.find(">> Column Draw"), std::string::npos) << out;
  EXPECT_NE(out.find("\n기준점 : "), std::string::npos) << out;
  std::vector<Seg> expected = column();
  for (const Seg& s : finishOutline())
    expected.push_back(s);
  EXPECT_TRUE(SameLines(lines(), expected, 1e-6 + offset * 1e-12));
  EXPECT_EQ(markedLines("FINISH"), 4);
  EXPECT_EQ(markedLines("WAL"), 0);
  EXPECT_TRUE(plines().empty());
}

TEST_P(RectColumn, WallLinesAreCutBackAndCentreLinesStay) {
  line("WAL", 0, 900, 2000, 900);
  line("WAL", 0, 1100, 2000, 1100);
  line("CEN", 1000, 0, 1000, 2000);
  place(1000, 1000);
  std::vector<Seg> expected = column();
  for (const Seg& s : finishOutline())
    expected.push_back(s);  // no finish lines come in: the finish edges stay whole
  for (const Seg& s : {seg("WAL", 0, 900, 700, 900), seg("WAL", 1300, 900, 2000, 900),
                       seg("WAL", 0, 1100, 700, 1100), seg("WAL", 1300, 1100, 2000, 1100),
                       seg("CEN", 1000, 0, 1000, 2000)})
    expected.push_back(s);
  EXPECT_TRUE(SameLines(lines(), expected, 1e-6 + offset * 1e-12));
}

TEST_P(RectColumn, FinishLinesAreCutAndTheFinishEdgeOpensBetweenThem) {
  line("WAL", 0, 900, 2000, 900);
  line("WAL", 0, 1100, 2000, 1100);
  line("FINISH", 0, 875, 2000, 875);
  line("FINISH", 0, 1125, 2000, 1125);
  place(1000, 1000);
  std::vector<Seg> expected = column();
  for (const Seg& s : {seg("WAL", 0, 900, 700, 900), seg("WAL", 1300, 900, 2000, 900),
                       seg("WAL", 0, 1100, 700, 1100), seg("WAL", 1300, 1100, 2000, 1100),
                       seg("FINISH", 0, 875, 675, 875), seg("FINISH", 1325, 875, 2000, 875),
                       seg("FINISH", 0, 1125, 675, 1125), seg("FINISH", 1325, 1125, 2000, 1125),
                       // top and bottom edges whole; the side edges opened between the finish lines
                       seg("FINISH", 1325, 1325, 675, 1325), seg("FINISH", 675, 675, 1325, 675),
                       seg("FINISH", 675, 1325, 675, 1125), seg("FINISH", 675, 875, 675, 675),
                       seg("FINISH", 1325, 675, 1325, 875), seg("FINISH", 1325, 1125, 1325, 1325)})
    expected.push_back(s);
  EXPECT_TRUE(SameLines(lines(), expected, 1e-6 + offset * 1e-12));
}

TEST_P(RectColumn, SteelOnlyDrawsTheHSectionAlone) {
  place(0, 0, "#click 354\n#dialog 132\n#click 493\n");
  EXPECT_TRUE(lines().empty());
  auto sections = plines();
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0].layer, "WALL-SPACE");
  EXPECT_TRUE(sections[0].closed);
  EXPECT_TRUE(SamePoints(
      sections[0].points,
      {pt(375, 450), pt(375, 441), pt(303, 441), pt(303, 159), pt(375, 159), pt(375, 150),
       pt(225, 150), pt(225, 159), pt(297, 159), pt(297, 441), pt(225, 441), pt(225, 450)},
      1e-6 + offset * 1e-12));
}

INSTANTIATE_TEST_SUITE_P(Placements, RectColumn, ::testing::Values(0.0, 1e6, 1e8));

class RectColumnOptions : public ColumnTest {};

TEST_F(RectColumnOptions, RotationTurnsOutlineAboutTheBasePointAndTheSteelByBothAngles) {
  run(ColumnDialog("#click 354\n#dialog 132\n#click 490\n#set 328 30\n#set 351 15\n") +
      "QvColumnDraw\n1000,1000\n\n");
  const double a = 30 * M_PI / 180;
  auto turned = [&](double x, double y) {
    return Point3d(1000 + x * std::cos(a) - y * std::sin(a),
                   1000 + x * std::sin(a) + y * std::cos(a), 0);
  };
  std::vector<Seg> walls;
  for (const Seg& s : lines())
    if (s.layer == "WAL") walls.push_back(s);
  EXPECT_TRUE(SameLines(walls,
                        {{"WAL", turned(300, 300), turned(-300, 300)},
                         {"WAL", turned(-300, 300), turned(-300, -300)},
                         {"WAL", turned(-300, -300), turned(300, -300)},
                         {"WAL", turned(300, -300), turned(300, 300)}},
                        1e-6));
  auto sections = plines();
  ASSERT_EQ(sections.size(), 1u);
  // The section's centre is found in the unrotated axes (the base point here); its first corner
  // lies B/2 along the steel direction (45°) from the middle of its top face.
  const double th = 45 * M_PI / 180, ph = th + M_PI / 2;
  Point3d top(1000 + 150 * std::cos(ph), 1000 + 150 * std::sin(ph), 0);
  EXPECT_TRUE(SamePoints({sections[0].points[0]},
                         {Point3d(top.x + 75 * std::cos(th), top.y + 75 * std::sin(th), 0)}, 1e-6));
}

// Only lines count as finish crossings: an arc on the finish layer is cut back to the finish
// outline, but with a single finish line beside it the edges it crosses stay whole.
TEST_F(RectColumnOptions, AFinishArcIsCutButOpensNoFinishEdge) {
  line("WAL", 0, 900, 2000, 900);
  line("WAL", 0, 1100, 2000, 1100);
  line("FINISH", 0, 875, 2000, 875);
  run("(setvar \"CLAYER\" \"FINISH\")\narc 0,1175.12563 1000,1125 2000,1175.12563\n");
  run(ColumnDialog() + "QvColumnDraw\n1000,1000\n\n");
  std::vector<Seg> finish;
  for (const Seg& s : lines())
    if (s.layer == "FINISH") finish.push_back(s);
  EXPECT_TRUE(SameLines(finish,
                        {seg("FINISH", 1325, 1325, 675, 1325), seg("FINISH", 675, 1325, 675, 675),
                         seg("FINISH", 675, 675, 1325, 675), seg("FINISH", 1325, 675, 1325, 1325),
                         seg("FINISH", 0, 875, 675, 875), seg("FINISH", 1325, 875, 2000, 875)},
                        1e-6));
  EXPECT_EQ(arcs().size(), 2u);
}

TEST_F(RectColumnOptions, SteelLinesOfAnOldColumnAreErased) {
  const std::string type1 = "#click 354\n#dialog 132\n#click 490\n";
  run(ColumnDialog(type1) + "QvColumnDraw\n1000,1000\n\n");
  ASSERT_EQ(plines().size(), 1u);
  run(ColumnDialog("#select 353 1\n") + "QvColumnDraw\n1000,1000\n\n");
  auto sections = plines();
  ASSERT_EQ(sections.size(), 1u);  // the old 300 x 150 section went, the 300 x 300 one came
  EXPECT_NEAR(sections[0].points[0].x, 1150, 1e-9);
}

TEST_F(RectColumnOptions, EnterAtTheFirstPromptDrawsNothingAndRestoresVariables) {
  const int osmode = sysInt("OSMODE");
  const std::string layer = qv::sysString("CLAYER");
  std::string out = run(ColumnDialog() + "QvColumnDraw\n\n");
  EXPECT_NE(out.find("\n기준점 : "), std::string::npos) << out;
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(sysInt("OSMODE"), osmode);
  EXPECT_EQ(qv::sysString("CLAYER"), layer);
}

}  // namespace
}  // namespace plantest
