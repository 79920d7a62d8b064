// A headless host with the detail module loaded in a throw-away install, fixture lines, and
// the drawing's entities read back as plain values.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "testing/drawing_test.h"

namespace draw2test {

using host::geom::Point3d;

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

// The shared drawing fixture (its host, install and script runs) with every entity kind read
// back.
class Draw2Test : public qvtest::DrawingTest {
 protected:
  void SetUp() override;

  std::vector<Shape> shapes();
  std::vector<Shape> shapes(const std::string& kind);
  std::vector<Shape> onLayer(const std::string& kind, const std::string& layer);
  // A LINE on the layer (made when missing).
  host::db::ObjectId line(const std::string& layer, Point3d a, Point3d b);
  host::db::ObjectId circle(const std::string& layer, Point3d c, double r);
  void setString(const char* name, const std::string& value);
  void freshDrawing();
  // Unloads and loads the module: every setting back at its default.
  void reloadModule();
};

// The points equal within 1e-6, in order.
::testing::AssertionResult SamePoints(const std::vector<Point3d>& actual,
                                      const std::vector<Point3d>& expected);
// The vertices of a hatch's first boundary loop (polyline loops and line edges).
std::vector<Point3d> HatchLoop(host::db::ObjectId hatch);
// How often `text` occurs in `out`.
std::size_t Occurrences(const std::string& out, const std::string& text);
// A line with these ends (either way round) is among the shapes.
bool HasLine(const std::vector<Shape>& shapes, Point3d a, Point3d b);

}  // namespace draw2test
