// The ends of a run: caps by wall type group (faces only, both finishes with set-back inner
// lines, the user type's row), the user type's end alone, the cap-or-close question, walls
// along heavy polylines, the polyline method's feeding of LWPOLYLINEs, and the hatch of
// finished runs: the band each patterned gap fills, closed rings of walls set back at their
// corners at any angle and place, and no boundary left behind.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "host/db/entity_data.h"
#include "host/db/hatch.h"
#include "host/editor/input_source.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "host/geom/polygon.h"
#include "legacy/tests/wall_engine_fixture.h"
#include "legacy/walltool/point_method.h"
#include "legacy/walltool/polyline_walls.h"
#include "legacy/walltool/run_caps.h"
#include "legacy/walltool/run_closing.h"
#include "legacy/walltool/wall_hatching.h"
#include "legacy/walltool/wall_tool.h"
#include "runtime/host_calls.h"
#include "testing/same_geometry.h"

namespace legacytest {
namespace {

using qvtest::Seg;

class RunEnds : public WallEngineTest {
 protected:
  void SetUp() override {
    WallEngineTest::SetUp();
    qv::legacy::wfdSettings().setupDone = 1;
    // The methods draw with OSMODE 0; the engine called directly draws the same way.
    run("(setvar \"OSMODE\" 0)\n");
  }
  // A new drawing, the run's lists and the hatch's work sets empty, as a method starts.
  void fresh() {
    freshDrawing();
    qv::legacy::InitWallLayers();
    qv::legacy::WallEngineState& e = qv::legacy::wallEngine();
    e.FirstSegLines.reset();
    e.PrevSegLines.reset();
    e.LastSegLines.reset();
    qv::legacy::wfdSettings().workSets.fill("");
    run("(setvar \"OSMODE\" 0)\n");
  }
  // One segment (10000,10000)-(16000,10000) of the standard wall's row, its end also in slot 4.
  void rowSegment(int type, const Point3d& a = {10000, 10000, 0},
                  const Point3d& b = {16000, 10000, 0}) {
    qv::legacy::wfdSettings().standardWall = static_cast<std::uint16_t>(type);
    qv::legacy::wallEngine().FirstSegLines.reset();
    qv::legacy::ClearSegmentPoints();
    qv::legacy::SetSegAngle(a, b);
    rowPoints(a, b, a, 1);
    rowPoints(a, b, b, 2);
    rowPoints(a, b, b, 4);
    qv::legacy::DrawSegmentLines(1);
  }
  double offset(int type, int position) {
    return qv::legacy::wallEngine().WallTypeTable[type][position - 1];
  }
  // y of a position on the horizontal segment.
  double yAt(int type, int position) {
    return 10000 + (position <= 4 ? -1 : 1) * offset(type, position);
  }
  std::string marked(const char* layer) {
    return host.lisp(std::string("(sslength (ssget \"X\" '((8 . \"") + layer +
                     "\") (-3 (\"ASC_FINISH\")))))");
  }
  // A heavy polyline of the vertices (with a bulge on the first when asked); its header.
  host::db::ObjectId heavyPolyline(const std::vector<Point3d>& vertices, int flags,
                                   double bulge = 0) {
    run("(entmake '((0 . \"POLYLINE\") (66 . 1) (70 . " + std::to_string(flags) + ")))\n");
    for (std::size_t i = 0; i < vertices.size(); ++i)
      run("(entmake '((0 . \"VERTEX\") (10 " + std::to_string(vertices[i].x) + " " +
          std::to_string(vertices[i].y) + " 0.0) (42 . " + std::to_string(i == 0 ? bulge : 0.0) +
          ")))\n");
    run("(entmake '((0 . \"SEQEND\")))\n");
    return qv::lastEntity();
  }
  void lwPolyline(const std::vector<Point3d>& vertices, int flags) {
    std::string list =
        "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . "
        "\"AcDbPolyline\") (90 . " +
        std::to_string(vertices.size()) + ") (70 . " + std::to_string(flags) + ")";
    for (const Point3d& p : vertices)
      list += " (10 " + std::to_string(p.x) + " " + std::to_string(p.y) + ")";
    run(list + "))\n");
  }
  int hatchesOn(const char* layer) {
    std::string set;
    host::db::TypedValues filter = {{0, std::string("HATCH")}, {8, std::string(layer)}};
    if (host::editor::ssGet("X", nullptr, nullptr, &filter, set) != host::RTNORM) return 0;
    return int(host::editor::selectionMembers(set).size());
  }
  int boundariesLeft() { return count("LWPOLYLINE") + count("POLYLINE"); }
};

// Each live HATCH as the areas of its loops, largest first; the hatches by their largest loop.
std::vector<std::vector<double>> hatchLoopAreas(const host::db::Database& db) {
  std::vector<std::vector<double>> out;
  for (const host::db::ObjectId id : db.modelSpaceEntities()) {
    const auto* hatch = dynamic_cast<const host::db::Hatch*>(db.peek(id));
    if (!hatch || hatch->isErased()) continue;
    std::vector<double> areas;
    for (const host::db::HatchLoop& loop : hatch->loops()) {
      // Taken about the loop's first vertex, so that site coordinates keep the digits.
      host::geom::Polyline2d near = loop.polyline;
      for (host::geom::PolylineVertex2d& v : near.vertices)
        v.pt = host::geom::Point2d(v.pt.x - loop.polyline.vertices.front().pt.x,
                                   v.pt.y - loop.polyline.vertices.front().pt.y);
      areas.push_back(host::geom::area(near));
    }
    std::sort(areas.rbegin(), areas.rend());
    out.push_back(areas);
  }
  std::sort(out.rbegin(), out.rend());
  return out;
}

::testing::AssertionResult sameAreas(const std::vector<std::vector<double>>& actual,
                                     const std::vector<std::vector<double>>& expected) {
  bool same = actual.size() == expected.size();
  for (std::size_t i = 0; same && i < actual.size(); ++i) {
    same = actual[i].size() == expected[i].size();
    for (std::size_t k = 0; same && k < actual[i].size(); ++k)
      same = std::abs(actual[i][k] - expected[i][k]) < 1e-9 * expected[i][k] + 1e-3;
  }
  if (same) return ::testing::AssertionSuccess();
  auto text = [](const std::vector<std::vector<double>>& hatches) {
    std::ostringstream out;
    out << std::setprecision(12);
    for (const std::vector<double>& loops : hatches) {
      out << "{";
      for (const double a : loops)
        out << " " << a;
      out << " }";
    }
    return out.str();
  };
  return ::testing::AssertionFailure()
         << "loop areas " << text(actual) << ", expected " << text(expected);
}

TEST_F(RunEnds, TypesTwoToEightGetJustTheTwoFaceCaps) {
  for (int type = 2; type <= 8; ++type) {
    fresh();
    rowSegment(type);
    const std::vector<Seg> before = lines();
    qv::legacy::DrawFaceCaps(1);
    qv::legacy::DrawInnerCaps(1);
    std::vector<Seg> expected = before;
    expected.push_back({"WORK", {10000, yAt(type, 2), 0}, {10000, yAt(type, 7), 0}});
    expected.push_back({"WORK", {16000, yAt(type, 2), 0}, {16000, yAt(type, 7), 0}});
    EXPECT_TRUE(qvtest::SameLines(lines(), expected)) << type;
  }
}

TEST_F(RunEnds, BothFinishesWrapTheEndAndTheCavityIsSetBackAndShut) {
  const int t = 27;
  rowSegment(t);
  qv::legacy::DrawFaceCaps(1);
  qv::legacy::DrawInnerCaps(1);
  std::vector<Seg> expected;
  for (const double x : {9975.0, 16025.0})
    expected.push_back({"FINISH", {x, yAt(t, 1), 0}, {x, yAt(t, 8), 0}});
  for (const int k : {1, 8})
    expected.push_back({"FINISH", {9975, yAt(t, k), 0}, {16025, yAt(t, k), 0}});
  EXPECT_TRUE(qvtest::SameLines(linesOn("FINISH"), expected));
  EXPECT_EQ(marked("FINISH"), "4");
  std::vector<Seg> cavity;
  for (const double x : {10100.0, 15900.0})
    cavity.push_back({"WALL-SPACE", {x, yAt(t, 5), 0}, {x, yAt(t, 6), 0}});
  for (const int k : {5, 6})
    cavity.push_back({"WALL-SPACE", {10100, yAt(t, k), 0}, {15900, yAt(t, k), 0}});
  EXPECT_TRUE(qvtest::SameLines(linesOn("WALL-SPACE"), cavity));
  EXPECT_EQ(linesOn("WORK").size(), 2u);
  EXPECT_EQ(qv::legacy::wfdSettings().wallLineLayer, "WAL");
}

TEST_F(RunEnds, AVerticalInnerLineKeepsItsExactX) {
  rowSegment(27, {10000.3, 10000, 0}, {10000.3, 16000, 0});
  const std::vector<Seg> before = linesOn("WALL-SPACE");
  qv::legacy::DrawFaceCaps(1);
  qv::legacy::DrawInnerCaps(1);
  for (const Seg& s : linesOn("WALL-SPACE")) {
    if (s.a.x != s.b.x) continue;  // the cross lines
    bool kept = false;
    for (const Seg& b : before)
      kept = kept || b.a.x == s.a.x;
    EXPECT_TRUE(kept) << s.a.x;
    EXPECT_NEAR(std::min(s.a.y, s.b.y), 10100, 1e-6);
  }
}

TEST_F(RunEnds, AUserTypeWithAllEightPositionsGetsTheFaceCapsOnly) {
  qv::legacy::wallEngine().WallTypeTable[qv::legacy::kUserWallType] = {125, 115, 60,  25,
                                                                       25,  60,  115, 125};
  rowSegment(qv::legacy::kUserWallType);
  const std::size_t drawn = lines().size();
  qv::legacy::CapUserWallType(1);
  EXPECT_EQ(lines().size(), drawn + 2);
  EXPECT_EQ(linesOn("WORK").size(), 2u);
}

// Row 36 with the given columns present, one horizontal segment drawn; the cap of its `end`.
struct UserCase {
  const char* what;
  qv::legacy::WallTypeRow row;
  int end, finishes;
  const char* capDistance;
  std::vector<Seg> moved;  // the lines whose `end` moved, and the lines drawn
};

TEST_F(RunEnds, TheUserTypesEndSetsBackThePairAndJoinsTheFinishes) {
  const qv::legacy::WallTypeRow pair45 = {-1, 115, -1, 60, 60, -1, 115, -1};
  const qv::legacy::WallTypeRow three = {-1, 115, 60, 30, 30, -1, 115, -1};
  const qv::legacy::WallTypeRow finished = {125, 115, -1, 60, 60, -1, 115, 125};
  const UserCase cases[] = {
      {"positions 4 and 5",
       pair45,
       1,
       0,
       "100",
       {{"WALL-SPACE", {10100, 9940, 0}, {16000, 9940, 0}},
        {"WALL-SPACE", {10100, 10060, 0}, {16000, 10060, 0}},
        {"WALL-SPACE", {10100, 9940, 0}, {10100, 10060, 0}}}},
      {"three inner positions: the first pair",
       three,
       1,
       0,
       "100",
       {{"WALL-SPACE", {10100, 9940, 0}, {16000, 9940, 0}},
        {"WALL-SPACE", {10100, 9970, 0}, {16000, 9970, 0}},
        {"WALL-SPACE", {10000, 10030, 0}, {16000, 10030, 0}},
        {"WALL-SPACE", {10100, 9940, 0}, {10100, 9970, 0}}}},
      {"cap distance 0",
       pair45,
       1,
       0,
       "0",
       {{"WALL-SPACE", {10000, 9940, 0}, {16000, 9940, 0}},
        {"WALL-SPACE", {10000, 10060, 0}, {16000, 10060, 0}},
        {"WALL-SPACE", {10000, 9940, 0}, {10000, 10060, 0}}}},
      {"end 2",
       pair45,
       2,
       0,
       "100",
       {{"WALL-SPACE", {10000, 9940, 0}, {15900, 9940, 0}},
        {"WALL-SPACE", {10000, 10060, 0}, {15900, 10060, 0}},
        {"WALL-SPACE", {15900, 9940, 0}, {15900, 10060, 0}}}},
  };
  for (const UserCase& c : cases) {
    fresh();
    qv::legacy::wfdSettings().capDistance = c.capDistance;
    qv::legacy::wallEngine().WallTypeTable[qv::legacy::kUserWallType] = c.row;
    rowSegment(qv::legacy::kUserWallType);
    const std::vector<Seg> faces = linesOn("WAL");
    qv::legacy::CapUserTypeEnd(qv::legacy::wallEngine().FirstSegLines, c.end, c.finishes);
    EXPECT_TRUE(qvtest::SameLines(linesOn("WALL-SPACE"), c.moved)) << c.what;
    EXPECT_TRUE(qvtest::SameLines(linesOn("WAL"), faces)) << c.what;
  }
  // Both finishes: lines 1 and 8 lengthened by 25 and joined; with one finish untouched.
  for (const int finishes : {3, 1}) {
    fresh();
    qv::legacy::wfdSettings().capDistance = "100";
    qv::legacy::wallEngine().WallTypeTable[qv::legacy::kUserWallType] = finished;
    rowSegment(qv::legacy::kUserWallType);
    qv::legacy::CapUserTypeEnd(qv::legacy::wallEngine().FirstSegLines, 1, finishes);
    const double x = finishes == 3 ? 9975 : 10000;
    std::vector<Seg> expected = {{"FINISH", {x, 9875, 0}, {16000, 9875, 0}},
                                 {"FINISH", {x, 10125, 0}, {16000, 10125, 0}}};
    if (finishes == 3) expected.push_back({"FINISH", {9975, 9875, 0}, {9975, 10125, 0}});
    EXPECT_TRUE(qvtest::SameLines(linesOn("FINISH"), expected)) << finishes;
  }
}

TEST_F(RunEnds, TheOneSegmentQuestionCapsOnYAndHatchesOnNOnlyWithTheHatchOn) {
  use(shipped("EX200"));
  const struct {
    const char* reply;
    const char* wh;
    std::size_t caps;
    int hatches;
  } cases[] = {{"y", "0", 2, 0}, {"", "1", 0, 0}, {"N", "1", 0, 1}, {"N", "0", 0, 0}};
  for (const auto& c : cases) {
    fresh();
    qv::legacy::wfdSettings().whFlag = c.wh;
    const host::db::ObjectId pl = heavyPolyline({{10000, 10000, 0}, {16000, 10000, 0}}, 0);
    const auto prompts = drive({c.reply}, [&] { qv::legacy::DrawOpenPolylineWalls(pl); });
    ASSERT_EQ(prompts.size(), 1u) << c.reply;
    EXPECT_EQ(prompts[0], "\n>> Cap <No> ? [Y]es/[N]o : ");
    EXPECT_EQ(linesOn("WORK").size(), c.caps) << c.reply;
    EXPECT_EQ(hatchesOn("HAT"), c.hatches) << c.reply << c.wh;
  }
}

TEST_F(RunEnds, TheCapOrCloseQuestionAsksAgainAndEscapeHatchesOnce) {
  use(shipped("EX200"));
  qv::legacy::wfdSettings().whFlag = "1";
  const std::vector<Point3d> run3 = {{10000, 10000, 0}, {16000, 10000, 0}, {16000, 14000, 0}};
  host::db::ObjectId pl = heavyPolyline(run3, 0);
  auto prompts = drive({"XX", "CA"}, [&] { qv::legacy::DrawOpenPolylineWalls(pl); });
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[0], "\n>> Cap/Close ? [CA]p/[CL]ose : ");
  EXPECT_EQ(linesOn("WORK").size(), 2u);
  EXPECT_EQ(boundariesLeft(), 1);  // the polyline walked, no boundary

