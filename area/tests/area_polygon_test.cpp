// An outline must be cut into the same pieces, with the same formulas and division lines,
// wherever it lies and however it is turned: at site coordinates, at any angle and under a
// turned UCS; outlines that cannot be measured must be refused with nothing drawn or listed,
// and one that cannot be cut further must stop with a message instead of looping.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "area/area_polygon.h"
#include "area/area_records.h"
#include "area/tests/area_outline_fixture.h"
#include "host/commands/tests/turned_drawing.h"
#include "host/db/database.h"
#include "host/db/polyline.h"
#include "host/db/vertex.h"
#include "runtime/entity_helpers.h"

namespace areatest {
namespace {

using host::geom::Point3d;
using host::ui::IDOK;
using qv::area::CAreaItem;
using qv::area::g_AreaEntityIds;
using qv::area::g_AreaList;

class AreaOutline : public OutlineTest {
 protected:
  // Lets one test run many outlines without results of the last one showing up in the next.
  // LTSCALE is set again because it belongs to the drawing just replaced. The turn and offset are
  // left as they are, so a test that changes them must set them back.
  void restart() {
    freshDrawing();
    setReal("LTSCALE", 100);
    qv::area::clearAreaRecords();
  }
  // Square metres, as the rows hold them: a 12000 by 5000 outline gives 60.
  double sum() {
    double s = 0;
    for (CAreaItem* item = g_AreaList.GoFirst(); item; item = g_AreaList.GoNext())
      s += item->m_dArea;
    return s;
  }
  // The division lines, back in local coordinates with their ends in order.
  std::vector<qvtest::Seg> divisionLines() {
    std::vector<qvtest::Seg> out;
    for (const qvtest::Seg& s : linesOn("AREALINE"))
      out.push_back({s.layer, local(s.a), local(s.b)});
    return out;
  }
  // Answers are queued before the action that needs them, so one still pending here means an
  // expected message never appeared.
  void expectNoPendingDialogs() {
    EXPECT_EQ(host.presenter().pending(), 0u);
    EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
  }
};

// Outline points and lines are in local millimetres, while formulas and areas are in metres. Empty
// rows mean that the exact pieces are not laid down: such a shape is checked by its total area and
// against its own unturned result.
struct Shape {
  const char* name;
  std::vector<OutlineVertex> outline;
  std::vector<std::string> rows;
  std::vector<qvtest::Seg> lines;  // division lines and marks, local
};

// The expected rows can be worked out by hand. The L shape is 5 x 3 = 15 plus 6 x 3 = 18, together
// its 33 square metres. In the room with an arc, bulge 1 makes a half circle over the 6000 side,
// radius 3000, so 3.14159 x 3 x 3 x 180/360 = 14.137155. The triangle's lines are its height, from
// (2000, 3000) down to the base, and the two sides of the right-angle mark at its foot.
const std::vector<Shape>& shapes() {
  static const std::vector<Shape> all = {
      {"rectangle",
       {{0, 0}, {12000, 0}, {12000, 5000}, {0, 5000}},
       {"1|12.000 X 5.000|60.000000"},
       {}},
      {"triangle",
       {{0, 0}, {6000, 0}, {2000, 3000}},
       {"1|6.000 X 3.000 / 2|9.000000"},
       {areaLine(2000, 3000, 2000, 0), areaLine(2125, 0, 2125, 125),
        areaLine(2125, 125, 2000, 125)}},
      {"square with a vertex given twice",
       {{0, 0}, {4000, 0}, {4000, 0}, {4000, 4000}, {0, 4000}},
       {"1|4.000 X 4.000|16.000000"},
       {}},
      {"L shape",
       {{0, 0}, {8000, 0}, {8000, 3000}, {3000, 3000}, {3000, 6000}, {0, 6000}},
       {"1|5.000 X 3.000|15.000000", "2|6.000 X 3.000|18.000000"},
       {areaLine(3000, 0, 3000, 3000)}},
      {"room with an arc: the arc piece first",
       {{0, 0}, {6000, 0}, {6000, 4000, 1}, {0, 4000}},
       {"1|3.14159 X 3.000 X 3.000 X 180/360|14.137155", "2|6.000 X 4.000|24.000000"},
       {areaLine(6000, 4000, 0, 4000)}},
      {"T shape",
       {{0, 0},
        {9000, 0},
        {9000, 2000},
        {6000, 2000},
        {6000, 5000},
        {3000, 5000},
        {3000, 2000},
        {0, 2000}},
       {},
       {}},
      {"trapezoid", {{0, 0}, {10000, 0}, {7000, 4000}, {2000, 4000}}, {}, {}},
  };
  return all;
}

TEST_F(AreaOutline, OutlinesAreCutIntoTheirPieces) {
  for (const Shape& s : shapes()) {
    // Without expected rows there is nothing exact to compare; PiecesSumToTheOutlinesArea covers
    // these shapes.
    if (s.rows.empty()) continue;
    SCOPED_TRACE(s.name);
    restart();
    EXPECT_EQ(measure(outline(s.outline)), 1);
    EXPECT_EQ(rows(), s.rows);
    EXPECT_TRUE(qvtest::SameLines(divisionLines(), s.lines, 1e-3));
  }
  expectNoPendingDialogs();
}

TEST_F(AreaOutline, PiecesSumToTheOutlinesArea) {
  // Within the rounding of the printed numbers (three decimals of a metre).
  const std::pair<const char*, double> areas[] = {{"T shape", 27}, {"trapezoid", 30}};
  // By hand, the T is 9 x 2 + 3 x 3 = 27 and the trapezoid (10 + 5) / 2 x 4 = 30.
  for (const auto& [name, area] : areas) {
    SCOPED_TRACE(name);
    restart();
    // If no shape has the name, nothing is measured and the sum stays 0, so a misspelt name fails
    // below instead of passing unseen.
    for (const Shape& s : shapes())
      if (std::string(s.name) == name) {
        EXPECT_EQ(measure(outline(s.outline)), 1);
      }
    EXPECT_NEAR(sum(), area, 0.005) << ::testing::PrintToString(rows());
  }
}

TEST_F(AreaOutline, TheSamePiecesAtAnyAngleAtSiteCoordinatesAndInATurnedUcs) {
  // The world result of every shape, then the same shape turned and moved far off.
  std::vector<std::vector<std::string>> world;
  std::vector<std::vector<qvtest::Seg>> worldLines;
  std::vector<std::vector<Point3d>> worldLabels;
  // Runs with turn and offset still 0. Results are stored in the order of shapes(), so index i
  // below finds the same shape again.
  for (const Shape& s : shapes()) {
    restart();
    measure(outline(s.outline));
    world.push_back(rows());
    worldLines.push_back(divisionLines());
    worldLabels.push_back(labels());
  }
  struct Placement {
    double turn, offset;
    bool turnedUcs;
  };
  // Large offsets test the loss of digits. Near 1e8 a double still resolves about 1.5e-8, far
  // below the 1e-3 allowed for lines and labels, but a product of two such coordinates is near
  // 1e16, where neighbouring doubles are 2 apart. Areas or crossings worked out from raw world
  // products would therefore change with the place.
  const Placement placements[] = {
      {30, 0, false},  {45, 0, false},     {90, 0, false},     {137.25, 0, false},
      {0, 1e6, false}, {0, 1e8, false},    {17.5, 1e7, false}, {212.3, 1e8, false},
      {30, 1e6, true}, {-61.7, 5e7, true},
  };
  for (const Placement& p : placements) {
    for (std::size_t i = 0; i < shapes().size(); ++i) {
      const Shape& s = shapes()[i];
      SCOPED_TRACE(std::string(s.name) + " turned " + std::to_string(p.turn) + " at " +
                   std::to_string(p.offset) + (p.turnedUcs ? " in a turned UCS" : ""));
      // The fresh drawing must come before the UCS commands, since the UCS is part of the drawing
      // it replaces.
      restart();
      if (p.turnedUcs) {
        std::string ucs;
        for (const char* answer : host::turned_drawing::kTurnedUcs)
          ucs += std::string(answer) + "\n";
        run(ucs);
      }
      // Set before outline() draws and kept until the lines and labels are read, because local()
      // undoes the same turn and offset.
      turn = p.turn;
      offset = p.offset;
      EXPECT_EQ(measure(outline(s.outline)), 1);
      EXPECT_EQ(rows(), world[i]);
      EXPECT_TRUE(qvtest::SameLines(divisionLines(), worldLines[i], 1e-3));
      EXPECT_TRUE(qvtest::SamePoints(labels(), worldLabels[i], 1e-3));
      // The EXPECT checks above do not leave the loop body, so the fixture is set back to unturned
      // even after a failure.
      turn = 0;
      offset = 0;
    }
  }
  expectNoPendingDialogs();
}

TEST_F(AreaOutline, RefusedOutlinesDrawAndListNothing) {
  // The outline is made by a function, not stored as an id, because each case needs its entity in
  // the drawing that restart() has just made.
  struct Case {
    const char* name;
    std::function<host::db::ObjectId()> make;
    const char* message;
  };
  const Case cases[] = {
      {"bow tie",
       [&] {
         // The two diagonals cross at (5000, 5000).
         return outline({{0, 0}, {10000, 10000}, {10000, 0}, {0, 10000}});
       },
       "선분이 서로 교차하여 면적을 계산할 수 없습니다..=1 "},
      {"circle",
       [&] {
         host::db::ObjectId id;
         AddCircleEntity(id, {0, 0, 0}, 1000, 256);
         return id;
       },
       "면적 계산할 Vertex List가 없습니다."},
      {"a single vertex",
       [&] {
         // A polyline that is too short gets the same message as an entity without vertices.
         return outline({{0, 0}});
       },
       "면적 계산할 Vertex List가 없습니다."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    const host::db::ObjectId id = c.make();
    // Counted after the outline is made, so that only what measure() adds would change it.
    const std::size_t before = host.db().modelSpaceEntities().size();
    host.presenter().answerMessageBox(IDOK, c.message);
    EXPECT_EQ(measure(id), 0);
    EXPECT_EQ(g_AreaList.GetCount(), 0);
    EXPECT_TRUE(g_AreaEntityIds.empty());
    EXPECT_EQ(host.db().modelSpaceEntities().size(), before);
    expectNoPendingDialogs();
  }
}

// Curve-fitting vertices must be left out and heights ignored. Only the last four vertices carry
// no spline flag; seen from above they form the 12000 by 5000 rectangle, although two of them lie
// at 100 and 50. Taking in a fitted vertex such as (13000, 2500) would change the row.
TEST_F(AreaOutline, AThreeDPolylineIsMeasuredByItsSimpleVertices) {
  restart();
  auto pl = std::make_unique<host::db::Polyline>(host::db::Polyline::k3dPolyline |
                                                 host::db::Polyline::kClosed |
                                                 host::db::Polyline::kSplineFit);
  host::db::ObjectId id;
  ASSERT_EQ(AppendEntityToModelSpace(std::move(pl), id), host::ErrorStatus::eOk);
  host::db::Polyline* open = nullptr;
  ASSERT_EQ(host.db().open(open, id, host::db::OpenMode::kForWrite), host::ErrorStatus::eOk);
  using V = host::db::Vertex;
  const struct {
    Point3d p;
    int flags;
  } vertices[] = {
      {{0, 0, 100}, V::kSplineFrame},
      {{-500, -500, 0}, V::kSplineFitted},
      {{12000, 0, 50}, V::kSplineFrame},
      {{13000, 2500, 0}, V::kSplineFitted},
      {{12000, 5000, 0}, V::kSplineFrame},
      {{0, 5000, 0}, V::kSplineFrame},
      {{0, 0, 100}, 0},
      {{12000, 0, 50}, 0},
      {{12000, 5000, 0}, 0},
      {{0, 5000, 0}, 0},
  };
  for (const auto& v : vertices) {
    host::db::ObjectId vid;
    ASSERT_EQ(open->appendVertex(std::make_unique<V>(v.p, 0, V::k3dPolylineVertex | v.flags), vid),
              host::ErrorStatus::eOk);
  }
  // Ends the write access before measure() has to read the polyline.
  open->close();
  EXPECT_EQ(measure(id), 1);
  EXPECT_EQ(rows(), (std::vector<std::string>{"1|12.000 X 5.000|60.000000"}));
}

// The thin triangle has 10000 x 0.4 / 2 = 2000 square millimetres, just 0.002 square metres, and
// gets no row; the one row left is the large triangle. The cut between them runs along y = 0, so a
// line with both ends within 1 of it would be that cut left behind.
TEST_F(AreaOutline, ADroppedTriangleLeavesNoDivisionLine) {
  restart();
  // A convex quadrilateral cut across P0-P2: its first triangle is 0.4 mm high.
  EXPECT_EQ(measure(outline({{0, 0}, {0.1, -0.4}, {10000, 0}, {0.2, 5000}})), 1);
  ASSERT_EQ(g_AreaList.GetCount(), 1) << ::testing::PrintToString(rows());
  for (const qvtest::Seg& s : divisionLines())
    EXPECT_FALSE(std::abs(s.a.y) < 1 && std::abs(s.b.y) < 1)
        << s.a.x << "," << s.a.y << " " << s.b.x << "," << s.b.y;
  // A line taken out of the drawing must also leave the id list, or later users of the list would
  // meet an erased entity.
  for (host::db::ObjectId id : g_AreaEntityIds)
    EXPECT_FALSE(id.isErased());
}

TEST_F(AreaOutline, AnOutlineNoPassCanCutStopsWithAMessage) {
  // A line drawn there and back twice: no chord, no corner, no ear.
  restart();
  // All four vertices are reported as left, so no piece was cut before the stop.
  host.presenter().answerMessageBox(IDOK, "면적을 더 나눌 수 없습니다. (남은 꼭지점 4개)");
  EXPECT_EQ(measure(outline({{0, 0}, {1000, 0}, {0, 0}, {1000, 0}})), 0);
  EXPECT_EQ(g_AreaList.GetCount(), 0);
  expectNoPendingDialogs();
  // The shared polygon must be empty after a failure too, so nothing of this outline stays for the
  // next one.
  EXPECT_TRUE(qv::area::areaPolygon().m_vertices.empty());
}

TEST_F(AreaOutline, LargeOutlinesAreCutWhole) {
  // A comb of 49 teeth (198 vertices): every piece found, nothing left over.
  restart();
  std::vector<OutlineVertex> comb{{0, 0}, {98000, 0}, {98000, 2000}};
  double expected = 98000.0 * 2000;
  // Teeth run from right to left to carry on from (98000, 2000). Each is 1000 wide and rises h -
  // 2000 above the back: tooth 48 has 48 % 5 = 3, so h = 5100 and it adds 1000 x 3100.
  for (int t = 48; t >= 0; --t) {
    const double x = t * 2000.0, h = 3000 + (t % 5) * 700.0;
    comb.push_back({x + 1000, 2000});
    comb.push_back({x + 1000, h});
    comb.push_back({x, h});
    // The last tooth stands on the left edge, where the closing side runs straight from its top to
    // (0, 0); a point at (0, 2000) would only split that side.
    if (t > 0) comb.push_back({x, 2000});
    expected += 1000 * (h - 2000);
  }
  EXPECT_EQ(measure(outline(comb)), 1);
  // The tolerance can be tight because the sides are multiples of 100 mm, which three decimals of
  // a metre hold exactly.
  EXPECT_NEAR(sum(), expected / 1e6, 1e-9);
  expectNoPendingDialogs();
}

}  // namespace
}  // namespace areatest
