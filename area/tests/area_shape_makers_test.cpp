// A piece's row must read as a formula that recomputes its area from the printed numbers, with
// the sign, rounding, numbering and marks the settings ask for; a piece too thin to measure
// must leave neither a row nor a line.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "area/area_config.h"
#include "area/area_polygon.h"
#include "area/area_records.h"
#include "area/tests/area_outline_fixture.h"
#include "host/db/circle.h"
#include "host/db/database.h"

namespace areatest {
namespace {

using host::geom::Point3d;
using qv::area::AppendPieceItem;
using qv::area::CAreaItem;
using qv::area::CAreaPolygon;
using qv::area::g_AreaEntityIds;
using qv::area::g_AreaList;
using qvtest::Seg;

// Runs the shared area polygon through a table of cases and compares what each leaves: rows in
// g_AreaList, lines and number circles on AREALINE, number texts, and the count in
// g_AreaEntityIds. These outlive a single case, so restart() has to come before each one. A case
// then calls a piece maker directly, or fills m_vertices and m_arcs for MakeArcPieces(). Drawing
// units come out as metres with three decimals, so 12000 reads 12.000.
class AreaPieces : public OutlineTest {
 protected:
  // The sign and scale are written after Clear(), so they hold whatever Clear() leaves. Without
  // the sign reset, a case that follows a subtracting one could inherit its -1.
  void restart() {
    freshDrawing();
    setReal("LTSCALE", 100);
    qv::area::clearAreaRecords();
    CAreaPolygon& p = qv::area::areaPolygon();
    p.Clear();
    p.m_nSign = 1;
    p.m_dScale = 100;
  }
  // Circles on the division-line layer as "x,y r".
  std::vector<std::string> circles() {
    std::vector<std::string> out;
    for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
      const auto* c = dynamic_cast<const host::db::Circle*>(host.db().peek(id));
      if (!c || id.isErased() || c->layer() != "AREALINE") continue;
      char buf[96];
      // Three decimals turn computed centres into strings that compare exactly: 3207.1068 becomes
      // 3207.107.
      std::snprintf(buf, sizeof buf, "%.3f,%.3f %.3f", c->center().x, c->center().y, c->radius());
      out.push_back(buf);
    }
    return out;
  }
};

TEST_F(AreaPieces, EachPieceWritesItsFormulaAreaNumberAndMarks) {
  struct Case {
    const char* name;
    std::function<void(CAreaPolygon&)> make;
    std::vector<std::string> rows;
    std::vector<Seg> lines;            // on AREALINE
    std::vector<std::string> circles;  // number circles on AREALINE
    std::vector<Point3d> labels;       // number texts
  };
  // A bulge is the tangent of a quarter of the arc's angle: tan(pi/8), about 0.414, is a 90 degree
  // arc, tan(3pi/8), about 2.414, one of 270.
  const double minor = std::tan(std::numbers::pi / 8), major = std::tan(3 * std::numbers::pi / 8);
  const Case cases[] = {
      {"rectangle",
       [](CAreaPolygon& p) {
         p.MakeRectanglePiece({0, 0}, {12000, 0}, {12000, 5000}, {0, 5000});
       },
       {"1|12.000 X 5.000|60.000000"},
       {},
       {"6000.000,2500.000 250.000"},
       {{6000, 2500}}},
      {"subtracted rectangle",
       [](CAreaPolygon& p) {
         p.m_nSign = -1;
         p.MakeRectanglePiece({0, 0}, {12000, 0}, {12000, 5000}, {0, 5000});
       },
       {"1|-(12.000 X 5.000)|-60.000000"},
       {},
       {"6000.000,2500.000 250.000"},
       {{6000, 2500}}},
      {"right triangle: the longer leg is the base, the mark in the right corner",
       [](CAreaPolygon& p) {
         // The expected number stands halfway from the right corner to the middle of the longest
         // side, (2000, 1500), which gives (1000, 750).
         p.MakeTrianglePiece({0, 0}, {4000, 0}, {0, 3000});
       },
       {"1|4.000 X 3.000 / 2|6.000000"},
       {areaLine(0, 125, 125, 125), areaLine(125, 125, 125, 0)},
       {"1000.000,750.000 250.000"},
       {{1000, 750}}},
      {"other triangle: the height onto the longest side with its mark",
       [](CAreaPolygon& p) {
         // The sides measure 6000, 5000 and about 3606, so the height drops from (2000, 3000) onto
         // the first, and the number is expected halfway along it.
         p.MakeTrianglePiece({0, 0}, {6000, 0}, {2000, 3000});
       },
       {"1|6.000 X 3.000 / 2|9.000000"},
       {areaLine(2000, 3000, 2000, 0), areaLine(2125, 0, 2125, 125),
        areaLine(2125, 125, 2000, 125)},
       {"2000.000,1500.000 250.000"},
       {{2000, 1500}}},
      {"dropped triangle: its height rounds to 0",
       [](CAreaPolygon& p) {
         // 0.4 units are 0.0004 m, 0.000 at three decimals. The maker returns false, and no line,
         // circle or text may remain from the attempt.
         EXPECT_FALSE(p.MakeTrianglePiece({0, 0}, {10000, 0}, {5000, 0.4}));
       },
       {},
       {},
       {},
       {}},
      {"cut off: a side of 1234.56 written 1.234",
       [](CAreaPolygon& p) {
         // With 0 the third decimal is cut, and the area follows the printed 1.234 rather than
         // 1.23456.
         qv::area::areaConfig.get().RoundUpCalc = 0;
         p.MakeRectanglePiece({0, 0}, {1234.56, 0}, {1234.56, 1000}, {0, 1000});
         // restart() does not set RoundUpCalc itself, and the next case needs rounding to get
         // 1.235.
         qv::area::areaConfig.get().RoundUpCalc = 1;
       },
       {"1|1.234 X 1.000|1.234000"},
       {},
       {"617.280,500.000 250.000"},
       {{617.28, 500}}},
      {"rounded: the same side written 1.235",
       [](CAreaPolygon& p) {
         p.MakeRectanglePiece({0, 0}, {1234.56, 0}, {1234.56, 1000}, {0, 1000});
       },
       {"1|1.235 X 1.000|1.235000"},
       {},
       {"617.280,500.000 250.000"},
       {{617.28, 500}}},
      {"numbering goes on after a subtotal and the total row goes",
       [](CAreaPolygon& p) {
         AppendPieceItem(1, "1.000 X 1.000", 1, {});
         AppendPieceItem(2, "1.000 X 1.000", 1, {});
         // Number 0 marks a subtotal row and -1 the total. The next piece must count on from 2,
         // not from these markers, and only the total row leaves the list.
         g_AreaList.Append(new CAreaItem{{}, 0, {}, 2, {}});
         g_AreaList.Append(new CAreaItem{{}, -1, {}, 2, {}});
         p.MakeRectanglePiece({0, 0}, {2000, 0}, {2000, 1000}, {0, 1000});
       },
       {"1|1.000 X 1.000|1.000000", "2|1.000 X 1.000|1.000000", "0||2.000000",
        "3|2.000 X 1.000|2.000000"},
       {},
       {"1000.000,500.000 250.000"},
       {{1000, 500}}},
      {"half circle",
       [](CAreaPolygon& p) {
         p.m_vertices = {{0, 0}, {2000, 0}, {2000, 3000}, {0, 3000}};
         // Bulge 1 over the 2000 chord is a half circle of radius 1.000. The area uses the printed
         // 3.14159, giving 1.570795 where full pi would give 1.570796.
         p.m_arcs = {{{2000, 3000}, {0, 3000}, 1}};
         p.MakeArcPieces();
       },
       {"1|3.14159 X 1.000 X 1.000 X 180/360|1.570795"},
       {areaLine(2000, 3000, 0, 3000)},
       {"1000.000,3500.000 250.000"},
       {{1000, 3500}}},
      {"a traced half circle, its bulge a rounding short of 1",
       [](CAreaPolygon& p) {
         p.m_vertices = {{0, 0}, {2000, 0}, {2000, 3000}, {0, 3000}};
         // Recognising a half circle needs a tolerance: an exact comparison with 1 would send this
         // arc to the segment formula with its triangle term.
         p.m_arcs = {{{2000, 3000}, {0, 3000}, 0.9999999999999999}};
         p.MakeArcPieces();
       },
       {"1|3.14159 X 1.000 X 1.000 X 180/360|1.570795"},
       {areaLine(2000, 3000, 0, 3000)},
       {"1000.000,3500.000 250.000"},
       {{1000, 3500}}},
      {"minor segment",
       [minor](CAreaPolygon& p) {
         p.m_vertices = {{0, 0}, {2000, 0}, {2000, 3000}, {0, 3000}};
         // The radius is 1000 / sin 45, printed 1.414. The quarter sector is 3.14159 X 1.999396 /
         // 4 = 1.570321, and taking off the triangle of 1 leaves 0.570321.
         p.m_arcs = {{{2000, 3000}, {0, 3000}, minor}};
         p.MakeArcPieces();
       },
       {"1|3.14159 X 1.414 X 1.414 X 90.000/360 - 2.000 X 1.000 / 2|0.570321"},
       {areaLine(2000, 3000, 0, 3000)},
       {"1000.000,3207.107 250.000"},
       {{1000, 3000 + (std::sqrt(2.0) * 1000 - 1000) / 2}}},
      {"major segment",
       [major](CAreaPolygon& p) {
         p.m_vertices = {{0, 0}, {2000, 0}, {2000, 3000}, {0, 3000}};
         // Past a half circle the centre lies on the arc's side of the chord, so the triangle is
         // added: 4.710962 + 1 = 5.710962.
         p.m_arcs = {{{2000, 3000}, {0, 3000}, major}};
         p.MakeArcPieces();
       },
       {"1|3.14159 X 1.414 X 1.414 X 270.000/360 + 2.000 X 1.000 / 2|5.710962"},
       {areaLine(2000, 3000, 0, 3000)},
       {"1000.000,4207.107 250.000"},
       {{1000, 3000 + (std::sqrt(2.0) * 1000 + 1000) / 2}}},
      {"an arc bulging into an added outline is subtracted",
       [](CAreaPolygon& p) {
         p.m_vertices = {{0, 0}, {2000, 0}, {2000, 3000}, {0, 3000}};
         p.m_arcs = {{{2000, 3000}, {0, 3000}, -1}};
         p.MakeArcPieces();
       },
       {"1|-(3.14159 X 1.000 X 1.000 X 180/360)|-1.570795"},
       {areaLine(2000, 3000, 0, 3000)},
       {"1000.000,2500.000 250.000"},
       {{1000, 2500}}},
      {"and given back to a subtracted one",
       [](CAreaPolygon& p) {
         // The outline's sign and the bulge's sign multiply: -1 times -1 makes a positive row
         // without brackets, while the arc still lies below the edge, at 2500.
         p.m_nSign = -1;
         p.m_vertices = {{0, 0}, {2000, 0}, {2000, 3000}, {0, 3000}};
         p.m_arcs = {{{2000, 3000}, {0, 3000}, -1}};
         p.MakeArcPieces();
       },
       {"1|3.14159 X 1.000 X 1.000 X 180/360|1.570795"},
       {areaLine(2000, 3000, 0, 3000)},
       {"1000.000,2500.000 250.000"},
       {{1000, 2500}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    c.make(qv::area::areaPolygon());
    EXPECT_EQ(rows(), c.rows);
    EXPECT_TRUE(qvtest::SameLines(linesOn("AREALINE"), c.lines, 1e-3));
    EXPECT_EQ(circles(), c.circles);
    EXPECT_TRUE(qvtest::SamePoints(labels(), c.labels, 1e-3));
    // Every drawn entity is listed for the window's erase-all.
    EXPECT_EQ(g_AreaEntityIds.size(), c.lines.size() + 2 * c.circles.size());
  }
}

TEST_F(AreaPieces, NumberTextsStandOnTheTextLayerCentredAtTheScaledHeight) {
  restart();
  qv::area::areaPolygon().MakeRectanglePiece({0, 0}, {12000, 0}, {12000, 5000}, {0, 5000});
  ASSERT_EQ(g_AreaList.GetCount(), 1);
  const host::db::ObjectId id = g_AreaList.GoFirst()->m_idText;
  EXPECT_EQ(textOf(id), "1");
  const auto* text = dynamic_cast<const host::db::Text*>(host.db().peek(id));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->layer(), "AREATEXT");
  EXPECT_DOUBLE_EQ(text->height(), 250);
  // Horizontal 1 is centred and vertical 2 is middle, so the number stays centred on its alignment
  // point whatever its digits.
  EXPECT_EQ(static_cast<int>(text->horizontalMode()), 1);
  EXPECT_EQ(static_cast<int>(text->verticalMode()), 2);
}

}  // namespace
}  // namespace areatest
