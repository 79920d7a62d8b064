// Window dimensions: lines of the wrong direction or of layers not picked must not enter the
// chain, the chain must follow the distance from the first corner whatever the selection
// order, directions are judged to the rounded degree, and too few lines draw nothing.
#include <cmath>
#include <numbers>
#include <string>

#include "dimensions/dimension_settings.h"
#include "dimensions/tests/dimension_fixture.h"
#include "runtime/host_calls.h"

namespace qv::dim {
namespace {

using dimtest::has;
using host::geom::Point3d;

class WindowDimensions : public dimtest::DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    setSysReal("DIMSCALE", 100);
  }
  // Upright lines at x = 0 and 2000 drawn upwards and at 4500 drawn downwards, and one level
  // line across them; `order` gives the order the three upright ones are made in.
  void grid(const int (&order)[3] = {0, 1, 2}) {
    for (int i : order) {
      if (i == 0) fixtureLine("0", 0, 0, 0, 3000);
      if (i == 1) fixtureLine("0", 2000, 0, 2000, 3000);
      if (i == 2) fixtureLine("0", 4500, 3000, 4500, 0);
    }
    fixtureLine("0", 0, 1000, 4500, 1000);
  }
};

TEST_F(WindowDimensions, LevelChainOverUprightLinesAndTheOverallOneStepOut) {
  grid();
  const std::string out = run("QvDimWindowDraw\nH\n-500,500\n5000,1500\n1000,-800\n\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 3u) << out;
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {2000, 0, 0}, {0, -800, 0}, 0));
  EXPECT_TRUE(has(drawn, {2000, 0, 0}, {4500, 0, 0}, {0, -800, 0}, 0));
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {4500, 0, 0}, {0, -1600, 0}, 0));
  for (const dimtest::Drawn& d : drawn) {
    EXPECT_EQ(d.type, host::db::Dimension::Type::kRotated);
    EXPECT_EQ(d.layer, dimensionLayerName());
  }
  EXPECT_NEAR(drawn[2].measurement, 4500, 1e-9);
  EXPECT_NE(out.find("\n>> Window Dimension Draw..."), std::string::npos) << out;
  EXPECT_NE(out.find("\n영역 두번째점: "), std::string::npos) << out;
}

TEST_F(WindowDimensions, TheChainRunsByDistanceFromTheFirstCornerWhateverTheOrder) {
  grid({2, 0, 1});
  run("QvDimWindowDraw\nH\n-500,500\n5000,1500\n1000,-800\nN\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_TRUE(has({drawn[0]}, {0, 0, 0}, {2000, 0, 0}, {0, -800, 0}, 0));
  EXPECT_TRUE(has({drawn[1]}, {2000, 0, 0}, {4500, 0, 0}, {0, -800, 0}, 0));
  // From the other corner the chain runs the other way.
  run("erase all \n");
  grid({1, 2, 0});
  run("QvDimWindowDraw\nH\n5000,500\n-500,1500\n1000,-800\nN\n");
  drawn = dimensions();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_TRUE(has({drawn[0]}, {4500, 0, 0}, {2000, 0, 0}, {0, -800, 0}, 0));
}

TEST_F(WindowDimensions, DirectionsAreJudgedToTheRoundedDegree) {
  // The first line sets the chain's direction; the slanted one is the second.
  const double r = 89.6 * std::numbers::pi / 180;
  fixtureLine("0", 0, 0, 0, 3000);
  fixtureLine("0", 2000, 0, 2000 + 3000 * std::cos(r), 3000 * std::sin(r));
  fixtureLine("0", 3000, 0, 3000, 3000);
  fixtureLine("0", -500, 1000, 3500, 1000);
  const std::string out = run("QvDimWindowDraw\nH\n-500,500\n3500,1500\n0,-800\nN\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 2u) << out;
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {2000, 0, 0}, {0, -800, 0}, 0));
  EXPECT_NE(out.find("합산"), std::string::npos) << out;
}

