// Grid dimensions and axis bubbles: each side's chain and overall dimension outside its lines,
// a bubble at every line end with its label sequence, jogged leaders where bubbles would
// overlap (ahead by the side's direction, whatever the grid's angle), a side of one line with
// no dimensions, and letter labels going on past Z.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "dimensions/grid_bubbles.h"
#include "dimensions/tests/bubble_fixture.h"
#include "runtime/host_calls.h"

namespace dimtest {
namespace {

using qv::dim::firstGridLabel;
using qv::dim::GridLabel;

// Bottom 3000*2 and left 4000, top and right off, the left labels C,B,A; base 0,0, angle and
// drag as given.
std::string gridScript(const std::string& bottom, const std::string& left,
                       const std::string& angle = "0", const std::string& more = "") {
  return "#dialog 153\n#set 1088 " + bottom + "\n#set 1086 " + left +
         "\n#click 1081\n#click 1083\n#select 1102 7\n" + more +
         "#click 1\nQvDrawCenterLine\n0,0\n" + angle + "\n\n";
}

using GridBubbles = BubbleTest;

TEST_F(GridBubbles, EachSideHasItsChainItsOverallDimensionAndItsBubbles) {
  const std::string out = run(gridScript("3000*2", "4000"));
  std::vector<qvtest::Seg> centre;
  for (double x : {0, 3000, 6000})
    centre.push_back({"CEN", {x, -2000, 0}, {x, 6000, 0}});
  for (double y : {0, 4000})
    centre.push_back({"CEN", {-2000, y, 0}, {8000, y, 0}});
  EXPECT_TRUE(qvtest::SameLines(linesOn("CEN"), centre)) << out;

  const auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 5u);
  for (const Drawn& d : drawn)
    EXPECT_EQ(d.layer, "DIM");
  EXPECT_TRUE(has(drawn, {0, -2000, 0}, {3000, -2000, 0}, {0, -4300, 0}, 0));
  EXPECT_TRUE(has(drawn, {3000, -2000, 0}, {6000, -2000, 0}, {0, -4300, 0}, 0));
  EXPECT_TRUE(has(drawn, {0, -2000, 0}, {6000, -2000, 0}, {0, -5100, 0}, 0));
  EXPECT_TRUE(has(drawn, {-2000, 0, 0}, {-2000, 4000, 0}, {-4300, 0, 0}, 90));
  EXPECT_TRUE(has(drawn, {-2000, 0, 0}, {-2000, 4000, 0}, {-5100, 0, 0}, 90));
  EXPECT_EQ(sysString("DIMBLK1"), "Z_DOT");

