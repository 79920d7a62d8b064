// The plan module in a headless host for the parking command: what a row drew, read back in
// drawing order, and settings with the install's layers for drawing rows directly.
#pragma once

#include <string>
#include <vector>

#include "plan/parking_settings.h"
#include "plan/tests/column_fixture.h"

namespace plantest {

// One entity the parking command drew.
struct Drawn {
  std::string kind;  // "PLINE", "LINE", "TEXT", "CIRCLE"
  std::string layer;
  std::vector<host::geom::Point3d> points;  // vertices, line ends, text or circle centre
  bool closed = false;
  double width = 0;  // constant width, text height or circle radius
  std::string text;
};

class ParkingTest : public ColumnTest {
 protected:
  void SetUp() override;

  // The defaults with the layers of the codes C23, C17 and C20.
  ParkingSettings defaults() const;
  // Everything in model space, in drawing order.
  std::vector<Drawn> drawn();
  std::vector<Drawn> drawn(const std::string& kind);
  // A row from (0,0) to (x,y) at the current offset.
  void row(ParkingSettings& s, double length, double endY = 0);

  std::string stallLayer, textLayer, markLayer;
};

// The points within tol, in order.
::testing::AssertionResult SameVertices(const Drawn& d,
                                        const std::vector<host::geom::Point3d>& expected,
                                        double tol = 0.01);

}  // namespace plantest
