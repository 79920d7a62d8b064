// The crossing tables must sort stably, pair their records as each routine says, trim the new
// wall lines back to the crossed entities, break crossed lines between the outermost wall lines
// and crossed circles where the wall enters them, and stay within their fifty records.
#include <cmath>
#include <string>
#include <vector>

#include "host/db/arc.h"
#include "host/editor/selection.h"
#include "legacy/tests/wall_engine_fixture.h"
#include "legacy/walltool/crossing_tables.h"
#include "runtime/entity_helpers.h"

namespace legacytest {
namespace {

using qv::legacy::crossingTables;

// Each test fills the two shared crossing tables, either through the collecting routines or by
// hand, runs one sorting, drawing, trimming or breaking routine, and reads back the tables, the
// drawn entities or the printed output. The fixture sets a 150 wide wall with its path in the
// middle, so a wall along y 1000 has its faces at 925 and 1075 unless a test picks another type.
// The tables and the engine state outlive a routine call, so a test must write its records and
// points before the routine that uses them.
class WallCrossingTables : public WallEngineTest {
 protected:
  void SetUp() override {
    WallEngineTest::SetUp();
    // The tables are reached through a shared reference, so records of an earlier test would stay
    // in the slots this one does not write.
    crossingTables() = qv::legacy::CrossingTables();
  }
  // A set of the entities in order.
  std::string setOf(const std::vector<host::db::ObjectId>& ids) {
    std::string set;
    // Started with no entity and no source set, the set then grows in the loop, where it is both
    // source and result. Record order follows insertion order, which the tie test needs.
    host::editor::ssAdd(host::db::ObjectId(), "", set);
    for (const host::db::ObjectId id : ids)
      host::editor::ssAdd(id, set, set);
    return set;
  }
  void record(std::array<qv::legacy::CrossingRecord, 50>& table, int i, host::db::ObjectId id,
              const Point3d& p) {
    // The last field stays 0, so hand-written records carry no real distance; the tests that use
    // them never sort.
    table[i] = {id, p, 0};
  }
};

TEST_F(WallCrossingTables, SortingKeepsTheOrderOfEqualDistances) {
  const host::db::ObjectId a = fixtureLine("0", 5, 0, 9, 9);
  const host::db::ObjectId b = fixtureLine("0", 2, 0, 9, 9);
  const host::db::ObjectId c = fixtureLine("0", 0, 2, 9, 9);
  // The start points lie 5, 2 and 2 from the origin. Lines b and c tie and b was added first, so a
  // stable sort must give b, c, a.
  qv::legacy::CollectStartPoints1(setOf({a, b, c}), 3, Point3d(0, 0, 0));
  qv::legacy::SortCrossingTable1(3);
  const auto& t = crossingTables().CrossingTable1;
  EXPECT_EQ(t[0].ename, b);
  EXPECT_EQ(t[1].ename, c);
  EXPECT_EQ(t[2].ename, a);
  EXPECT_DOUBLE_EQ(t[2].distance, 5);

  qv::legacy::CollectStartPoints2(setOf({a, b, c}), 3, Point3d(0, 0, 0));
  qv::legacy::SortCrossingTable2(3);
  // Index 1 is where the tie shows: c must stand behind b here too.
  EXPECT_EQ(crossingTables().CrossingTable2[1].ename, c);
}

TEST_F(WallCrossingTables, CrossingsOfASegmentAndOfUnboundedLines) {
  const host::db::ObjectId near = fixtureLine("0", 3000, 0, 3000, 2000);
  const host::db::ObjectId far = fixtureLine("0", 9000, 0, 9000, 2000);
  // This line ends at y 500, short of the path at y 1000, so only its extension meets the path, at
  // x 2000.
  const host::db::ObjectId first = fixtureLine("0", 2000, 0, 2000, 500);
  const std::string set = setOf({near, far, first});
  // Between x 1000 and 5000 only the line at x 3000 is really crossed. The one at 9000 lies beyond
  // the end and the one at 2000 stops below, so both keep a record with an infinite distance.
  qv::legacy::CollectSegmentCrossings(Point3d(1000, 1000, 0), Point3d(5000, 1000, 0), set, 3);
  qv::legacy::SortCrossingTable1(3);
  const auto& t1 = crossingTables().CrossingTable1;
  EXPECT_EQ(t1[0].ename, near);
  EXPECT_EQ(t1[0].point, Point3d(3000, 1000, 0));
  EXPECT_TRUE(std::isinf(t1[1].distance));  // not crossed: sorted last

  // With both sides unbounded all three meet the path, at x 2000, 3000 and 9000. Measured from x
  // 1000 the distances are 1000, 2000 and 8000, which puts the short line first and the far one
  // last.
  qv::legacy::CollectLineCrossings(Point3d(1000, 1000, 0), Point3d(5000, 1000, 0), set, 3);
  qv::legacy::SortCrossingTable2(3);
  const auto& t2 = crossingTables().CrossingTable2;
  EXPECT_EQ(t2[0].ename, first);
  EXPECT_EQ(t2[0].point, Point3d(2000, 1000, 0));
  EXPECT_EQ(t2[2].ename, far);
  EXPECT_DOUBLE_EQ(t2[2].distance, 8000);
}

TEST_F(WallCrossingTables, PairsOfTheDrawingRoutines) {
  auto& t1 = crossingTables().CrossingTable1;
  // The records hold no entity: the lines drawn here depend on the points alone, at x 1000, 2000,
  // 3000 and 4000.
  for (int i = 0; i < 4; ++i)
    record(t1, i, {}, Point3d(1000 + 1000 * i, 1000, 0));
  qv::legacy::DrawWallsBetweenCrossings(4);  // 0-1 and 2-3
  EXPECT_TRUE(qvtest::SameLines(linesOn("WAL"), {{"WAL", {1000, 925, 0}, {2000, 925, 0}},
                                                 {"WAL", {1000, 1075, 0}, {2000, 1075, 0}},
                                                 {"WAL", {3000, 925, 0}, {4000, 925, 0}},
                                                 {"WAL", {3000, 1075, 0}, {4000, 1075, 0}}}));
  freshDrawing();
  qv::legacy::DrawTrimmedWallsBetweenCrossings(3, "N");  // 0-1 and 1-2, type 36 trims nothing
  EXPECT_TRUE(qvtest::SameLines(linesOn("WAL"), {{"WAL", {1000, 925, 0}, {2000, 925, 0}},
                                                 {"WAL", {1000, 1075, 0}, {2000, 1075, 0}},
                                                 {"WAL", {2000, 925, 0}, {3000, 925, 0}},
                                                 {"WAL", {2000, 1075, 0}, {3000, 1075, 0}}}));
}

TEST_F(WallCrossingTables, FinishEndsFromTheSecondTable) {
  use(ex200());
  auto& t1 = crossingTables().CrossingTable1;
  auto& t2 = crossingTables().CrossingTable2;
  // Table 1 spans x 1000 to 3000 and table 2 the wider 500 to 3500, so the finish lines show which
  // table gave their ends. The gaps 20, 160 and 20 with the path 100 from the last line put the
  // finishes at y 900 and 1100.
  record(t1, 0, {}, Point3d(1000, 1000, 0));
  record(t1, 1, {}, Point3d(3000, 1000, 0));
  record(t2, 0, {}, Point3d(500, 1000, 0));
  record(t2, 1, {}, Point3d(3500, 1000, 0));
  // The row of the user type is written by the layout first: both finishes.
  qv::legacy::DrawWallsBetweenCrossings(2);
  EXPECT_TRUE(qvtest::SameLines(linesOn("FINISH"), {{"FINISH", {500, 1100, 0}, {3500, 1100, 0}},
                                                    {"FINISH", {500, 900, 0}, {3500, 900, 0}}}));
}

TEST_F(WallCrossingTables, TrimsByWallTypeBackToTheCrossedEntities) {
  // The wall runs from x 1000 to 5000; table 1's entities cross it at 2000 and 4000, table 2's
  // at 1500 and 4500. Each drawn position ends up between the entities it is trimmed with.
  const struct {
    // Positions absent from all three lists must not be drawn for that type, though every position
    // gets points below.
    int type;
    std::vector<int> byFirst, bySecond, untrimmed;
  } cases[] = {
      {0, {2, 5, 6, 7}, {}, {}},
      {1, {2, 4, 5, 7}, {}, {}},
      {5, {2, 7}, {}, {}},
      {13, {2, 7}, {1}, {}},
      {19, {2, 4, 5, 7}, {8}, {}},
      {27, {2, 5, 6, 7}, {1, 8}, {}},
      {36, {}, {}, {2, 3, 4, 5, 6, 7, 1, 8}},
  };
  for (const auto& c : cases) {
    freshDrawing();
    // Lines and points of the previous type would otherwise remain in the engine. The reset has to
    // come before the points are written.
    qv::legacy::wallEngine() = qv::legacy::WallEngineState();
    use(w150(), c.type);
    auto& t1 = crossingTables().CrossingTable1;
    auto& t2 = crossingTables().CrossingTable2;
    // The recorded points are the wall's own ends, while the entities stand further in. A line cut
    // at x 2000 or 1500 was therefore trimmed to the entity and not to the point.
    record(t1, 0, fixtureLine("0", 2000, 0, 2000, 3000), Point3d(1000, 1000, 0));
    record(t1, 1, fixtureLine("0", 4000, 0, 4000, 3000), Point3d(5000, 1000, 0));
    record(t2, 0, fixtureLine("0", 1500, 0, 1500, 3000), Point3d(1000, 1000, 0));
    record(t2, 1, fixtureLine("0", 4500, 0, 4500, 3000), Point3d(5000, 1000, 0));
    qv::legacy::WallEngineState& e = qv::legacy::wallEngine();
    // Slots count from 1, and position k runs at y 1000 + 100k, so each line can be told by its
    // height: position 2 lies at y 1200.
    for (int k = 1; k <= 8; ++k) {
      e.LineStartA[k] = Point3d(1000, 1000 + 100 * k, 0);
      e.LineEndA[k] = Point3d(5000, 1000 + 100 * k, 0);
    }
    qv::legacy::DrawSegmentLines(1);
    qv::legacy::TrimSegmentAtCrossings(0, "N");
    std::vector<qvtest::Seg> expected;
    auto add = [&](const std::vector<int>& positions, double from, double to) {
      for (const int k : positions) {
        const char* layer = k == 1 || k == 8 ? "FINISH" : k == 2 || k == 7 ? "WAL" : "WALL-SPACE";
        expected.push_back({layer, {from, 1000.0 + 100 * k, 0}, {to, 1000.0 + 100 * k, 0}});
      }
    };
    // For type 13 this gives positions 2 and 7 from x 2000 to 4000, and the next call gives
    // position 1 from 1500 to 4500.
    add(c.byFirst, 2000, 4000);
    add(c.bySecond, 1500, 4500);
    add(c.untrimmed, 1000, 5000);
    // Only the three wall layers are gathered; the crossed entities are on layer 0 and stay out of
    // the comparison.
    std::vector<qvtest::Seg> walls = linesOn("WAL");
    for (const char* layer : {"FINISH", "WALL-SPACE"})
      for (const qvtest::Seg& s : linesOn(layer))
        walls.push_back(s);
    EXPECT_TRUE(qvtest::SameLines(walls, expected)) << c.type;
  }
}

TEST_F(WallCrossingTables, CirclesBreakWhereTheWallEntersThem) {
  host::db::ObjectId c1, c2, c3, c4;
  ASSERT_EQ(AddCircleEntity(c1, Point3d(1000, 1000, 0), 200, 256), host::ErrorStatus::eOk);
  ASSERT_EQ(AddCircleEntity(c2, Point3d(5000, 1000, 0), 200, 256), host::ErrorStatus::eOk);
  ASSERT_EQ(AddCircleEntity(c3, Point3d(1000, 3000, 0), 50, 256), host::ErrorStatus::eOk);
  ASSERT_EQ(AddCircleEntity(c4, Point3d(5000, 3000, 0), 50, 256), host::ErrorStatus::eOk);
  auto& t1 = crossingTables().CrossingTable1;
  auto& t2 = crossingTables().CrossingTable2;
  record(t2, 0, c1, {});
  record(t2, 1, c2, {});
  record(t1, 0, c3, {});
  record(t1, 1, c4, {});
  // Both wall lines start and end level with the centres of the large circles, so each line leaves
  // such a circle once, on the side facing the other circle.
  const Point3d p(1000, 925, 0), q(5000, 925, 0), r(1000, 1075, 0), s(5000, 1075, 0);
  qv::legacy::BreakCirclesOfTable2(p, q, r, s, 0);
  // Table 1's circles: only with "Y", and the wall's lines pass outside them: skipped.
  qv::legacy::BreakCirclesOfTable1("N", p, q, r, s, 0);
  qv::legacy::BreakCirclesOfTable1("Y", p, q, r, s, 0);
  // The two small circles reach only from y 2950 to 3050, far from the wall, and must still be
  // whole; the two large ones have become arcs.
  EXPECT_EQ(count("CIRCLE"), 2);
  ASSERT_EQ(count("ARC"), 2);
  // Half the chord 75 off the centre: the root of 40000 - 5625 is about 185.4, so the arcs end
  // near x 1185.4 and 4814.6.
  const double reach = std::sqrt(200.0 * 200 - 75 * 75);
  std::vector<Point3d> ends;
  for (const host::db::ObjectId id : host.db().modelSpaceEntities())
    if (const auto* arc = dynamic_cast<const host::db::Arc*>(host.db().peek(id))) {
      ends.push_back(arc->startPoint());
      ends.push_back(arc->endPoint());
    }
  const std::vector<Point3d> expected = {{1000 + reach, 925, 0},
                                         {1000 + reach, 1075, 0},
                                         {5000 - reach, 925, 0},
                                         {5000 - reach, 1075, 0}};
  // Which end of an arc is its start is left open: each expected point may be matched by any end.
  for (const Point3d& e : expected) {
    bool found = false;
    for (const Point3d& a : ends)
      found = found || a.distanceTo(e) < 1e-6;
    EXPECT_TRUE(found) << e.x << "," << e.y;
  }
}

TEST_F(WallCrossingTables, CrossedLinesBreakBetweenTheOutermostLinesOnlyInMode100) {
  auto& t1 = crossingTables().CrossingTable1;
  auto& t2 = crossingTables().CrossingTable2;
  for (int i = 0; i < 2; ++i) {
    const double x = 1000 + 4000 * i;
    record(t1, i, fixtureLine("0", x, 0, x, 2000), Point3d(x, 1000, 0));
    // Both tables name the same lines, so either breaking routine would find them.
    t2[i] = t1[i];
  }
  // Any cut would raise the count above the two lines drawn.
  qv::legacy::BreakCrossedLines2(2, 0);
  EXPECT_EQ(lines().size(), 2u);
  qv::legacy::BreakCrossedLines2(2, 100);
  EXPECT_TRUE(qvtest::SameLines(lines(), {{"0", {1000, 0, 0}, {1000, 925, 0}},
                                          {"0", {1000, 1075, 0}, {1000, 2000, 0}},
                                          {"0", {5000, 0, 0}, {5000, 925, 0}},
                                          {"0", {5000, 1075, 0}, {5000, 2000, 0}}}));
  // The lines of the first half are already cut, so table 1 gets new ones before its own routine
  // runs.
  freshDrawing();
  for (int i = 0; i < 2; ++i) {
    const double x = 1000 + 4000 * i;
    record(t1, i, fixtureLine("0", x, 0, x, 2000), Point3d(x, 1000, 0));
  }
  EXPECT_EQ(qv::legacy::BreakCrossedLines1(2), 2);
  EXPECT_EQ(lines().size(), 4u);
  // Record 2 is still as SetUp left it; the odd count 3 comes back as the next even number, 4.
  EXPECT_EQ(qv::legacy::BreakCrossedLines1(3), 4);
}

TEST_F(WallCrossingTables, MoreThanFiftyRecordsAreRefused) {
  // The table is an array of 50, so sorting 60 would run past its end; the message must name the
  // limit.
  qv::legacy::SortCrossingTable1(60);
  EXPECT_NE(host.takeOutput().find("50"), std::string::npos);
}

}  // namespace
}  // namespace legacytest
