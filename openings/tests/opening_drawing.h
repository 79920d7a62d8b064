// What the door and window tests share of a drawing: fixture wall lines at the fixture's offset
// and the polylines read back, mixed into each openings fixture beside the drawing test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "testing/drawing_test.h"

namespace openingtest {

using qvtest::SameLines;
using qvtest::SamePoints;
using qvtest::Seg;

struct Pline {
  std::string layer;
  std::vector<host::geom::Point3d> points;
  std::vector<double> bulges;
  bool closed = false;
  std::string linetype;
  int color = 256;
};

class OpeningDrawing {
 public:
  explicit OpeningDrawing(qvtest::DrawingTest* test) : test_(*test) {}

  // A fixture line (layer made when missing) at the fixture's offset.
  host::db::ObjectId wall(const std::string& layer, double x1, double y1, double x2, double y2) {
    return test_.fixtureLine(layer, x1, y1, x2, y2);
  }
  // Live lightweight polylines, and those of one layer.
  std::vector<Pline> plines();
  std::vector<Pline> plinesOn(const std::string& layer);

 private:
  qvtest::DrawingTest& test_;
};

}  // namespace openingtest
