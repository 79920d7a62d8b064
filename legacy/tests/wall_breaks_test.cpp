// A new wall segment drawn by the engine over existing walls must end on the crossed faces,
// open those faces and the finish lines between its own lines, set its inner lines back by the
// cap distance with a cross line, ask before each face break when "msg" is on, alternate the
// side of a wall it crosses at both faces, and leave the drawing alone for 0 or 5 or more faces.
#include <string>
#include <vector>

#include "host/editor/input_source.h"
#include "host/editor/session.h"
#include "legacy/tests/wall_engine_fixture.h"
#include "legacy/walltool/wall_breaks.h"

namespace legacytest {
namespace {

using qvtest::Seg;

constexpr double kX[9] = {0, -100, -75, -50, -40, -25, 25, 75, 100};

class WallBreaks : public WallEngineTest {
 protected:
  void SetUp() override {
    WallEngineTest::SetUp();
    qv::legacy::wallBreaks() = qv::legacy::WallBreakState();
  }
  // A wall of faces y and y + 150 with finish lines 20 outside them.
  void wall(double y, bool finishes) {
    fixtureLine("WAL", -2000, y, 2000, y);
    fixtureLine("WAL", -2000, y + 150, 2000, y + 150);
    if (!finishes) return;
    fixtureLine("FINISH", -2000, y - 20, 2000, y - 20);
    fixtureLine("FINISH", -2000, y + 170, 2000, y + 170);
  }
  // A segment of standard wall `type` along x = `x` from y0 up to y1, then its breaks.
  void segment(int type, double x, double y0, double y1) {
    qv::legacy::WallEngineState& e = qv::legacy::wallEngine();
    qv::legacy::wfdSettings().standardWall = static_cast<std::uint16_t>(type);
    qv::legacy::ClearSegmentPoints();
    e.FirstSegLines.reset();
    for (int k = 1; k <= 8; ++k) {
      e.LineStartA[k] = Point3d(x + kX[k], y0, 0);
      e.LineEndA[k] = Point3d(x + kX[k], y1, 0);
    }
    qv::legacy::DrawSegmentLines(1);
    qv::legacy::BreakWallsAtCrossing(e.FirstSegLines, Point3d(x, y0, 0), Point3d(x, y1, 0));
  }
  // The whole line y from -2000 to 2000 opened between x - w and x + w.
  static std::vector<Seg> opened(const char* layer, double y, double x, double w) {
    return {{layer, {-2000, y, 0}, {x - w, y, 0}}, {layer, {x + w, y, 0}, {2000, y, 0}}};
  }
  static Seg whole(const char* layer, double y) { return {layer, {-2000, y, 0}, {2000, y, 0}}; }
  static std::vector<Seg> pair(const char* layer, double w, double y0, double y1) {
    return {{layer, {-w, y0, 0}, {-w, y1, 0}}, {layer, {w, y0, 0}, {w, y1, 0}}};
  }
  static std::vector<Seg> join(std::vector<std::vector<Seg>> parts) {
    std::vector<Seg> all;
    for (auto& p : parts)
      all.insert(all.end(), p.begin(), p.end());
    return all;
  }
  // The inner pair from y0 to y1 and a cross line at each y of `cross`.
  static std::vector<Seg> inner(double y0, double y1, std::vector<double> cross) {
    std::vector<Seg> s = pair("WALL-SPACE", 25, y0, y1);
    for (const double y : cross)
      s.push_back({"WALL-SPACE", {25, y, 0}, {-25, y, 0}});
    return s;
  }
};

TEST_F(WallBreaks, OneFaceTEndsOnTheFaceAndOpensIt) {
  for (const bool finishes : {false, true}) {
    freshDrawing();
    qv::legacy::wfdSettings() = qv::legacy::WfdSettings();
    qv::legacy::InitWallLayers();
    wall(0, finishes);
    segment(finishes ? 27 : 0, 0, -1000, 75);
    EXPECT_TRUE(qvtest::SameLines(
        linesOn("WAL"),
        join({opened("WAL", 0, 0, 75), {whole("WAL", 150)}, pair("WAL", 75, -1000, 0)})))
        << finishes;
    EXPECT_TRUE(qvtest::SameLines(linesOn("WALL-SPACE"), inner(-1000, -100, {-100}))) << finishes;
    const std::vector<Seg> finish = finishes ? join({opened("FINISH", -20, 0, 100),
                                                     {whole("FINISH", 170)},
                                                     pair("FINISH", 100, -1000, -20)})
                                             : std::vector<Seg>{};
    EXPECT_TRUE(qvtest::SameLines(linesOn("FINISH"), finish)) << finishes;
  }
}

// Two walls joined: from inside one (two faces), through one into the other (three), and
// through both (four) all leave the same wall between the facing faces.
TEST_F(WallBreaks, TwoThreeAndFourFacesLeaveTheWallBetweenTheFacingFaces) {
  const struct { double y0, y1; } cases[] = {{75, 1075}, {-500, 1075}, {-500, 1500}};
  for (const auto& c : cases) {
    freshDrawing();
    qv::legacy::wfdSettings() = qv::legacy::WfdSettings();
    qv::legacy::InitWallLayers();
    wall(0, true);
    wall(1000, true);
    segment(27, 0, c.y0, c.y1);
    const std::vector<Seg> walls = join({{whole("WAL", 0), whole("WAL", 1150)},
                                         opened("WAL", 150, 0, 75),
                                         opened("WAL", 1000, 0, 75),
                                         pair("WAL", 75, 150, 1000)});
    const std::vector<Seg> finish = join({{whole("FINISH", -20), whole("FINISH", 1170)},
                                          opened("FINISH", 170, 0, 100),
                                          opened("FINISH", 980, 0, 100),
                                          pair("FINISH", 100, 170, 980)});
    EXPECT_TRUE(qvtest::SameLines(linesOn("WAL"), walls)) << c.y0 << " " << c.y1;
    EXPECT_TRUE(qvtest::SameLines(linesOn("FINISH"), finish)) << c.y0 << " " << c.y1;
    EXPECT_TRUE(qvtest::SameLines(linesOn("WALL-SPACE"), inner(250, 900, {250, 900})))
        << c.y0 << " " << c.y1;
  }
}

TEST_F(WallBreaks, ATypeWithoutFinishesStillOpensTheCrossedFinishLines) {
  wall(0, true);
  wall(1000, true);
  segment(0, 0, 75, 1075);
  EXPECT_TRUE(
      qvtest::SameLines(linesOn("FINISH"), join({{whole("FINISH", -20), whole("FINISH", 1170)},
                                                 opened("FINISH", 170, 0, 75),
                                                 opened("FINISH", 980, 0, 75)})));
}

TEST_F(WallBreaks, AWallCrossedAtBothFacesAlternatesBetweenStartAndEnd) {
  wall(0, false);
  segment(0, 0, -1000, 1000);
  EXPECT_EQ(qv::legacy::wallBreaks().BreakSideToggle, 0);
  segment(0, 1000, -1000, 1000);
  EXPECT_EQ(qv::legacy::wallBreaks().BreakSideToggle, 1);
  const std::vector<Seg> walls = {
      {"WAL", {-2000, 150, 0}, {-75, 150, 0}}, {"WAL", {75, 150, 0}, {2000, 150, 0}},
      {"WAL", {-2000, 0, 0}, {925, 0, 0}},     {"WAL", {1075, 0, 0}, {2000, 0, 0}},
      {"WAL", {-75, 150, 0}, {-75, 1000, 0}},  {"WAL", {75, 150, 0}, {75, 1000, 0}},
      {"WAL", {925, -1000, 0}, {925, 0, 0}},   {"WAL", {1075, -1000, 0}, {1075, 0, 0}}};
  EXPECT_TRUE(qvtest::SameLines(linesOn("WAL"), walls));
  const std::vector<Seg> space = {{"WALL-SPACE", {-25, 250, 0}, {-25, 1000, 0}},
                                  {"WALL-SPACE", {25, 250, 0}, {25, 1000, 0}},
                                  {"WALL-SPACE", {25, 250, 0}, {-25, 250, 0}},
                                  {"WALL-SPACE", {975, -1000, 0}, {975, -100, 0}},
                                  {"WALL-SPACE", {1025, -1000, 0}, {1025, -100, 0}},
                                  {"WALL-SPACE", {1025, -100, 0}, {975, -100, 0}}};
  EXPECT_TRUE(qvtest::SameLines(linesOn("WALL-SPACE"), space));
}

TEST_F(WallBreaks, WallFinishesOnBothSidesCrossedAtTheStart) {
  wall(0, true);
  segment(27, 0, -1000, 1000);
  EXPECT_TRUE(qvtest::SameLines(
      linesOn("WAL"),
      join({{whole("WAL", 0)}, opened("WAL", 150, 0, 75), pair("WAL", 75, 150, 1000)})));
  EXPECT_TRUE(qvtest::SameLines(linesOn("FINISH"), join({{whole("FINISH", -20)},
                                                         opened("FINISH", 170, 0, 100),
                                                         pair("FINISH", 100, 170, 1000)})));
  EXPECT_TRUE(qvtest::SameLines(linesOn("WALL-SPACE"), inner(250, 1000, {250})));
}

TEST_F(WallBreaks, CapDistanceZeroSetsTheInnerLinesOntoTheFace) {
  qv::legacy::wfdSettings().capDistance = "0";
  wall(0, false);
  segment(0, 0, -1000, 75);
  EXPECT_TRUE(qvtest::SameLines(linesOn("WALL-SPACE"), inner(-1000, 0, {0})));
}

TEST_F(WallBreaks, NoFaceOrFiveAndMoreLeaveTheDrawingUnchanged) {
  wall(0, true);
  wall(1000, true);
  wall(2000, true);
  const std::vector<Seg> before = lines();
  segment(27, 3000, -500, 500);  // beyond the walls' ends
  segment(27, 0, -500, 2500);    // six faces
  std::vector<Seg> drawn = lines();
  drawn.resize(before.size());
  EXPECT_TRUE(qvtest::SameLines(drawn, before));
  EXPECT_EQ(lines().size(), before.size() + 12);
}

TEST_F(WallBreaks, MsgAsksBeforeEachFaceBreakAndNSkipsOnlyThatBreak) {
  qv::legacy::wfdSettings().msgFlag = "1";
  wall(0, false);
  wall(1000, false);
  host::editor::QueueInput input{host::editor::InputToken::enter(),
                                 host::editor::InputToken::typed("n")};
  host.session().pushInput(input);
  segment(0, 0, 75, 1075);
  host.session().popInput();
  ASSERT_EQ(input.prompts().size(), 2u);
  EXPECT_EQ(input.prompts()[0], "\n>> First Wall Break <Yes> ? [Y]es/[N]o : ");
  EXPECT_EQ(input.prompts()[1], "\n>> Second Wall Break <Yes> ? [Y]es/[N]o : ");
  EXPECT_TRUE(qvtest::SameLines(linesOn("WAL"),
                                join({{whole("WAL", 0), whole("WAL", 1000), whole("WAL", 1150)},
                                      opened("WAL", 150, 0, 75),
                                      pair("WAL", 75, 150, 1000)})));
}

}  // namespace
}  // namespace legacytest
