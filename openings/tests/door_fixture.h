// The door module loaded in a headless host: dialog 164 answered by directives, the drawing's
// polylines read back, and the wall fixtures the door tests put doors into.
#pragma once

#include <string>
#include <vector>

#include "openings/tests/opening_fixture.h"

namespace openingtest {

struct Pline {
  std::string layer;
  std::vector<host::geom::Point3d> points;
  std::vector<double> bulges;
  bool closed = false;
  std::string linetype;
  int color = 256;
};

class DoorTest : public OpeningTest {
 protected:
  void SetUp() override;
  std::vector<Pline> plines();
  // A plain wall along X of two faces on "WAL", 200 apart (y 0 and 200), from -2000 to 4000.
  void plainWall();
  // Dialog 164 with the method (0, 1, 2), the style (Detail/Simple is a toggle: pressed when
  // the module's style differs), extra directives, then OK.
  std::string DoorDialog(int method, bool simple, const std::string& extra = "");

  bool simpleNow = false;  // the module's settings start in Detail
};

// Same points within tol, in order.
::testing::AssertionResult SamePoints(const std::vector<host::geom::Point3d>& actual,
                                      const std::vector<host::geom::Point3d>& expected,
                                      double tol = 1e-6);

}  // namespace openingtest
