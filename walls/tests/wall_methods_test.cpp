// The centre-line, two-point and column-wall methods of the wall command on small fixture
// drawings, compared with hand-computed lines and arcs, at site offsets too.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/display.h"
#include "rxEntityMakers.h"
#include "rxSymbolTables.h"
#include "walls/tests/wall_fixture.h"

namespace walltest {
namespace {

using host::db::ObjectId;
using host::geom::Point3d;

class WallMethods : public WallDrawTest, public ::testing::WithParamInterface<Site> {
 protected:
  void SetUp() override {
    WallDrawTest::SetUp();
    offset = GetParam().offset;
    turn = GetParam().turn;
  }
  double tol() const { return std::max(1e-6, offset * 1e-10); }
  std::string draw(const std::string& dialog, const std::vector<std::string>& answers) {
    std::string script = dialog + "wallDraw\n";
    for (const std::string& p : answers) {
      double x = 0, y = 0;
      script += std::sscanf(p.c_str(), "%lf %lf", &x, &y) == 2 ? at(x, y) : p;
      script += "\n";
    }
    return run(script);
  }
  ObjectId centreArc(double cx, double cy, double r, double startDeg, double endDeg) {
    if (!rxHasLayer("CEN")) rxMakeLayer("CEN", 1, "CONTINUOUS");
    ObjectId id;
    EXPECT_EQ(rxMakeArcId(id, pt(cx, cy), r, (startDeg + turn) * std::numbers::pi / 180,
                          (endDeg + turn) * std::numbers::pi / 180, "CEN", 256),
              host::ErrorStatus::eOk);
    return id;
  }
  ObjectId centreCircle(double cx, double cy, double r) {
    if (!rxHasLayer("CEN")) rxMakeLayer("CEN", 1, "CONTINUOUS");
    ObjectId id;
    EXPECT_EQ(rxMakeCircleId(id, pt(cx, cy), r, "CEN", 256), host::ErrorStatus::eOk);
    return id;
  }
  // A square column of wall-layer lines (and a finish outline `finish` outside it when not 0).
  void column(double cx, double cy, double half, double finish = 0) {
    const double xs[4] = {-1, 1, 1, -1}, ys[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
      const int j = (i + 1) % 4;
      wall("WAL", cx + xs[i] * half, cy + ys[i] * half, cx + xs[j] * half, cy + ys[j] * half);
      if (finish != 0)
        wall("FINISH", cx + xs[i] * (half + finish), cy + ys[i] * (half + finish),
             cx + xs[j] * (half + finish), cy + ys[j] * (half + finish));
    }
  }
  // The lines of a square column, its face at x = `openX` opened between y = -gap and gap.
  void openedColumn(std::vector<Seg>& out, const std::string& layer, double cx, double half,
                    double openX, double gap) {
    const double l = cx - half, r = cx + half;
    out.push_back({layer, {l, -half}, {r, -half}});
    out.push_back({layer, {l, half}, {r, half}});
    for (double x : {l, r}) {
      if (x == openX) {
        out.push_back({layer, {x, -half}, {x, -gap}});
        out.push_back({layer, {x, gap}, {x, half}});
      } else {
        out.push_back({layer, {x, -half}, {x, half}});
      }
    }
  }
  std::vector<Seg> moved(const std::vector<Seg>& local) const {
    std::vector<Seg> out;
    for (const Seg& s : local)
      out.push_back(seg(s.layer, s.a.x, s.a.y, s.b.x, s.b.y));
    return out;
  }
  std::vector<ArcSeg> moved(const std::vector<ArcSeg>& local) const {
    std::vector<ArcSeg> out;
    for (const ArcSeg& e : local)
      out.push_back(arc(e.layer, e.center.x, e.center.y, e.radius, e.a.x, e.a.y, e.b.x, e.b.y));
    return out;
  }
};

std::string CentreLineDialog(int type, int position) {
  return WallDialog(type, position, "#select 635 1\n");
}

// A line and an arc on the centre-line layer give a wall each; a second pick of the line and a
// wall line are refused with their messages; nothing stays highlighted.
TEST_P(WallMethods, CentreLinesLineAndArc) {
  const ObjectId line = wall("CEN", 0, 0, 4000, 0);
  const ObjectId arcId = centreArc(4000, 2000, 2000, -90, 0);
  wall("WAL", 0, -3000, 4000, -3000);
  const double m = 2000 * std::sqrt(0.5);
  const std::string transcript =
      run(CentreLineDialog(kSolid150, kCentre) + "wallDraw\n" + at(1000, 0) + "\n" +
          at(4000 + m, 2000 - m) + "\n" + at(2000, 0) + "\n" + at(1000, -3000) + "\n\n");
  EXPECT_NE(transcript.find("중심선 선택: "), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("<*ERROR*> 이미 선택한 중심선입니다."), std::string::npos);
  EXPECT_NE(transcript.find("<*ERROR*> 중심선 레이어를 선택하세요."), std::string::npos);
  EXPECT_TRUE(SameLines(lines(),
                        moved(std::vector<Seg>{{"CEN", {0, 0}, {4000, 0}},
                                               {"WAL", {0, -3000}, {4000, -3000}},
                                               {"WAL", {0, 75}, {4000, 75}},
                                               {"WAL", {0, -75}, {4000, -75}}}),
                        tol()));
  EXPECT_TRUE(
      SameArcs(arcs(),
               moved(std::vector<ArcSeg>{{"CEN", {4000, 2000}, 2000, {4000, 0}, {6000, 2000}},
                                         {"WAL", {4000, 2000}, 1925, {4000, 75}, {5925, 2000}},
                                         {"WAL", {4000, 2000}, 2075, {4000, -75}, {6075, 2000}}}),
               tol()));
  EXPECT_FALSE(host::editor::isHighlighted(line));
  EXPECT_FALSE(host::editor::isHighlighted(arcId));
}

// A circle on the centre-line layer gives a ring: two half arcs for each face.
TEST_P(WallMethods, CentreLineCircleGivesARing) {
  centreCircle(0, 0, 1000);
  draw(CentreLineDialog(kSolid150, kCentre), {"1000 0", ""});
  EXPECT_TRUE(SameArcs(arcs(),
                       moved(std::vector<ArcSeg>{{"WAL", {0, 0}, 925, {925, 0}, {-925, 0}},
                                                 {"WAL", {0, 0}, 925, {-925, 0}, {925, 0}},
                                                 {"WAL", {0, 0}, 1075, {1075, 0}, {-1075, 0}},
                                                 {"WAL", {0, 0}, 1075, {-1075, 0}, {1075, 0}}}),
                       tol()))
      << "the circle itself is no arc";
}

// A picked entity that cannot be opened ends the method without drawing, and the centre lines
// picked before are no longer highlighted.
TEST_P(WallMethods, CentreLineThatCannotBeOpenedLeavesNothingHighlighted) {
  const ObjectId first = wall("CEN", 0, 0, 4000, 0);
  const ObjectId busy = wall("CEN", 0, 2000, 4000, 2000);
  host::db::Line* open = nullptr;
  ASSERT_EQ(host.db().open(open, busy, host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
  draw(CentreLineDialog(kSolid150, kCentre), {"1000 0", "1000 2000", ""});
  open->close();
  EXPECT_EQ(lines().size(), 2u);
  EXPECT_FALSE(host::editor::isHighlighted(first));
}

// Two corners, no automatic break: a closed room outline.
TEST_P(WallMethods, TwoPointsDrawAClosedOutline) {
  draw(WallDialog(kSolid150, kUpper, "#select 635 2\n"), {"0 0", "5000 3000"});
  EXPECT_TRUE(SameLines(lines(),
                        moved(std::vector<Seg>{{"WAL", {0, 0}, {0, 3000}},
                                               {"WAL", {0, 3000}, {5000, 3000}},
                                               {"WAL", {5000, 3000}, {5000, 0}},
                                               {"WAL", {5000, 0}, {0, 0}},
                                               {"WAL", {150, 150}, {150, 2850}},
                                               {"WAL", {150, 2850}, {4850, 2850}},
                                               {"WAL", {4850, 2850}, {4850, 150}},
                                               {"WAL", {4850, 150}, {150, 150}}}),
                        tol()));
}

// With the automatic break, picks on two walls that meet at a corner: the L through the free
// corner, broken into both walls; the picks in either order give the same walls.
TEST_P(WallMethods, TwoPointsWithBreakDrawAnLBetweenTwoWalls) {
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "picks reversed" : "picks in order");
    freshDrawing();
    wall("WAL", 0, -1000, 0, 3200);
    wall("WAL", -200, -1000, -200, 3200);
    wall("WAL", -200, 3000, 6000, 3000);
    wall("WAL", -200, 3200, 6000, 3200);
    const std::vector<std::string> picks = reversed
                                               ? std::vector<std::string>{"4000 3000", "0 1000"}
                                               : std::vector<std::string>{"0 1000", "4000 3000"};
    draw(WallDialog(kSolid150, kUpper, "#set 620 1\n#set 645 0\n#select 635 2\n"), picks);
    EXPECT_TRUE(SameLines(lines(),
                          moved(std::vector<Seg>{{"WAL", {-200, -1000}, {-200, 3200}},
                                                 {"WAL", {-200, 3200}, {6000, 3200}},
                                                 {"WAL", {0, -1000}, {0, 850}},
                                                 {"WAL", {0, 1000}, {0, 3200}},
                                                 {"WAL", {-200, 3000}, {4000, 3000}},
                                                 {"WAL", {4150, 3000}, {6000, 3000}},
                                                 {"WAL", {0, 1000}, {4000, 1000}},
                                                 {"WAL", {4000, 1000}, {4000, 3000}},
                                                 {"WAL", {0, 850}, {4150, 850}},
                                                 {"WAL", {4150, 850}, {4150, 3000}}}),
                          tol()));
  }
}

TEST_P(WallMethods, TwoPointsWithBreakRefuseAFirstPickOffTheWalls) {
  wall("WAL", 0, -1000, 0, 3200);
  const std::string out = draw(
      WallDialog(kSolid150, kUpper, "#set 620 1\n#set 645 0\n#select 635 2\n"), {"500 500", ""});
  EXPECT_NE(out.find("<*ERROR*> 절단하려고 하는 벽체선을 정확히 선택하세요."), std::string::npos);
  EXPECT_EQ(lines().size(), 1u);
}

// The column methods, turned as well: their picks snapped onto turned column faces.
using ColumnWalls = WallMethods;

std::string ColumnDialog(int type, const std::string& extra = "") {
  return WallDialog(type, kCentre, "#select 635 3\n" + extra);
}

// A wall between two columns opens the faces it runs into.
TEST_P(ColumnWalls, ColumnWallBetweenTwoColumns) {
  column(0, 0, 250);
  column(5000, 0, 250);
  draw(ColumnDialog(kSolid200), {"250 0", "4750 0", ""});
  std::vector<Seg> expected = {{"WAL", {250, 100}, {4750, 100}},
                               {"WAL", {250, -100}, {4750, -100}}};
  openedColumn(expected, "WAL", 0, 250, 250, 100);
  openedColumn(expected, "WAL", 5000, 250, 4750, 100);
  EXPECT_TRUE(SameLines(lines(), moved(expected), tol()));
}

// A line through a third column gives a wall on each side of it; its inside stays empty.
TEST_P(ColumnWalls, ColumnWallsPastAThirdColumn) {
  column(0, 0, 250);
  column(2500, 0, 250);
  column(5000, 0, 250);
  draw(ColumnDialog(kSolid200), {"250 0", "4750 0", ""});
  std::vector<Seg> expected = {{"WAL", {250, 100}, {2250, 100}},
                               {"WAL", {250, -100}, {2250, -100}},
                               {"WAL", {2750, 100}, {4750, 100}},
                               {"WAL", {2750, -100}, {4750, -100}}};
  openedColumn(expected, "WAL", 0, 250, 250, 100);
  openedColumn(expected, "WAL", 5000, 250, 4750, 100);
  // The middle column is opened on both sides.
  expected.push_back({"WAL", {2250, -250}, {2750, -250}});
  expected.push_back({"WAL", {2250, 250}, {2750, 250}});
  for (double x : {2250.0, 2750.0}) {
    expected.push_back({"WAL", {x, -250}, {x, -100}});
    expected.push_back({"WAL", {x, 100}, {x, 250}});
  }
  EXPECT_TRUE(SameLines(lines(), moved(expected), tol()));
}

// Columns with finish outlines and a wall with finishes: the wall's finish lines run to the
// columns' finish lines, which are opened between them.
TEST_P(ColumnWalls, ColumnWallWithFinishes) {
  column(0, 0, 250, 20);
  column(5000, 0, 250, 20);
  draw(ColumnDialog(kSolid200, "#set 648 20\n#set 621 20\n"), {"270 0", "4730 0", ""});
  std::vector<Seg> expected = {{"WAL", {250, 100}, {4750, 100}},
                               {"WAL", {250, -100}, {4750, -100}},
                               {"FINISH", {270, 120}, {4730, 120}},
                               {"FINISH", {270, -120}, {4730, -120}}};
  openedColumn(expected, "WAL", 0, 250, 250, 100);
  openedColumn(expected, "WAL", 5000, 250, 4750, 100);
  openedColumn(expected, "FINISH", 0, 270, 270, 120);
  openedColumn(expected, "FINISH", 5000, 270, 4730, 120);
  EXPECT_TRUE(SameLines(lines(), moved(expected), tol()));
}

// A cavity wall between columns: each face it meets keeps a piece across the cavity, on the
// space-wall layer.
TEST_P(ColumnWalls, CavityColumnWall) {
  column(0, 0, 250);
  column(5000, 0, 250);
  draw(ColumnDialog(kCavity125), {"250 0", "4750 0", ""});
  // Centre: the body 300 about the line, faces at 150, 25, -25, -150.
  std::vector<Seg> expected = {{"WAL", {250, 150}, {4750, 150}},
                               {"WALL-SPACE", {250, 25}, {4750, 25}},
                               {"WALL-SPACE", {250, -25}, {4750, -25}},
                               {"WAL", {250, -150}, {4750, -150}}};
  for (double cx : {0.0, 5000.0}) {
    const double x = cx == 0 ? 250 : 4750, other = cx == 0 ? -250 : 5250;
    expected.push_back({"WAL", {cx - 250, -250}, {cx + 250, -250}});
    expected.push_back({"WAL", {cx - 250, 250}, {cx + 250, 250}});
    expected.push_back({"WAL", {other, -250}, {other, 250}});
    expected.push_back({"WAL", {x, -250}, {x, -150}});
    expected.push_back({"WALL-SPACE", {x, -25}, {x, 25}});
    expected.push_back({"WAL", {x, 150}, {x, 250}});
  }
  EXPECT_TRUE(SameLines(lines(), moved(expected), tol()));
}

TEST_P(ColumnWalls, ColumnPickOnNothingIsAskedAgain) {
  column(0, 0, 250);
  const std::string out = draw(ColumnDialog(kSolid200), {"1000 1000", ""});
  EXPECT_NE(out.find("<*ERROR*> 절단하려고 하는 기둥선을 정확히 선택하세요."), std::string::npos);
  EXPECT_EQ(lines().size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(SiteOffsets, WallMethods,
                         ::testing::ValuesIn(Sites({0}, {0, 1e4, 1e6, 1e8})), SiteName);
INSTANTIATE_TEST_SUITE_P(Sites, ColumnWalls,
                         ::testing::ValuesIn(Sites({0, 17, 30, 45}, {0, 1e4, 1e6, 1e8})), SiteName);

}  // namespace
}  // namespace walltest
