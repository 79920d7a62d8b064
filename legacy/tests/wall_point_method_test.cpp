// The point and polyline methods driven with queued answers: closes and caps of runs, "U"
// taking back exactly the last segment with its joint edits, restarts, ends left open, the
// hatch of a finished run, joint styles outside 1 to 4, and Escape restoring the variables.
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "host/editor/input_source.h"
#include "host/editor/session.h"
#include "legacy/tests/wall_engine_fixture.h"
#include "legacy/walltool/point_method.h"
#include "legacy/walltool/wall_tool.h"
#include "testing/same_geometry.h"

namespace legacytest {
namespace {

using qvtest::Seg;

class PointMethod : public WallEngineTest {
 protected:
  void SetUp() override {
    WallEngineTest::SetUp();
    qv::legacy::wfdSettings().setupDone = 1;
    run("(setvar \"OSMODE\" 5)\n");
  }
  // Runs a method on the answers; the prompts it showed.
  std::deque<std::string> drive(const std::vector<std::string>& answers,
                                void (*method)() = qv::legacy::WallPointDraw) {
    return WallEngineTest::drive(answers, method);
  }
};

// A line parallel to 2x - 3y + 10000 = 0 (through (10000,10000) and (16000,14000)) moved by
// `offset` towards its upper left, cut with the horizontal y or the vertical x.
double xOnSlant(double y, double offset) {
  return (3 * y - 10000 - offset * std::sqrt(13.0)) / 2;
}
double yOnSlant(double x, double offset) {
  return (2 * x + 10000 + offset * std::sqrt(13.0)) / 3;
}

TEST_F(PointMethod, CloseJoinsATriangleBackToItsFirstPointBySixMitredLines) {
  drive({"10000,10000", "16000,10000", "16000,14000", "CL"});
  const double ox = xOnSlant(9925, 75), oy = yOnSlant(16075, 75);
  const double ix = xOnSlant(10075, -75), iy = yOnSlant(15925, -75);
  const std::vector<Seg> expected = {
      {"WAL", {ox, 9925, 0}, {16075, 9925, 0}},   {"WAL", {16075, 9925, 0}, {16075, oy, 0}},
      {"WAL", {16075, oy, 0}, {ox, 9925, 0}},     {"WAL", {ix, 10075, 0}, {15925, 10075, 0}},
      {"WAL", {15925, 10075, 0}, {15925, iy, 0}}, {"WAL", {15925, iy, 0}, {ix, 10075, 0}}};
  EXPECT_TRUE(qvtest::SameLines(lines(), expected));
  EXPECT_EQ(sysInt("OSMODE"), 5);
}

// Closing a triangle left its acute corner open or unmitred at the drawing's default limits: the
// joints were sought only within the segments lengthened by half the limits' diagonal, and the
// faces of a cavity wall (115 out) or of a type with finish lines (100 out) meet farther away.
// Every closed face now runs parallel to its side and meets the next at the corner.
TEST_F(PointMethod, CloseMitresTheAcuteCornerOfEveryFaceWhateverTheLimits) {
  for (const char* type : {"CAV250", "EX200"}) {
    for (int style : {1, 2}) {
      SCOPED_TRACE(std::string(type) + " joint style " + std::to_string(style));
      freshDrawing();
      use(shipped(type));
      qv::legacy::wfdSettings().ctmMode = std::uint16_t(style);
      drive({"10000,10000", "16000,10000", "16000,14000", "CL"});
      for (const char* layer : {"WAL", "FINISH"}) {
        SCOPED_TRACE(layer);
        EXPECT_TRUE(closedRings(layer));
        for (const Seg& s : linesOn(layer)) {
          const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
          const bool alongASide =
              std::abs(dy) < 1e-6 || std::abs(dx) < 1e-6 ||
              std::abs(dx * 4000 - dy * 6000) < 1e-6 * std::hypot(dx, dy) * 7211;
          EXPECT_TRUE(alongASide) << s.a.x << "," << s.a.y << " " << s.b.x << "," << s.b.y;
        }
      }
    }
  }
}

TEST_F(PointMethod, CloseByJointStyle2LeavesClosedFacesAndCrossLines) {
  use(shipped("CAV250"));
  qv::legacy::wfdSettings().ctmMode = 2;
  drive({"10000,10000", "16000,10000", "16000,14000", "10000,14000", "CL"});
  EXPECT_TRUE(closedRings("WAL"));
  EXPECT_TRUE(closedRings("FINISH"));
  EXPECT_EQ(linesOn("WAL").size(), 8u);
  // Two inner lines a side, set back at the four corners and shut there by cross lines.
  EXPECT_EQ(linesOn("WALL-SPACE").size(), 16u);
  EXPECT_TRUE(closedRings("WALL-SPACE"));
}

TEST_F(PointMethod, CapAtTheSecondPromptCapsTheSingleSegmentAtBothEnds) {
  use(shipped("EX200"));
  drive({"10000,10000", "16000,10000", "CA"});
  const std::vector<Seg> expected = {{"WAL", {10000, 9920, 0}, {16000, 9920, 0}},
                                     {"WAL", {10000, 10080, 0}, {16000, 10080, 0}},
                                     {"WORK", {10000, 9920, 0}, {10000, 10080, 0}},
                                     {"WORK", {16000, 9920, 0}, {16000, 10080, 0}},
                                     {"FINISH", {9975, 9900, 0}, {16025, 9900, 0}},
                                     {"FINISH", {9975, 10100, 0}, {16025, 10100, 0}},
                                     {"FINISH", {9975, 9900, 0}, {9975, 10100, 0}},
                                     {"FINISH", {16025, 9900, 0}, {16025, 10100, 0}}};
  EXPECT_TRUE(qvtest::SameLines(lines(), expected));
  // The faces of the next run go on the wall-line layer again.
  EXPECT_EQ(qv::legacy::wfdSettings().wallLineLayer, "WAL");
  drive({"10000,20000", "16000,20000", ""});
  EXPECT_EQ(linesOn("WAL").size(), 4u);
}

TEST_F(PointMethod, CapLaterCapsTheFirstAndTheLastSegment) {
  drive({"10000,10000", "16000,10000", "16000,14000", "CA"});
  const std::vector<Seg> caps = {{"WORK", {10000, 9925, 0}, {10000, 10075, 0}},
                                 {"WORK", {16075, 14000, 0}, {15925, 14000, 0}}};
  EXPECT_TRUE(qvtest::SameLines(linesOn("WORK"), caps));
  EXPECT_EQ(linesOn("WAL").size(), 4u);
}

TEST_F(PointMethod, UndoTakesBackTheLastSegmentAndItsJoint) {
  drive({"10000,10000", "16000,10000", "16000,14000", "U", "12000,15000", ""});
  const std::vector<Seg> undone = lines();
  freshDrawing();
  qv::legacy::InitWallLayers();
  drive({"10000,10000", "16000,10000", "12000,15000", ""});
  EXPECT_TRUE(qvtest::SameLines(undone, lines()));
  EXPECT_EQ(undone.size(), 4u);
}

// With "ab" on each segment breaks the wall it runs into, in its own undo step.
TEST_F(PointMethod, AutomaticBreaksRunPerSegmentAndUndoGivesTheWallBack) {
  qv::legacy::wfdSettings().abFlag = "1";
  use(shipped("W150"));
  fixtureLine("WAL", 8000, 10000, 20000, 10000);
  fixtureLine("WAL", 8000, 10150, 20000, 10150);
  drive({"12000,9000", "12000,10075", ""});
  const std::vector<Seg> broken = {{"WAL", {8000, 10000, 0}, {11925, 10000, 0}},
                                   {"WAL", {12075, 10000, 0}, {20000, 10000, 0}},
                                   {"WAL", {8000, 10150, 0}, {20000, 10150, 0}},
                                   {"WAL", {11925, 9000, 0}, {11925, 10000, 0}},
                                   {"WAL", {12075, 9000, 0}, {12075, 10000, 0}}};
  EXPECT_TRUE(qvtest::SameLines(linesOn("WAL"), broken));

  drive({"15000,6000", "15000,7000", "15000,8000", "15000,10075", "U", ""});
  const std::vector<Seg> whole = {{"WAL", {14925, 6000, 0}, {14925, 7000, 0}},
                                  {"WAL", {15075, 6000, 0}, {15075, 7000, 0}},
                                  {"WAL", {14925, 7000, 0}, {14925, 8000, 0}},
                                  {"WAL", {15075, 7000, 0}, {15075, 8000, 0}}};
  std::vector<Seg> expected = broken;
  expected.insert(expected.end(), whole.begin(), whole.end());
  EXPECT_TRUE(qvtest::SameLines(linesOn("WAL"), expected));
}

TEST_F(PointMethod, UndoBackToTheFirstSegmentRestartsAtTheFirstPoint) {
  const std::deque<std::string> prompts =
      drive({"10000,10000", "16000,10000", "16000,14000", "U", "U", "10000,13000", ""});
  const std::vector<Seg> expected = {{"WAL", {10075, 10000, 0}, {10075, 13000, 0}},
                                     {"WAL", {9925, 10000, 0}, {9925, 13000, 0}}};
  EXPECT_TRUE(qvtest::SameLines(lines(), expected));
  ASSERT_GE(prompts.size(), 7u);
  EXPECT_EQ(prompts[5], prompts[1]);  // the second-point prompt again
  EXPECT_EQ(prompts[6], "\n>> CAp/<Next Point> : ");
}

TEST_F(PointMethod, AnotherWordAsksAgainAndEnterLeavesTheRunOpen) {
  const std::deque<std::string> prompts =
      drive({"10000,10000", "16000,10000", "16000,14000", "XY", ""});
  EXPECT_EQ(lines().size(), 4u);
  ASSERT_EQ(prompts.size(), 5u);
  EXPECT_EQ(prompts[3], "\n>> CLose/CAp/Undo/<Next Point> : ");
  EXPECT_EQ(prompts[4], prompts[3]);
  EXPECT_EQ(sysInt("OSMODE"), 5);
}

TEST_F(PointMethod, AJointStyleOutsideOneToFourClosesAndCapsNothingButStillHatches) {
  use(shipped("EX200"));
  qv::legacy::wfdSettings().whFlag = "1";
  for (const char* word : {"CL", "CA"}) {
    freshDrawing();
    qv::legacy::InitWallLayers();
    run("(setvar \"OSMODE\" 5)\n");
    qv::legacy::wfdSettings().ctmMode = 5;
    drive({"10000,10000", "16000,10000", "16000,14000", word});
    EXPECT_EQ(lines().size(), 8u) << word;  // two unjoined segments of four lines
    EXPECT_EQ(sysInt("OSMODE"), 5) << word;
    EXPECT_EQ(count("LWPOLYLINE") + count("POLYLINE"), 0) << word;
  }
}

TEST_F(PointMethod, EscapeKeepsWhatWasDrawnAndRestoresTheVariables) {
  const std::vector<std::vector<std::string>> runs = {
      {},
      {"10000,10000"},
      {"10000,10000", "16000,10000"},
      {"10000,10000", "16000,10000", "16000,14000"}};
  const std::size_t drawn[] = {0, 0, 2, 4};
  run("(setvar \"CLAYER\" \"0\")\n");
  for (std::size_t i = 0; i < runs.size(); ++i) {
    freshDrawing();
    qv::legacy::InitWallLayers();
    run("(setvar \"OSMODE\" 5)\n(setvar \"CLAYER\" \"0\")\n");
    drive(runs[i]);
    EXPECT_EQ(lines().size(), drawn[i]) << i;
    EXPECT_EQ(sysInt("OSMODE"), 5) << i;
    EXPECT_EQ(sysString("CLAYER"), "0") << i;
  }
}

TEST_F(PointMethod, TheToolRunsTheMethodAsCWpd) {
  const std::string said =
      run("#dialog fwall_data\n#set list1 1\n#click accept\n(c:wpd)\n10000,10000\n16000,10000\n"
          "16000,14000\nCL\n");
  EXPECT_EQ(linesOn("WAL").size(), 6u) << said;
}

}  // namespace
}  // namespace legacytest