TEST_F(WindowDimensions, UprightChainOverLinesDrawnRightToLeftAsksNoSum) {
  fixtureLine("0", 3000, 0, 0, 0);
  fixtureLine("0", 3000, 2000, 0, 2000);
  const std::string out = run("QvDimWindowDraw\nV\n1000,-500\n1500,2500\n-800,1000\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 1u) << out;
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {0, 2000, 0}, {-800, 0, 0}, 270));
  EXPECT_EQ(out.find("합산"), std::string::npos) << out;
}

TEST_F(WindowDimensions, TooFewLinesWarnWithTheKind) {
  grid();
  struct Case {
    const char* answers;
    const char* warning;
  } cases[] = {
      {"H\n-500,500\n500,1500\n", "\n<*WARNING*> 생성할 치수선이 없습니다 !! <Option : Hor>"},
      {"V\n-500,500\n500,1500\n", "\n<*WARNING*> 생성할 치수선이 없습니다 !! <Option : Ver>"},
      {"A\n-500,2000\n500,2000\n", "\n<*WARNING*> 생성할 치수선이 없습니다 !! <Option : Ali>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    const std::string out = run(std::string("QvDimWindowDraw\n") + c.answers);
    EXPECT_NE(out.find(c.warning), std::string::npos) << out;
    EXPECT_TRUE(dimensions().empty());
  }
  // An empty window ends quietly.
  const std::string out = run("QvDimWindowDraw\nH\n-900,-900\n-800,-800\n");
  EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;
}

TEST_F(WindowDimensions, LinesOnTwoLayersAreNarrowedByTheLayerPicked) {
  fixtureLine("0", 0, 0, 0, 3000);
  fixtureLine("WALL", 1000, 0, 1000, 3000);
  fixtureLine("0", 2000, 0, 2000, 3000);
  fixtureLine("WALL", 3000, 0, 3000, 3000);
  fixtureLine("WALL", 4000, 0, 4000, 3000);
  // Row 1 is WALL: the layers are offered in the order of the lines.
  std::string out =
      run("#dialog 161\n#select 1128 1\n#click 1\nQvDimWindowDraw\nH\n-500,500\n4500,1500\n"
          "0,-800\nN\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 2u) << out;
  EXPECT_TRUE(has(drawn, {1000, 0, 0}, {3000, 0, 0}, {0, -800, 0}, 0));
  EXPECT_TRUE(has(drawn, {3000, 0, 0}, {4000, 0, 0}, {0, -800, 0}, 0));
  // Cancel, or OK with nothing checked, ends without a warning.
  for (const char* answer : {"#close cancel\n", "#click 1\n"}) {
    run("erase all \n");
    fixtureLine("0", 0, 0, 0, 3000);
    fixtureLine("WALL", 1000, 0, 1000, 3000);
    out = run(std::string("#dialog 161\n") + answer + "QvDimWindowDraw\nH\n-500,500\n4500,1500\n");
    EXPECT_TRUE(dimensions().empty());
    EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;
  }
}

TEST_F(WindowDimensions, AFenceAcrossSlantedLinesGivesAChainSquareToThem) {
  fixtureLine("0", 0, 0, 1000, 1000);
  fixtureLine("0", 1000, 0, 2000, 1000);
  fixtureLine("0", 2000, 0, 3000, 1000);
  const std::string out = run("QvDimWindowDraw\nA\n-200,500\n3200,500\n-500,-500\n\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 3u) << out;
  // The lines run at 225 degrees from their far ends toward the first point.
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {1000, 0, 0}, {-500, -500, 0}, 315));
  EXPECT_TRUE(has(drawn, {1000, 0, 0}, {2000, 0, 0}, {-500, -500, 0}, 315));
  const double step = 800 / std::sqrt(2.0);
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {2000, 0, 0}, {-500 - step, -500 - step, 0}, 315));
}

TEST_F(WindowDimensions, TheKindIsRememberedAndAnyOtherTextCountsAsAligned) {
  grid();
  run("QvDimWindowDraw\nV\n-900,-900\n-800,-800\n");
  std::string out = run("QvDimWindowDraw\n\n-900,-900\n-800,-800\n");
  EXPECT_NE(out.find("\n수평(H)/<수직(V)>/경사(A): "), std::string::npos) << out;
  out = run("QvDimWindowDraw\nQ\n");
  EXPECT_NE(out.find("\n첫번째점: "), std::string::npos) << out;
}

