// The grid centre-line command: the default grid of each type with the lines another side
// draws left out, the height taken from the right side when the left is off, a turned grid
// dragged into place, a drag or a base point cancelled, a side of one line, the fallback to the
// centre-line layer, and the drafter's layer and snaps back afterwards.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "dimensions/grid_lines.h"
#include "dimensions/host_version.h"
#include "dimensions/tests/dimension_fixture.h"
#include "runtime/host_calls.h"

namespace dimtest {
namespace {

using qvtest::SameLines;
using qvtest::Seg;

// The dialog with "치수선 그리기 " off, then the command, base point 0,0, angle and drag Enter.
constexpr const char* kLinesOnly = "#click 1080\n#click 1\nQvDrawCenterLine\n0,0\n\n\n";

class CentreLineCommand : public DimensionTest {
 protected:
  static Seg cen(double x1, double y1, double x2, double y2) {
    return {"CEN", {x1, y1, 0}, {x2, y2, 0}};
  }
  // The office grid of the default strings at DIMSCALE 1.
  static std::vector<Seg> officeGrid() {
    std::vector<Seg> out;
    for (double x : {0, 1300, 2600, 6200, 8500, 10500, 11400})
      out.push_back(cen(x, -20, x, 10920));
    for (double x : {3300, 5000, 7400})
      out.push_back(cen(x, 10920, x, -20));
    for (double y : {0, 1500, 1800, 3800, 4800, 6300, 9000, 10200, 10900})
      out.push_back(cen(-20, y, 11420, y));
    for (double y : {6850, 7200})
      out.push_back(cen(11420, y, -20, y));
    return out;
  }
};

TEST_F(CentreLineCommand, TheOfficeGridLeavesOutTheLinesAnotherSideDraws) {
  qv::setSysInt("OSMODE", 33);
  const std::string layer = sysString("CLAYER");
  const std::string out = run(std::string("#dialog 153\n") + kLinesOnly);
  EXPECT_TRUE(SameLines(lines(), officeGrid())) << out;
  for (const char* prompt : {"\n>> 중심선 그리기...", "\n기준점: ", "\n각도: ", "\n위치: "})
    EXPECT_NE(out.find(prompt), std::string::npos) << prompt;
  EXPECT_EQ(sysString("CLAYER"), layer);
  EXPECT_EQ(sysInt("OSMODE"), 33);
  EXPECT_EQ(sysInt("ORTHOMODE"), 0);
  EXPECT_EQ(sysInt("CMDECHO"), 1);
  EXPECT_EQ(sysInt("DIMUNIT"), 8);
  EXPECT_EQ(sysString("DIMBLK1"), "Z_DOT");
  EXPECT_EQ(sysString("DIMBLK2"), "Z_DOT");
  EXPECT_EQ(sysInt(qv::dim::hasDimAssoc(qv::dim::ClassifyAcadVersion()) ? "DIMASSOC" : "DIMASO"),
            1);
}

TEST_F(CentreLineCommand, TheHousingGridKeepsOnlyStubsInside) {
  run(std::string("#dialog 153\n#click 1075\n") + kLinesOnly);
  std::vector<Seg> expected = {cen(0, -20, 0, 10920), cen(11400, -20, 11400, 10920),
                               cen(-20, 0, 11420, 0), cen(-20, 10900, 11420, 10900)};
  for (double x : {1300, 2600, 6200, 8500, 10500})
    expected.push_back(cen(x, -20, x, 2725));
  for (double x : {3300, 5000, 7400})
    expected.push_back(cen(x, 10920, x, 8175));
  for (double y : {1500, 1800, 3800, 4800, 6300, 9000, 10200})
    expected.push_back(cen(-20, y, 2850, y));
  for (double y : {6850, 7200})
    expected.push_back(cen(11420, y, 8550, y));
  EXPECT_TRUE(SameLines(lines(), expected));
}

TEST_F(CentreLineCommand, WithTheLeftSideOffTheHeightIsTheRightTotal) {
  run(std::string("#dialog 153\n#set 1086 99999\n#set 1087 4000,1000\n#click 1082\n") + kLinesOnly);
  const std::vector<Seg> drawn = lines();
  std::vector<Seg> expected;
  for (double x : {0, 1300, 2600, 6200, 8500, 10500, 11400})
    expected.push_back(cen(x, -20, x, 5020));
  for (double x : {3300, 5000, 7400})
    expected.push_back(cen(x, 5020, x, -20));
  for (double y : {0, 4000, 5000})
    expected.push_back(cen(11420, y, -20, y));
  EXPECT_TRUE(SameLines(drawn, expected));
}

TEST_F(CentreLineCommand, ATurnedGridIsDraggedIntoPlace) {
  run("#dialog 153\n#set 1088 3000*2\n#set 1086 2500,2000\n#click 1081\n#click 1083\n"
      "#click 1080\n#click 1\nQvDrawCenterLine\n1000,1000\n90\n2000,1000\n");
  std::vector<Seg> expected;
  for (double y : {1000, 4000, 7000})
    expected.push_back(cen(2020, y, -2520, y));
  for (double x : {2000, -500, -2500})
    expected.push_back(cen(x, 980, x, 7020));
  EXPECT_TRUE(SameLines(lines(), expected, 1e-6));
}

TEST_F(CentreLineCommand, ACancelledDragKeepsTheGridAtTheBasePoint) {
  run(std::string("#dialog 153\n#click 1080\n#click 1\nQvDrawCenterLine\n0,0\n\n#break\n"));
  EXPECT_TRUE(SameLines(lines(), officeGrid()));
}

TEST_F(CentreLineCommand, AnEmptyStringDrawsThatSidesOneLineAtTheBase) {
  run(std::string("#dialog 153\n#set 1088 \n#click 1081\n#set 1086 \n") + kLinesOnly);
  // Left one line at y = 0 across H = 0; the right side adds its lines but the one at 0.
  std::vector<Seg> expected = {cen(0, -20, 0, 10920), cen(-20, 0, 20, 0)};
  for (double y : {1500, 4800, 6850, 7200, 10200, 10900})
    expected.push_back(cen(20, y, -20, y));
  EXPECT_TRUE(SameLines(lines(), expected));
}

// A "." typed in a spacing string separates numbers as a comma does: "1500*2.5" is two bays
// of 1500 and one of 5, not 1500*25.
TEST_F(CentreLineCommand, APointInASpacingStringSeparatesItsNumbers) {
  run(std::string("#dialog 153\n#set 1088 \n#focus 1088\n#key 1\n#key 5\n#key 0\n#key 0\n"
                  "#key *\n#key 2\n#key .\n#key 5\n#click 1081\n") +
      kLinesOnly);
  std::vector<double> across;
  for (const Seg& s : lines())
    if (std::abs(s.a.x - s.b.x) < 1e-9) across.push_back(s.a.x);
  std::sort(across.begin(), across.end());
  EXPECT_EQ(across, (std::vector<double>{0, 1500, 3000, 3005}));
}

TEST_F(CentreLineCommand, CancellingTheBasePointDrawsNothingAndPutsEverythingBack) {
  qv::setSysInt("OSMODE", 33);
  const std::string layer = sysString("CLAYER");
  run("#dialog 153\n#click 1\nQvDrawCenterLine\n#break\n");
  EXPECT_EQ(count("LINE"), 0);
  EXPECT_EQ(sysString("CLAYER"), layer);
  EXPECT_EQ(sysInt("OSMODE"), 33);
  EXPECT_EQ(sysInt("ORTHOMODE"), 0);
}

TEST_F(CentreLineCommand, ALayerTheTableLacksGivesWayToTheCentreLineLayer) {
  writeSettings("[DRS LAYER DLG]\nCENLAYER=NOSUCH\nCENCOLOR=5\n");
  run(std::string("#dialog 153\n") + kLinesOnly);
  EXPECT_EQ(linesOn("CEN").size(), 21u);
  for (const char* layer : {"CEN", "DIM", "LEADER"})
    EXPECT_GE(layerColor(layer), 0) << layer;
  EXPECT_LT(layerColor("NOSUCH"), 0);
  EXPECT_EQ(sysString("CECOLOR"), "5");
}

// Far from the origin and at an odd angle two computed copies of one point differ in their
// last bits; the lines another side draws are still left out.
TEST(GridLines, DuplicatesAreFoundAtAnOddAngleFarFromTheOrigin) {
  using namespace qv::dim;
  for (double degrees : {0.0, 37.3, 123.456, 300.0}) {
    SCOPED_TRACE(degrees);
    GridTables tables;
    std::array<double, kSideCount> totals{};
    const char* strings[kSideCount] = {"1300*2,700,1700,2400,4000",
                                       "1500,300,2000,1000,1500,2700,1200,700",
                                       "1500,3300,2050,350,3000,700", "1300*2,3600,2300,2000,900"};
    for (int side = 0; side < kSideCount; ++side) {
      SpacingTokenList tokens;
      ASSERT_EQ(ParseGridSpacing(strings[side], totals[std::size_t(side)], tokens), 1);
      ExpandGridSpacing(tokens, tables[std::size_t(side)]);
    }
    const GridFrame frame{{123456789.123, -98765432.987, 0},
                          degrees * std::numbers::pi / 180,
                          20,
                          {1, 1, 1, 1},
                          totals};
    ComputeGridPoints(tables, frame);
    int count = 0;
    DrawGridLinesOffice(tables, frame.on, [&](const Point3d&, const Point3d&) { ++count; });
    EXPECT_EQ(count, 21);
  }
}

}  // namespace
}  // namespace dimtest