  fresh();
  pl = heavyPolyline(run3, 0);
  prompts = drive({}, [&] { qv::legacy::DrawOpenPolylineWalls(pl); });
  EXPECT_EQ(prompts.size(), 1u);
  EXPECT_EQ(hatchesOn("HAT"), 1);
  EXPECT_EQ(linesOn("WORK").size(), 0u);
}

TEST_F(RunEnds, WalksDrawArcSegmentsStraightAndCloseAClosedPolyline) {
  const std::vector<Point3d> run3 = {{10000, 10000, 0}, {16000, 10000, 0}, {16000, 14000, 0}};
  drive({""}, [&] { qv::legacy::DrawOpenPolylineWalls(heavyPolyline(run3, 0, 1.0)); });
  const std::vector<Seg> bulged = lines();
  fresh();
  drive({""}, [&] { qv::legacy::DrawOpenPolylineWalls(heavyPolyline(run3, 0)); });
  EXPECT_TRUE(qvtest::SameLines(bulged, lines()));
  EXPECT_EQ(bulged.size(), 4u);

  fresh();
  const std::vector<Point3d> box = {
      {10000, 10000, 0}, {16000, 10000, 0}, {16000, 14000, 0}, {10000, 14000, 0}};
  drive({}, [&] { qv::legacy::DrawClosedPolylineWalls(heavyPolyline(box, 1)); });
  EXPECT_EQ(lines().size(), 8u);
  const std::vector<Seg> outer = {{"WAL", {9925, 9925, 0}, {16075, 9925, 0}},
                                  {"WAL", {16075, 9925, 0}, {16075, 14075, 0}},
                                  {"WAL", {16075, 14075, 0}, {9925, 14075, 0}},
                                  {"WAL", {9925, 14075, 0}, {9925, 9925, 0}}};
  std::vector<Seg> outerDrawn;
  for (const Seg& s : lines())
    if (s.a.x < 9950 || s.b.x < 9950 || s.a.y < 9950 || s.b.y < 9950 || s.a.x > 16050 ||
        s.b.x > 16050 || s.a.y > 14050 || s.b.y > 14050)
      outerDrawn.push_back(s);
  EXPECT_TRUE(qvtest::SameLines(outerDrawn, outer));
}

TEST_F(RunEnds, WalksRefuseWhatIsNoHeavyPolylineOfEnoughVertices) {
  lwPolyline({{10000, 10000, 0}, {16000, 10000, 0}}, 0);
  const host::db::ObjectId lw = qv::lastEntity();
  const host::db::ObjectId two = heavyPolyline({{10000, 12000, 0}, {16000, 12000, 0}}, 1);
  const host::db::ObjectId one = heavyPolyline({{10000, 13000, 0}}, 0);
  host.takeOutput();
  drive({}, [&] {
    qv::legacy::DrawOpenPolylineWalls(lw);
    qv::legacy::DrawClosedPolylineWalls(two);
    qv::legacy::DrawOpenPolylineWalls(one);
  });
  EXPECT_EQ(lines().size(), 0u);
  EXPECT_EQ(qvtest::Occurrences(host.takeOutput(), "<*ERROR*>"), 3u);
}

TEST_F(RunEnds, DegreesAreNormalizedAndRunPointsKeepTheirOrder) {
  const double cases[][2] = {{-30, 330}, {360, 0}, {725, 5}, {0, 0}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(qv::legacy::NormalizeDegrees(c[0]), c[1]) << c[0];
  qv::legacy::wallEngine().RunPointList.clear();
  qv::legacy::AppendRunPoint({1, 2, 3});
  qv::legacy::AppendRunPoint({4, 5, 6});
  ASSERT_EQ(qv::legacy::wallEngine().RunPointList.size(), 2u);
  EXPECT_EQ(qv::legacy::wallEngine().RunPointList[0].x, 1);
  EXPECT_EQ(qv::legacy::wallEngine().RunPointList[1].x, 4);
}

TEST_F(RunEnds, ThePolylineMethodFeedsLwpolylinesByTheirClosedBit) {
  const std::vector<Point3d> run3 = {{10000, 10000, 0}, {16000, 10000, 0}, {16000, 14000, 0}};
  const std::vector<Point3d> box = {
      {10000, 10000, 0}, {16000, 10000, 0}, {16000, 14000, 0}, {10000, 14000, 0}};
  const struct {
    std::vector<Point3d> vertices;
    int flags;
    std::vector<std::string> answers;
    std::size_t lines, caps;
  } cases[] = {
      {{{10000, 10000, 0}, {16000, 10000, 0}}, 0, {"13000,10000", ""}, 2, 0},
      {run3, 0, {"13000,10000", "CA", ""}, 4, 2},
      {run3, 128, {"13000,10000", "CA", ""}, 4, 2},
      {box, 1, {"13000,10000", ""}, 8, 0},
      {box, 129, {"13000,10000", ""}, 8, 0},
  };
  for (const auto& c : cases) {
    fresh();
    lwPolyline(c.vertices, c.flags);
    const auto prompts = drive(c.answers, [] { qv::legacy::WallPolyLineDraw(); });
    std::string shown;
    for (const std::string& p : prompts)
      shown += p;
    EXPECT_EQ(linesOn("WAL").size(), c.lines) << c.flags << shown;
    EXPECT_EQ(linesOn("WORK").size(), c.caps) << c.flags;
    EXPECT_EQ(qvtest::Occurrences(shown, "\n> Cap/CLose ? [CA]p/[CL]ose :"),
              c.vertices.size() == 3 ? 1u : 0u)
        << c.flags;
    EXPECT_EQ(qv::legacy::wfdSettings().runState, 0) << c.flags;
  }
}

TEST_F(RunEnds, ThePolylineMethodRefusesALineAndAsksAgain) {
  fixtureLine("0", 10000, 10000, 16000, 10000);
  const auto prompts = drive({"13000,10000", ""}, [] { qv::legacy::WallPolyLineDraw(); });
  std::string shown;
  for (const std::string& l : host.presenter().log())
    shown += l + "\n";
  EXPECT_NE(shown.find(">> Nothing selected polyline..."), std::string::npos) << shown;
  EXPECT_EQ(prompts.size(), 2u);
  EXPECT_EQ(lines().size(), 1u);
}

TEST_F(RunEnds, HatchingFillsEachPatternedGapAndLeavesNoBoundary) {
  // The run 10000,10000 - 16000,10000 - 16000,14000 turns left: a band between offsets d1 and
  // d2 on its right has the area (d2 - d1) x 10000 + d2^2 - d1^2, on its left minus that.
  // Closed, it is the box 10000,10000 - 16000,14000 and a band is the area between two rings.
  auto ring = [](double d) { return (6000 + 2 * d) * (4000 + 2 * d); };
  auto band = [](double d1, double d2) { return (d2 - d1) * 10000 + d2 * d2 - d1 * d1; };
  auto hatched = [](qv::legacy::WallTypeRecord type, std::initializer_list<int> gaps) {
    for (const int k : gaps) {
      type.hatchPattern[k] = "ansi31";
      type.hatchScale[k] = "10";
    }
    return type;
  };
  // Walls of one finish, the path inside the wall gap: wall, wall, finish places its lines at
  // -60 (finish), -40 and +60; finish, wall, wall at -60, +40 and +60 (finish).
  const auto wallWallFinish = wallType({"1", "1", "0"}, {100, 20}, 60);
  const auto finishWallWall = wallType({"0", "1", "1"}, {20, 100}, 60);
  const std::vector<std::string> open = {"10000,10000", "16000,10000", "16000,14000", ""};
  const struct {
    const char* what;
    qv::legacy::WallTypeRecord type;
    std::vector<std::string> answers;
    std::vector<std::vector<double>> loops;  // each hatch's loop areas, largest first
  } cases[] = {
      // Each gap between its own two lines, whichever side the finish is on.
      {"two lines open", hatched(w150(), {1}), open, {{band(-75, 75)}}},
      {"two lines closed",
       hatched(w150(), {1}),
       {"10000,10000", "16000,10000", "16000,14000", "10000,14000", "CL"},
       {{ring(75), ring(-75)}}},
      {"two lines capped",
       hatched(w150(), {1}),
       {"10000,10000", "16000,10000", "16000,14000", "CA"},
       {{band(-75, 75)}}},
      {"wall, wall, finish: the wall gap", hatched(wallWallFinish, {1}), open, {{band(-40, 60)}}},
      // Capped, outlines nested from the outermost in would fill the finish gap with the wall
      // gap's pattern: the gap is filled as in an open run.
      {"wall, wall, finish capped",
       hatched(wallWallFinish, {1}),
       {"10000,10000", "16000,10000", "16000,14000", "CA"},
       {{band(-40, 60)}}},
      {"wall, wall, finish: both gaps",
       hatched(wallWallFinish, {1, 2}),
       open,
       {{band(-40, 60)}, {band(-60, -40)}}},
      {"finish, wall, wall: the finish gap", hatched(finishWallWall, {1}), open, {{band(40, 60)}}},
      {"finish, wall, wall: the wall gap", hatched(finishWallWall, {2}), open, {{band(-60, 40)}}},
      {"EX200 open",
       shipped("EX200"),
       {"10000,10000", "16000,10000", "16000,14000", ""},
       {{160 * 10000.0}}},
      {"EX200 closed",
       shipped("EX200"),
       {"10000,10000", "16000,10000", "16000,14000", "10000,14000", "CL"},
       {{ring(80), ring(-80)}}},
      {"EX200 capped",
       shipped("EX200"),
       {"10000,10000", "16000,10000", "16000,14000", "CA"},
       {{160 * 10000.0}}},
      {"CAV250 open",
       shipped("CAV250"),
       {"10000,10000", "16000,10000", "16000,14000", ""},
       {{90 * 10000.0 + 115 * 115 - 25 * 25}, {90 * 10000.0 - 115 * 115 + 25 * 25}}},
      // The cavity lines stop short of the corners: each ring still closes on itself.
      {"CAV250 closed",
       shipped("CAV250"),
       {"10000,10000", "16000,10000", "16000,14000", "10000,14000", "CL"},
       {{ring(115), ring(25)}, {ring(-25), ring(-115)}}},
      // Capped, the gaps are counted from the outermost outline in; the cavity is set back by
      // the cap distance 100 at both ends.
      {"CAV250 capped",
       shipped("CAV250"),
       {"10000,10000", "16000,10000", "16000,14000", "CA"},
       {{230 * 10000.0, 50 * 9800.0}}},
      {"W150", w150(), {"10000,10000", "16000,10000", "16000,14000", ""}, {}},
  };
  for (const auto& c : cases) {
    fresh();
    run("(setvar \"CECOLOR\" \"BYLAYER\")\n");
    use(c.type);
    qv::legacy::wfdSettings().whFlag = "1";
    drive(c.answers, [] { qv::legacy::WallPointDraw(); });
    EXPECT_TRUE(sameAreas(hatchLoopAreas(host.db()), c.loops)) << c.what;
    EXPECT_EQ(hatchesOn("HAT"), int(c.loops.size())) << c.what;
    EXPECT_EQ(boundariesLeft(), 0) << c.what;
    EXPECT_EQ(sysInt("PICKBOX"), 4) << c.what;
    EXPECT_EQ(sysString("CECOLOR"), "BYLAYER") << c.what;
  }
}

// The point method as a script gives it: the type list, the method dialog with the hatch on.
class RingHatch : public LegacyTest {};

TEST_F(RingHatch, AClosedCavityWallIsHatchedAsTwoBandsAtAnyAngleAndPlace) {
  const struct {
    double x, y, degrees;
  } placements[] = {{0, 0, 0}, {0, 0, 30}, {1e6, 2e6, 90}, {3e7, 4e7, 200}};
  auto ring = [](double d) { return (6000 + 2 * d) * (4000 + 2 * d); };
  bool first = true;
  for (const auto& at : placements) {
    SCOPED_TRACE(std::to_string(at.x) + " " + std::to_string(at.degrees));
    freshDrawing();
    const double c = std::cos(at.degrees * M_PI / 180), s = std::sin(at.degrees * M_PI / 180);
    auto typed = [&](double x, double y) {
      char text[80];
      std::snprintf(text, sizeof text, "%.6f,%.6f\n", at.x + x * c - y * s, at.y + x * s + y * c);
      return std::string(text);
    };
    // Later runs take the type and the method of the first at the tool's prompt.
    const std::string start = first ? "#dialog fwall_data\n#set list1 2\n#click accept\n"
                                      "#dialog wrun\n#set wh 1\n#click pd\n(c:wfd)\n"
                                    : "(c:wfd)\n\n";
    first = false;
    // A straight-through point on the first side: two lines in a row on each line position.
    const std::string out = run(start + typed(0, 0) + typed(2500, 0) + typed(6000, 0) +
                                typed(6000, 4000) + typed(0, 4000) + "CL\n");
    EXPECT_EQ(out.find("<*ERROR*>"), std::string::npos) << out;
    // Each brick leaf between its face and its cavity line, the room left empty.
    EXPECT_TRUE(
        sameAreas(hatchLoopAreas(host.db()), {{ring(115), ring(25)}, {ring(-25), ring(-115)}}));
    EXPECT_EQ(count("LWPOLYLINE") + count("POLYLINE"), 0);
    // The cavity is shut at the four corners only: two lines on each side of it, the first
    // side in two pieces, and two short lines at each corner.
    EXPECT_EQ(linesOn("WALL-SPACE").size(), 18u);
  }
}

TEST_F(RunEnds, AHatchWithoutLinesLeavesNothingBehind) {
  use(shipped("EX200"));
  qv::legacy::wfdSettings().standardWall = qv::legacy::kUserWallType;
  qv::legacy::SetSegAngle({0, 0, 0}, {1000, 0, 0});
  qv::legacy::ComputeWallLinePoints({0, 0, 0}, 1);
  host.takeOutput();
  for (const int mode : {0, 1, 2}) {
    qv::legacy::HatchWallGaps(mode);
    EXPECT_EQ(boundariesLeft(), 0) << mode;
    EXPECT_EQ(count("HATCH"), 0) << mode;
    EXPECT_EQ(sysInt("PICKBOX"), 4) << mode;
  }
  EXPECT_NE(host.takeOutput().find("벽체 해치 경계를 만들지 못했습니다."), std::string::npos);
}

TEST_F(RunEnds, OnlyOneSidedFinishesGetAnEndFinishCap) {
  const struct {
    int type;
    std::size_t caps;
  } cases[] = {{9, 1}, {18, 1}, {27, 0}, {2, 0}};
  for (const auto& c : cases) {
    fresh();
    rowSegment(c.type);
    const std::size_t drawn = linesOn("FINISH").size();
    qv::legacy::DrawRunEndFinishCaps(1);
    EXPECT_EQ(linesOn("FINISH").size(), drawn + c.caps) << c.type;
  }
  qv::legacy::MakeListLayersCurrent(qv::legacy::wallEngine().FirstSegLines);
  EXPECT_EQ(sysString("CLAYER"), "WAL");  // faces drawn last of type 2
}

// Two sessions hatching at once shared one "test.SCR" in the temporary folder: each replaced
// or ran the other's script. Each hatch now writes a script of its own there and removes it.
TEST_F(RunEnds, TheScriptHatchRunsAScriptOfItsOwnInTheTemporaryFolderOrRunsNothing) {
  const char* saved = std::getenv("TMPDIR");
  const std::string before = saved ? saved : "";
  const std::filesystem::path folder = install.root() / "tmp";
  std::filesystem::create_directories(folder);
  setenv("TMPDIR", (install.root() / "missing").c_str(), 1);
  host.takeOutput();
  EXPECT_FALSE(qv::legacy::HatchByScript(1.5, 3, {100, 200, 0}));
  EXPECT_EQ(sysInt("PICKBOX"), 4);
  EXPECT_NE(host.takeOutput().find(": 파일을 쓸 수 없습니다: 폴더가 없습니다."), std::string::npos);

  // Another session's script, read-only, lies where the old name was.
  setenv("TMPDIR", folder.c_str(), 1);
  const std::string other = "line\n0,0\n9,9\n\n";
  std::ofstream(folder / "test.SCR") << other;
  std::filesystem::permissions(folder / "test.SCR", std::filesystem::perms::owner_read);
  EXPECT_EQ(qv::legacy::hatchScript(1.5, 3, {100, 200, 0}),
            "bhatch\nA\nR\nN\nI\nY\n\nP\n30\n1.5\n100.,200.\n\n");
  EXPECT_TRUE(qv::legacy::HatchByScript(1.5, 3, {100, 200, 0}));
  const std::string said = host.takeOutput();
  EXPECT_EQ(said.find("<*ERROR*>"), std::string::npos) << said;
  std::ifstream in(folder / "test.SCR");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), other);
  // Nothing of the hatch is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_FALSE(std::filesystem::exists(install.root() / "test.SCR"));
  std::filesystem::permissions(folder / "test.SCR", std::filesystem::perms::owner_all);
  if (saved)
    setenv("TMPDIR", before.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

}  // namespace
}  // namespace legacytest