TEST_F(WindowDimensions, BaseLineAndFixedDistance) {
  // Upright lines starting at different heights.
  fixtureLine("0", 0, 0, 0, 3000);
  fixtureLine("0", 1000, 300, 1000, 3000);
  fixtureLine("0", 2000, -200, 2000, 3000);
  writeSettings("[MENSOR]\nBASEDRAW=1\n");
  run("QvDimWindowDraw\nH\n-500,500\n2500,1500\n0,-1000\nN\n");
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 2u);
  // Every extension line starts as near the line as the nearest point, 800 away.
  EXPECT_TRUE(has(drawn, {0, -200, 0}, {1000, -200, 0}, {0, -1000, 0}, 0));
  EXPECT_TRUE(has(drawn, {1000, -200, 0}, {2000, -200, 0}, {0, -1000, 0}, 0));
  run("erase all \n");
  fixtureLine("0", 0, 0, 0, 3000);
  fixtureLine("0", 1000, 300, 1000, 3000);
  writeSettings("[MENSOR]\nBASEDRAW=0\nFIXLENGTHMODE=1\nFIXLENGTH=700\n");
  run("QvDimWindowDraw\nH\n-500,500\n1500,1500\n0,-3000\n");
  drawn = dimensions();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(has(drawn, {0, 0, 0}, {1000, 300, 0}, {0, -700, 0}, 0));
}

// The launcher's tools reach the same modes: its drawing tools 1 to 4 and editing tools 3, 4
// and 6, with its fixed distance.
TEST_F(WindowDimensions, TheLaunchersToolsRunTheModes) {
  auto launch = [](const char* group, const char* tool, const char* more = "") {
    return std::string("#dialog 129\n#click ") + group + "\n#click " + tool + "\n" + more +
           "#click 1\nQvMensor\n";
  };
  grid();
  std::string out = run(launch("1017", "1034") + "H\n-500,500\n5000,1500\n1000,-800\nN\n");
  EXPECT_NE(out.find("\n>> Window Dimension Draw..."), std::string::npos) << out;
  ASSERT_EQ(dimensions().size(), 2u) << out;
  out = run(launch("1017", "1035") + "\n0,0\n2000,0\n1000,-800\n\n");
  EXPECT_NE(out.find("\n>> Sub Dimension Draw..."), std::string::npos) << out;
  EXPECT_EQ(dimensions().size(), 3u) << out;
  out = run(launch("1017", "1036") + "M\n0,3000\n2000,3000\n\n");
  EXPECT_NE(out.find("\n>> Line Dimension Draw..."), std::string::npos) << out;
  EXPECT_EQ(dimensions().size(), 4u) << out;
  out = run(launch("1017", "1037", "#click 1010\n#set 1011 700\n") + "H\n2250,1000\n\n0,3000\n");
  EXPECT_NE(out.find("\n>> Entity Dimension Draw..."), std::string::npos) << out;
  auto drawn = dimensions();
  ASSERT_EQ(drawn.size(), 5u) << out;
  // Above the line: v is 90 degrees, the rotation v + 90.
  EXPECT_TRUE(has({drawn[4]}, {0, 1000, 0}, {4500, 1000, 0}, {0, 1700, 0}, 180));
  out = run(launch("1018", "1036") + "all\n\nN\nEQ\n");
  EXPECT_NE(out.find("\n>> Dimension Text Modify..."), std::string::npos) << out;
  for (const dimtest::Drawn& d : dimensions())
    EXPECT_EQ(static_cast<const host::db::Dimension*>(host.db().peek(d.id))->textOverride(), "EQ");
  out = run(launch("1018", "1037") + "0,-800\n-1000,-2000\n");
  EXPECT_NE(out.find("\n>> Dimension Text Move..."), std::string::npos) << out;
  out = run(launch("1018", "1039") + "all\n\n");
  EXPECT_NE(out.find("\n>> Dimension Text Home..."), std::string::npos) << out;
  for (const dimtest::Drawn& d : dimensions())
    EXPECT_EQ(static_cast<const host::db::Dimension*>(host.db().peek(d.id))->flags() &
                  host::db::Dimension::kUserTextPosition,
              0);
}

}  // namespace
}  // namespace qv::dim
