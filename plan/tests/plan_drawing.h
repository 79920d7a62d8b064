// What the plan tests read back of a drawing (circles, arcs, polylines, everything in drawing
// order) and the fixture lines they draw, mixed into each plan fixture beside the drawing test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "testing/drawing_test.h"

namespace qv::plan {}

namespace plantest {

// The tests name the module's functions and settings as its own code does.
using namespace qv::plan;
using qvtest::SameLines;
using qvtest::SamePoints;
using qvtest::Seg;

struct Circ {
  std::string layer;
  host::geom::Point3d center;
  double radius = 0;
  bool marked = false;  // carries the "ASC_FINISH" mark
};

struct ArcRead {
  std::string layer;
  host::geom::Point3d center;
  double radius = 0, startDeg = 0, endDeg = 0;
};

struct Pline {
  std::string layer;
  std::vector<host::geom::Point3d> points;
  bool closed = false;
};

// One entity a plan command drew.
struct Drawn {
  std::string kind;  // "PLINE", "LINE", "TEXT", "CIRCLE"
  std::string layer;
  std::vector<host::geom::Point3d> points;  // vertices, line ends, text or circle centre
  bool closed = false;
  double width = 0;  // constant width, text height or circle radius
  std::string text;
};

class PlanDrawing {
 public:
  explicit PlanDrawing(qvtest::DrawingTest* test) : test_(*test) {}

  // A fixture line (layer made when missing) at the fixture's offset.
  host::db::ObjectId line(const std::string& layer, double x1, double y1, double x2, double y2) {
    return test_.fixtureLine(layer, x1, y1, x2, y2);
  }
  // Lines of one layer carrying the finish mark.
  int markedLines(const std::string& layer);
  std::vector<Circ> circles();
  std::vector<ArcRead> arcs();
  std::vector<Pline> plines();
  // Everything in model space, in drawing order, and that of one kind.
  std::vector<Drawn> drawn();
  std::vector<Drawn> drawn(const std::string& kind);

 private:
  qvtest::DrawingTest& test_;
};

// The points within tol, in order.
::testing::AssertionResult SameVertices(const Drawn& d,
                                        const std::vector<host::geom::Point3d>& expected,
                                        double tol = 0.01);

}  // namespace plantest
