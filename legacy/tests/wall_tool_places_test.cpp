// The old wall tool's methods must draw the same walls wherever the drafter works: in a UCS
// turned about a far point, with ortho on, and at site coordinates far from the origin. A corner
// taken in the world where it was given in the UCS, a typed point bent by ortho, or a result
// that drifts with the distance from the origin shows here.
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "legacy/tests/legacy_fixture.h"
#include "testing/same_geometry.h"
#include "testing/turned_ucs.h"

namespace legacytest {
namespace {

using qvtest::Seg;

// The rows are written once in local coordinates. For the site test, the offset moves fixtures and
// typed points out together, and drawnAt moves the result back, so results from different places
// can be compared directly.
class WallToolPlaces : public LegacyTest {
 protected:
  void SetUp() override {
    LegacyTest::SetUp();
    // W150 chosen once; every method then draws it.
    run("#dialog fwall_data\n#set list1 1\n#click accept\n(c:wbd)\n#break\n");
  }
  // One method: its fixture and its script, in local coordinates moved by the offset.
  struct Row {
    // The script is a function and not a finished string, because its points take the offset in
    // force when it is called. The site test builds the rows once and changes the offset
    // afterwards. An empty prepare means that the method needs nothing drawn beforehand.
    const char* name;
    std::function<void()> prepare;
    std::function<std::string()> script;
  };
  // Flag 1 closes the polyline. The vertices are moved by the offset like every other fixture
  // point.
  void lwPolyline(const std::vector<std::array<double, 2>>& vertices, int flags) {
    std::string list =
        "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . "
        "\"AcDbPolyline\") (90 . " +
        std::to_string(vertices.size()) + ") (70 . " + std::to_string(flags) + ")";
    for (const auto& v : vertices) {
      const host::geom::Point3d p = pt(v[0], v[1]);
      char point[96];
      // Seventeen significant digits carry a double through text unchanged. The six digits of a
      // plain %g would round a coordinate near 1e8 by up to hundreds of units.
      std::snprintf(point, sizeof point, " (10 %.17g %.17g)", p.x, p.y);
      list += point;
    }
    // The two brackets close the quoted list and the entmake call.
    host.lisp(list + "))");
  }
  // The point method over the points with automatic breaks on, then off again.
  static std::string withBreaks(const std::vector<std::string>& points) {
    // The break flag outlasts the command, so the script must switch it off again at the end or
    // the methods that run later would break walls too. The empty line after the points ends the
    // point input.
    std::string script = "#dialog wset\n#set ab 1\n#click accept\n(c:wpd)\nD\n";
    for (const std::string& p : points)
      script += p + "\n";
    return script + "\n#dialog wset\n#set ab 0\n#click accept\n(c:wpd)\nD\n#break\n";
  }
  std::vector<Row> rows() {
    // A right triangle with sides 4000, 3000 and 5000. The points picked in the rows are the
    // middles of its sides, such as (2000, 1500) on the slanted one.
    auto triangle = [this] {
      fixtureLine("CEN", 0, 0, 4000, 0);
      fixtureLine("CEN", 4000, 0, 0, 3000);
      fixtureLine("CEN", 0, 3000, 0, 0);
    };
    // The upright line starts at y = 500 and so runs 500 past the corner at (5000, 1000); the two
    // lines cross there and do not just meet.
    auto corner = [this] {
      fixtureLine("CEN", 1000, 1000, 5000, 1000);
      fixtureLine("CEN", 5000, 500, 5000, 4000);
    };
    // Two squares with sides of 500, drawn as single lines; the picks at (250, 250) and (3250,
    // 250) are their centres.
    auto columns = [this] {
      for (const double x : {0.0, 3000.0}) {
        fixtureLine("WAL", x, 0, x + 500, 0);
        fixtureLine("WAL", x + 500, 0, x + 500, 500);
        fixtureLine("WAL", x + 500, 500, x, 500);
        fixtureLine("WAL", x, 500, x, 0);
      }
    };
    // The same centres as the square columns, each with a finish circle 20 outside the column's
    // own.
    auto circles = [this] {
      for (const double x : {250.0, 3250.0})
        for (const auto& [layer, r] : {std::pair{"WAL", 250.0}, std::pair{"FINISH", 270.0}}) {
          const host::geom::Point3d c = pt(x, 250);
          char list[160];
          std::snprintf(list, sizeof list,
                        "(entmake '((0 . \"CIRCLE\") (8 . \"%s\") (10 %.17g %.17g 0.0) (40 . %g)))",
                        layer, c.x, c.y, r);
          host.lisp(list);
        }
    };
    // Squares standing on a corner, with r as half the diagonal. The corners are 40 apart, so the
    // finish sides lie 40 / √2, about 28, outside the column's sides.
    auto turnedColumns = [this] {
      for (const double cx : {1000.0, 4000.0})
        for (const auto& [layer, r] : {std::pair{"WAL", 400.0}, std::pair{"FINISH", 440.0}}) {
          fixtureLine(layer, cx, r, cx + r, 0);
          fixtureLine(layer, cx + r, 0, cx, -r);
          fixtureLine(layer, cx, -r, cx - r, 0);
          fixtureLine(layer, cx - r, 0, cx, r);
        }
    };
    auto finishedWall = [this] {
      for (const auto& [layer, y] : {std::pair{"FINISH", 9980.0}, std::pair{"WAL", 10000.0},
                                     std::pair{"WAL", 10160.0}, std::pair{"FINISH", 10180.0}})
        fixtureLine(layer, 8000, y, 20000, y);
    };
    // The faces are 150 apart, which puts the middle of the wall at y = 10075, where the breaking
    // row's last point lies.
    auto wall = [this] {
      fixtureLine("WAL", 8000, 10000, 20000, 10000);
      fixtureLine("WAL", 8000, 10150, 20000, 10150);
    };
    auto box = [this] {
      lwPolyline({{10000, 10000}, {16000, 10000}, {16000, 14000}, {10000, 14000}}, 1);
    };
    // The fixture lambdas are copied into the rows and capture only the test object, so the rows
    // stay valid after this function's locals are gone.
    return {
        {"points closed", nullptr,
         [this] {
           return "(c:wpd)\n" + at(10000, 10000) + "\n" + at(16000, 10000) + "\n" +
                  at(16000, 14000) + "\n" + at(10000, 14000) + "\nCL\n";
         }},
        {"centre lines", triangle,
         [this] {
           return "(c:wcl)\n" + at(2000, 0) + "\n" + at(2000, 1500) + "\n" + at(0, 1500) + "\n\n";
         }},
        {"two centre lines capped", corner,
         [this] { return "(c:wcl)\n" + at(2000, 1000) + "\n" + at(5000, 3000) + "\n\nCA\n"; }},
        {"closed polyline", box, [this] { return "(c:wpl)\n" + at(13000, 10000) + "\n\n"; }},
        {"box", nullptr,
         [this] { return "(c:wbd)\n" + at(10000, 10000) + "\n" + at(16000, 14000) + "\n"; }},
        {"two points", nullptr,
         [this] { return "(c:wld)\n" + at(10000, 10000) + "\n" + at(16000, 14000) + "\n"; }},
        {"centre-line offset", triangle,
         [this] { return "(c:wod)\n" + at(2000, 0) + "\n" + at(0, 1500) + "\n\n"; }},
        {"column walls", columns,
         [this] { return "(c:wcd)\n" + at(250, 250) + "\n" + at(3250, 250) + "\n\n\n"; }},
        {"circular columns", circles,
         [this] { return "(c:wcd)\n" + at(250, 250) + "\n" + at(3250, 250) + "\n\n\n"; }},
        {"turned columns", turnedColumns,
         [this] { return "(c:wcd)\n" + at(1000, 10) + "\n" + at(4000, 10) + "\n\n\n"; }},
        {"points breaking a wall", wall,
         [this] {
           return withBreaks({at(12000, 9000), at(12000, 10075)});
         }},
        {"points through a finished wall", finishedWall,
         [this] {
           // The second point is 500 to the side over a rise of 2500, so the new wall crosses the
           // old one at a slant.
           return withBreaks({at(12000, 9000), at(12500, 11500)});
         }},
    };
  }
  // Calls each script here, so the text is fixed at the present offset; rows made this way do not
  // follow a later change of it.
  std::vector<qvtest::DraftingRow> draftingRows() {
    std::vector<qvtest::DraftingRow> out;
    for (const Row& r : rows())
      out.push_back({r.name, r.prepare, r.script()});
    return out;
  }
  // The lines a row leaves at the current offset, moved back by it.
  std::vector<Seg> drawnAt(const Row& row) {
    // The drawing must be emptied first, since lines() would otherwise return what the previous
    // row left as well. The fixture's own lines are part of the result and are compared too.
    freshDrawing();
    if (row.prepare) row.prepare();
    run(row.script());
    std::vector<Seg> out = lines();
    for (Seg& s : out) {
      s.a = {s.a.x - offset, s.a.y - offset, s.a.z};
      s.b = {s.b.x - offset, s.b.y - offset, s.b.z};
    }
    return out;
  }
};

TEST_F(WallToolPlaces, EveryMethodDrawsInATurnedUcsAsInTheWorld) {
  qvtest::expectSameInTurnedUcs(host, draftingRows());
}

TEST_F(WallToolPlaces, OrthoLeavesEveryMethodAlone) {
  qvtest::expectSameWithOrtho(host, draftingRows());
}

TEST_F(WallToolPlaces, EveryMethodDrawsAtSiteCoordinatesAsAtTheOrigin) {
  for (const Row& row : rows()) {
    // The row before left the offset at 1e8, and the reference result has to be drawn at the
    // origin.
    offset = 0;
    const std::vector<Seg> home = drawnAt(row);
    // Two empty results would compare as equal, so a method that draws nothing has to fail here.
    EXPECT_FALSE(home.empty()) << row.name;
    for (const double site : {1e6, 1e8}) {
      offset = site;
      // Neighbouring doubles near 1e8 are about 1.5e-8 apart, so a tolerance of 1e-3 absorbs the
      // rounding but not a result that drifts with distance.
      EXPECT_TRUE(qvtest::SameLines(drawnAt(row), home, 1e-3)) << row.name << " at " << site;
    }
  }
}

}  // namespace
}  // namespace legacytest
