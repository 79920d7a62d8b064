// The plan module loaded in a headless host with a throw-away install: fixture lines at an
// optional site offset, dialog 129 answered by directives, and the drawing read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "testing/drawing_test.h"

namespace plantest {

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

class ColumnTest : public qvtest::DrawingTest {
 protected:
  void SetUp() override;

  // A fixture line (layer made when missing) at the current offset.
  host::db::ObjectId line(const std::string& layer, double x1, double y1, double x2, double y2) {
    return fixtureLine(layer, x1, y1, x2, y2);
  }
  // Lines of one layer carrying the finish mark.
  int markedLines(const std::string& layer);
  std::vector<Circ> circles();
  std::vector<ArcRead> arcs();
  std::vector<Pline> plines();

  std::string hatch;  // the hatch layer of the layer assignment table
};

}  // namespace plantest
