// What the detail tests read back of a drawing (every entity kind as a plain value) and the
// fixture lines and circles they draw, mixed into each detail fixture beside the drawing test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "testing/drawing_test.h"

namespace draw2test {

using host::geom::Point3d;
using qvtest::Occurrences;

// One live model-space entity: its kind, layer, linetype and scale and its points (a line's
// ends, a polyline's vertices, a circle's centre, an insert's position).
struct Shape {
  std::string kind, layer, linetype;
  double ltscale = 1;
  int color = 256;
  std::vector<Point3d> points;
  bool closed = false;
  double radius = 0;
  // Hatches: pattern, scale, angle (degrees). Inserts: block, X scale, rotation (degrees),
  // columns and column spacing.
  std::string name;
  double scale = 0, angle = 0, yscale = 0;
  int columns = 1;
  double columnSpacing = 0;
  host::db::ObjectId id;
};

class DetailDrawing {
 public:
  explicit DetailDrawing(qvtest::DrawingTest* test) : test_(*test) {}

  std::vector<Shape> shapes();
  std::vector<Shape> shapes(const std::string& kind);
  std::vector<Shape> onLayer(const std::string& kind, const std::string& layer);
  // A LINE or CIRCLE on the layer (made when missing).
  host::db::ObjectId line(const std::string& layer, Point3d a, Point3d b);
  host::db::ObjectId circle(const std::string& layer, Point3d c, double r);

 private:
  qvtest::DrawingTest& test_;
};

// The points equal within 1e-6, in order.
::testing::AssertionResult SamePoints(const std::vector<Point3d>& actual,
                                      const std::vector<Point3d>& expected);
// The vertices of a hatch's first boundary loop (polyline loops and line edges).
std::vector<Point3d> HatchLoop(host::db::ObjectId hatch);
// A line with these ends (either way round) is among the shapes.
bool HasLine(const std::vector<Shape>& shapes, Point3d a, Point3d b);

}  // namespace draw2test
