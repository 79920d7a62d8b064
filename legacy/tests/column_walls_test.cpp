// The column wall method, run as a script runs it: walls only in the gaps between square and
// circular columns, finish lines ending on the columns' finish outlines and those opened, the
// first point inside or outside a column, the crossing tables and geometry tests it rests on,
// and the drafter's variables and layers as they were on every way out.
#include <cmath>
#include <string>
#include <vector>

#include "host/db/layer_table_record.h"
#include "legacy/tests/wall_engine_fixture.h"
#include "legacy/walltool/column_walls.h"
#include "rxSymbolTables.h"

namespace legacytest {
namespace {

using qvtest::Seg;

std::string acceptWallType(int row) {
  return "#dialog fwall_data\n#set list1 " + std::to_string(row) + "\n#click accept\n";
}

std::vector<Seg> square(const char* layer, double x0, double y0, double x1, double y1) {
  return {{layer, {x0, y0, 0}, {x1, y0, 0}},
          {layer, {x1, y0, 0}, {x1, y1, 0}},
          {layer, {x1, y1, 0}, {x0, y1, 0}},
          {layer, {x0, y1, 0}, {x0, y0, 0}}};
}

class ColumnWalls : public WallEngineTest {
 protected:
  void SetUp() override {
    WallEngineTest::SetUp();
    run("(setvar \"OSMODE\" 0)\n");
  }
  // A 500 x 500 column from x, its finish outline 20 outside when asked.
  void column(double x, bool finish) {
    for (const Seg& s : square("WAL", x, 0, x + 500, 500))
      fixtureLine(s.layer, s.a.x, s.a.y, s.b.x, s.b.y);
    if (!finish) return;
    for (const Seg& s : square("FINISH", x - 20, -20, x + 520, 520))
      fixtureLine(s.layer, s.a.x, s.a.y, s.b.x, s.b.y);
  }
  // The method on the type of row `row` of "wall.dfs" (0 EX200, 1 W150) over the points.
  std::string draw(int row, const std::vector<std::string>& points) {
    // The wall type list comes before the loaded module's first run only.
    std::string script =
        (chosen_ ? std::string() : acceptWallType(row)) + "(c:wcd)\n" + points.front() + "\n";
    chosen_ = true;
    for (std::size_t i = 1; i < points.size(); ++i)
      script += points[i] + (i == 1 ? "\n\n" : "\n");  // the column break question once
    return run(script + "\n");
  }
  bool chosen_ = false;
};

TEST_F(ColumnWalls, SquareColumnsGiveWallsOnlyBetweenTheirFacingFaces) {
  const struct {
    const char* what;
    std::vector<double> columns;
    std::vector<std::string> points;
    std::vector<Seg> walls;
  } cases[] = {
      {"inside to inside",
       {0, 3000},
       {"250,250", "3250,250"},
       {{"WAL", {500, 175, 0}, {3000, 175, 0}}, {"WAL", {500, 325, 0}, {3000, 325, 0}}}},
      {"three in a row",
       {0, 3000, 6000},
       {"250,250", "6250,250"},
       {{"WAL", {500, 175, 0}, {3000, 175, 0}},
        {"WAL", {500, 325, 0}, {3000, 325, 0}},
        {"WAL", {3500, 175, 0}, {6000, 175, 0}},
        {"WAL", {3500, 325, 0}, {6000, 325, 0}}}},
      {"from outside",
       {0, 3000},
       {"-1000,250", "3250,250"},
       {{"WAL", {500, 175, 0}, {3000, 175, 0}}, {"WAL", {500, 325, 0}, {3000, 325, 0}}}},
  };
  for (const auto& c : cases) {
    run("(command \"_.erase\" (ssget \"X\") \"\")\n");
    std::vector<Seg> expected = c.walls;
    for (const double x : c.columns) {
      column(x, false);
      const std::vector<Seg> s = square("WAL", x, 0, x + 500, 500);
      expected.insert(expected.end(), s.begin(), s.end());
    }
    draw(1, c.points);
    EXPECT_TRUE(qvtest::SameLines(lines(), expected)) << c.what;
  }
}

TEST_F(ColumnWalls, FinishLinesEndOnTheColumnsFinishOutlinesWhichAreOpened) {
  column(0, true);
  column(3000, true);
  draw(0, {"250,250", "3250,250"});
  std::vector<Seg> walls = {{"WAL", {500, 170, 0}, {3000, 170, 0}},
                            {"WAL", {500, 330, 0}, {3000, 330, 0}}};
  for (const double x : {0.0, 3000.0}) {
    const std::vector<Seg> s = square("WAL", x, 0, x + 500, 500);
    walls.insert(walls.end(), s.begin(), s.end());
  }
  const std::vector<Seg> finish = {
      {"FINISH", {520, 150, 0}, {2980, 150, 0}},  {"FINISH", {520, 350, 0}, {2980, 350, 0}},
      {"FINISH", {-20, -20, 0}, {520, -20, 0}},   {"FINISH", {520, -20, 0}, {520, 150, 0}},
      {"FINISH", {520, 350, 0}, {520, 520, 0}},   {"FINISH", {520, 520, 0}, {-20, 520, 0}},
      {"FINISH", {-20, 520, 0}, {-20, -20, 0}},   {"FINISH", {2980, -20, 0}, {3520, -20, 0}},
      {"FINISH", {3520, -20, 0}, {3520, 520, 0}}, {"FINISH", {3520, 520, 0}, {2980, 520, 0}},
      {"FINISH", {2980, 520, 0}, {2980, 350, 0}}, {"FINISH", {2980, 150, 0}, {2980, -20, 0}},
  };
  EXPECT_TRUE(qvtest::SameLines(linesOn("WAL"), walls));
  EXPECT_TRUE(qvtest::SameLines(linesOn("FINISH"), finish));
}

TEST_F(ColumnWalls, CircularColumnsGiveWallsAndTheFinishArcsBetweenThemAreTrimmed) {
  for (const char* x : {"250", "3250"})
    for (const char* circle : {"(8 . \"WAL\") (40 . 250.0)", "(8 . \"FINISH\") (40 . 270.0)"})
      run(std::string("(entmake '((0 . \"CIRCLE\") ") + circle + " (10 " + x + " 250.0 0.0)))\n");
  draw(0, {"250,250", "3250,250"});
  const double face = std::sqrt(250.0 * 250 - 80 * 80), fin = std::sqrt(270.0 * 270 - 100 * 100);
  const std::vector<Seg> walls = {{"WAL", {250 + face, 330, 0}, {3250 - face, 330, 0}},
                                  {"WAL", {250 + face, 170, 0}, {3250 - face, 170, 0}}};
  const std::vector<Seg> finish = {{"FINISH", {250 + fin, 350, 0}, {3250 - fin, 350, 0}},
                                   {"FINISH", {250 + fin, 150, 0}, {3250 - fin, 150, 0}}};
  EXPECT_TRUE(qvtest::SameLines(linesOn("WAL"), walls, 1e-6));
  EXPECT_TRUE(qvtest::SameLines(linesOn("FINISH"), finish, 1e-6));
  EXPECT_EQ(count("CIRCLE"), 2);
  EXPECT_EQ(count("ARC"), 2);
}

// Columns turned 45 degrees, their finish outlines 40 further out along the axes, crossed at
// y 10: each side of the wall meets another edge of a column's finish outline, so each edge is
// broken from the wall's finish line to its end on the far side of the line joining the two.
TEST_F(ColumnWalls, ARowOfTurnedColumnsBreaksTheFinishEdgesByTheSideTest) {
  auto diamond = [this](const char* layer, double cx, double r) {
    fixtureLine(layer, cx, r, cx + r, 0);
    fixtureLine(layer, cx + r, 0, cx, -r);
    fixtureLine(layer, cx, -r, cx - r, 0);
    fixtureLine(layer, cx - r, 0, cx, r);
  };
  for (const double cx : {1000.0, 4000.0}) {
    diamond("WAL", cx, 400);
    diamond("FINISH", cx, 440);
  }
  draw(0, {"1000,10", "4000,10"});
  std::vector<Seg> walls = {{"WAL", {1330, -70, 0}, {3670, -70, 0}},
                            {"WAL", {1310, 90, 0}, {3690, 90, 0}}};
  for (const double cx : {1000.0, 4000.0}) {
    walls.push_back({"WAL", {cx, 400, 0}, {cx + 400, 0, 0}});
    walls.push_back({"WAL", {cx + 400, 0, 0}, {cx, -400, 0}});
    walls.push_back({"WAL", {cx, -400, 0}, {cx - 400, 0, 0}});
    walls.push_back({"WAL", {cx - 400, 0, 0}, {cx, 400, 0}});
  }
  const std::vector<Seg> finish = {
      {"FINISH", {1350, -90, 0}, {3650, -90, 0}},  {"FINISH", {1330, 110, 0}, {3670, 110, 0}},
      {"FINISH", {1000, 440, 0}, {1330, 110, 0}},  {"FINISH", {1350, -90, 0}, {1000, -440, 0}},
      {"FINISH", {1000, -440, 0}, {560, 0, 0}},    {"FINISH", {560, 0, 0}, {1000, 440, 0}},
      {"FINISH", {4000, 440, 0}, {4440, 0, 0}},    {"FINISH", {4440, 0, 0}, {4000, -440, 0}},
      {"FINISH", {4000, -440, 0}, {3650, -90, 0}}, {"FINISH", {3670, 110, 0}, {4000, 440, 0}},
  };
  EXPECT_TRUE(qvtest::SameLines(linesOn("WAL"), walls));
  EXPECT_TRUE(qvtest::SameLines(linesOn("FINISH"), finish));
}

TEST_F(ColumnWalls, LayersAndVariablesAreBackOnEveryWayOut) {
  rxMakeLayer("HAT", 9, "CONTINUOUS");
  rxMakeLayer("TIT", 3, "CONTINUOUS");
  setString("CECOLOR", "3");
  host.lisp("(setvar \"REGENMODE\" 1)");
  const auto on = [this](const char* layer) {
    host::db::ObjectId id;
    EXPECT_EQ(rxGetLayerIdByName(layer, id), host::ErrorStatus::eOk);
    const auto* r = dynamic_cast<const host::db::LayerTableRecord*>(host.db().peek(id));
    return r && !r->isOff();
  };
  for (const std::string& script :
       {std::string("#dialog fwall_data\n#close cancel\n(c:wcd)\n"),
        acceptWallType(1) + "(c:wcd)\n#break\n", std::string("(c:wcd)\n0,0\n#break\n"),
        std::string("(c:wcd)\n0,0\n100,0\n\n\n")}) {
    run(script);
    EXPECT_EQ(sysInt("REGENMODE"), 1) << script;
    EXPECT_EQ(sysString("CECOLOR"), "3") << script;
    EXPECT_TRUE(on("HAT")) << script;
    EXPECT_TRUE(on("TIT")) << script;
  }
}

TEST_F(ColumnWalls, ParallelLinesAndEqualDistancesInTheTables) {
  const host::db::ObjectId right = fixtureLine("WAL", 500, 0, 500, 500);
  const host::db::ObjectId back = fixtureLine("WAL", 1000, 500, 1000, 0);  // at pi + pi/2
  const host::db::ObjectId twin = fixtureLine("WAL", 1000, 100, 1000, 600);
  int n = 0;
  qv::legacy::CollectWallLineCrossings(Point3d(0, 250, 0), Point3d(2000, 250, 0), n);
  ASSERT_EQ(n, 3);
  const auto& t = qv::legacy::columnCrossings().WallLineCrossings;
  EXPECT_EQ(t[0].entityName, right);
  EXPECT_EQ(t[1].entityName, back);  // equal distances in the selection's order
  EXPECT_EQ(t[2].entityName, twin);
  EXPECT_EQ(qv::legacy::ClassifyColumnCrossing(), 1);
  fixtureLine("WAL", 3000, 0, 3200, 500);
  qv::legacy::CollectWallLineCrossings(Point3d(2000, 250, 0), Point3d(4000, 250, 0), n);
  ASSERT_EQ(n, 1);
  fixtureLine("WAL", 3500, 0, 3500, 500);
  qv::legacy::CollectWallLineCrossings(Point3d(2000, 250, 0), Point3d(4000, 250, 0), n);
  EXPECT_EQ(qv::legacy::ClassifyColumnCrossing(), 2);
}

TEST_F(ColumnWalls, LineAndCircleCrossings) {
  Point3d o1, o2;
  const Point3d c(0, 0, 0);
  // Through, with the crossing towards b first; towards a when b is nearer the centre.
  EXPECT_EQ(qv::legacy::IntersectLineCircle(Point3d(-10, 3, 0), Point3d(10, 3, 0), c, 5, o1, o2),
            2);
  EXPECT_LT(o1.distanceTo(Point3d(4, 3, 0)), 1e-9);
  EXPECT_LT(o2.distanceTo(Point3d(-4, 3, 0)), 1e-9);
  EXPECT_EQ(qv::legacy::IntersectLineCircle(Point3d(-10, 3, 0), Point3d(1, 3, 0), c, 5, o1, o2), 2);
  EXPECT_LT(o1.distanceTo(Point3d(-4, 3, 0)), 1e-9);
  // Through the centre.
  EXPECT_EQ(qv::legacy::IntersectLineCircle(Point3d(-10, 0, 0), Point3d(10, 0, 0), c, 5, o1, o2),
            2);
  EXPECT_LT(o1.distanceTo(Point3d(5, 0, 0)), 1e-9);
  // A tangent within 0.0001, and a miss.
  EXPECT_EQ(qv::legacy::IntersectLineCircle(Point3d(-10, 5.00004, 0), Point3d(10, 5.00004, 0), c, 5,
                                            o1, o2),
            1);
  EXPECT_EQ(qv::legacy::IntersectLineCircle(Point3d(-10, 6, 0), Point3d(10, 6, 0), c, 5, o1, o2),
            0);

  EXPECT_EQ(qv::legacy::IsPointOnSegment(Point3d(0, 0, 0), Point3d(10, 0, 0), Point3d(5, 0.9, 0)),
            1);
  EXPECT_EQ(qv::legacy::IsPointOnSegment(Point3d(0, 0, 0), Point3d(10, 0, 0), Point3d(5, 1.1, 0)),
            0);
  EXPECT_EQ(qv::legacy::IsPointOnSegment(Point3d(0, 0, 0), Point3d(10, 0, 0), Point3d(11, 0, 0)),
            0);
}

}  // namespace
}  // namespace legacytest
