// What the symbol tests read back of a drawing (each entity kind as a plain value, kinds in
// drawing order), the user's lines and circles they draw and the input they run, mixed into
// each symbols fixture beside the drawing test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/editor/input_token.h"
#include "host/geom/point.h"
#include "testing/drawing_test.h"
#include "testing/same_geometry.h"

namespace symtest {

using host::geom::Point3d;

struct LineE {
  Point3d a, b;
  std::string layer;
  int color = 256;
};
struct CircleE {
  Point3d center;
  double radius = 0;
  std::string layer;
  int color = 256;
};
struct ArcE {
  Point3d center;
  double radius = 0, start = 0, end = 0;
  std::string layer;
};
struct TextE {
  std::string text;
  Point3d at;  // the alignment point, or the position for left-aligned texts
  double height = 0;
  int horz = 0, vert = 0;
  std::string layer;
  int color = 256;
};
struct PlineE {
  std::vector<Point3d> points;
  std::vector<double> bulges, startWidths, endWidths;
  bool closed = false;
  std::string layer;
  int color = 256;
};

struct SolidE {
  std::vector<Point3d> outline;  // drawing order, no repeated corner
  std::string layer;
  int color = 256;
};
struct InsertE {
  std::string block;
  Point3d at;
  double scale = 0, rotation = 0;  // X scale; rotation in degrees
  std::string layer;
  int color = 256;
};
struct EllipseE {
  Point3d center;
  double major = 0, minor = 0;
  std::string layer;
};

class SymbolDrawing {
 public:
  explicit SymbolDrawing(qvtest::DrawingTest* test) : test_(*test) {}

  // Runs the answers (commands and prompt answers, Escape among them) as the outer input; the
  // transcript.
  std::string runInput(std::initializer_list<host::editor::InputToken> tokens);
  void setLtscale(double value);

  // The fixture's `lines()` reads segments: a symbols fixture says `using SymbolDrawing::lines`.
  std::vector<LineE> lines();
  std::vector<CircleE> circles();
  std::vector<ArcE> arcs();
  std::vector<TextE> texts();
  std::vector<PlineE> plines();
  std::vector<SolidE> solids();
  std::vector<InsertE> inserts();
  std::vector<EllipseE> ellipses();
  // Live model-space entities in drawing order, by DXF kind.
  std::vector<std::string> kindsInOrder();

  // A LINE or CIRCLE of the user's on a layer of its own.
  host::db::ObjectId userLine(const Point3d& a, const Point3d& b,
                              const std::string& layer = "USER");
  host::db::ObjectId userCircle(const Point3d& c, double r);

 private:
  qvtest::DrawingTest& test_;
};

// Same segments in any order, each either way round, within tol.
::testing::AssertionResult SameLines(const std::vector<LineE>& actual,
                                     const std::vector<std::pair<Point3d, Point3d>>& expected,
                                     double tol = 1e-6);
::testing::AssertionResult Near(const Point3d& a, const Point3d& b, double tol = 1e-6);
// The text of that content; fails the test when there is not exactly one.
TextE TextNamed(const std::vector<TextE>& texts, const std::string& content);
using qvtest::SamePoints;

}  // namespace symtest