  const char* bottom[] = {"Y1", "Y2", "Y3"};
  for (int i = 0; i < 3; ++i) {
    const double x = 3000.0 * i;
    EXPECT_TRUE(hasBubble({x, -5900, 0}, {x, -6200, 0}, {x, -6700, 0}, 500, bottom[i], 300));
  }
  EXPECT_TRUE(hasBubble({-5900, 0, 0}, {-6200, 0, 0}, {-6700, 0, 0}, 500, "B", 300));
  EXPECT_TRUE(hasBubble({-5900, 4000, 0}, {-6200, 4000, 0}, {-6700, 4000, 0}, 500, "A", 300));
  EXPECT_EQ(circles().size(), 5u);
  EXPECT_EQ(sysString("CELTYPE"), "CONTINUOUS");
  EXPECT_EQ(sysString("CECOLOR"), "BYLAYER");
}

TEST_F(GridBubbles, BubblesTooNearTheirNeighbourAreJoggedAside) {
  run(gridScript("300*2", "3000"));
  EXPECT_TRUE(hasBubble({0, -5900, 0}, {0, -6200, 0}, {0, -6700, 0}, 500, "Y1", 300));
  const auto polys = polylines();
  ASSERT_EQ(polys.size(), 2u);
  EXPECT_TRUE(qvtest::SamePoints(
      polys[0].points, {{300, -5900, 0}, {300, -6140, 0}, {1250, -6140, 0}, {1250, -6200, 0}}));
  EXPECT_TRUE(qvtest::SamePoints(
      polys[1].points, {{600, -5900, 0}, {600, -6080, 0}, {2500, -6080, 0}, {2500, -6200, 0}}));
  for (const PolylineSeen& p : polys) {
    EXPECT_EQ(p.layer, "DIM");
    EXPECT_FALSE(p.closed);
    EXPECT_EQ(p.width, 0);
  }
  int found = 0;
  for (const CircleSeen& c : circles())
    found += c.center.distanceTo({1250, -6700, 0}) < 1e-6 ||
             c.center.distanceTo({2500, -6700, 0}) < 1e-6;
  EXPECT_EQ(found, 2);
}

// At 300 degrees the left side's bubbles follow each other as at 0 degrees: the same picture
// turned about the base point.
TEST_F(GridBubbles, ATurnedGridBubblesLikeALevelOneTurned) {
  run(gridScript("3000*2", "300*3"));
  const auto level = circles();
  freshDrawing();
  writeSettings("");  // the dialog's clicks start from the same sides again
  qv::setSysReal("DIMSCALE", 100);
  run(gridScript("3000*2", "300*3", "300"));
  const auto turned = circles();
  ASSERT_EQ(level.size(), turned.size());
  const double a = 300 * std::numbers::pi / 180;
  for (std::size_t i = 0; i < level.size(); ++i) {
    const Point3d& p = level[i].center;
    const Point3d expected(p.x * std::cos(a) - p.y * std::sin(a),
                           p.x * std::sin(a) + p.y * std::cos(a), 0);
    EXPECT_LT(turned[i].center.distanceTo(expected), 1e-6) << i;
  }
  EXPECT_EQ(polylines().size(), 3u);  // the left side's three jogs
}

TEST_F(GridBubbles, ASideOfOneLineHasOnlyItsBubbleAndAnAngleSettingTurnsTheLabels) {
  run(gridScript("3000", "", "0", "#set 1096 90\n"));
  const auto drawn = dimensions();
  EXPECT_EQ(drawn.size(), 2u);  // the bottom's chain and overall; none on the left
  EXPECT_TRUE(hasBubble({0, -5900, 0}, {0, -6200, 0}, {0, -6700, 0}, 500, "Y1", 300, 90));
  EXPECT_TRUE(hasBubble({-5900, 0, 0}, {-6200, 0, 0}, {-6700, 0, 0}, 500, "A", 300, 0));
}

TEST(GridLabels, SequencesByIndexAndLettersPastZ) {
  struct Case {
    int index, side, count;
    std::vector<std::string> labels;
  } cases[] = {
      {0, qv::dim::kTop, 6, {"X1", "X2", "X3", "X4", "X5", "X6", "X7"}},
      {1, qv::dim::kTop, 6, {"X7", "X6", "X5", "X4", "X3", "X2", "X1"}},
      {3, qv::dim::kLeft, 2, {"Y3", "Y2", "Y1"}},
      {5, qv::dim::kLeft, 2, {"3", "2", "1"}},
      {7, qv::dim::kRight, 3, {"D", "C", "B", "A"}},
      // -1 (no item chosen) takes the side's own default: right 6, bottom 2.
      {-1, qv::dim::kRight, 2, {"A", "B", "C"}},
      {-1, qv::dim::kBottom, 1, {"Y1", "Y2"}},
  };
  for (const Case& c : cases) {
    GridLabel label = firstGridLabel(c.index, c.side, c.count);
    std::vector<std::string> seen;
    for (int j = 0; j <= c.count; ++j, label.Next())
      seen.push_back(label.Text());
    EXPECT_EQ(seen, c.labels) << c.index;
  }
}

// Grid letters go on as AA, AB ...; the text tools' letter runs go on at "a" instead, which is
// intended.
TEST(GridLabels, GridLettersPastZGoOnAsDoubleLettersUnlikeTheTextToolsRuns) {
  GridLabel label = firstGridLabel(6, qv::dim::kTop, 30);
  std::vector<std::string> seen;
  for (int j = 0; j <= 30; ++j, label.Next())
    if (j >= 24) seen.push_back(label.Text());
  EXPECT_EQ(seen, (std::vector<std::string>{"Y", "Z", "AA", "AB", "AC", "AD", "AE"}));
  GridLabel down = firstGridLabel(7, qv::dim::kTop, 27);
  EXPECT_EQ(down.Text(), "AB");
  down.Next();
  down.Next();
  EXPECT_EQ(down.Text(), "Z");
}

}  // namespace
}  // namespace dimtest
