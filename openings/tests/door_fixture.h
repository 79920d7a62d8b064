// The door module loaded in a headless host: dialog 164 answered by directives and the wall
// fixtures the door tests put doors into.
#pragma once

#include <string>
#include <vector>

#include "openings/tests/opening_drawing.h"
#include "testing/drawing_test.h"

namespace openingtest {

class DoorTest : public qvtest::DrawingTest, public OpeningDrawing {
 public:
  DoorTest() : OpeningDrawing(this) {}

 protected:
  void SetUp() override;
  // A plain wall along X of two faces on "WAL", 200 apart (y 0 and 200), from -2000 to 4000.
  void plainWall();
  // Dialog 164 with the method (0, 1, 2), the style (Detail/Simple is a toggle: pressed when
  // the module's style differs), extra directives, then OK.
  std::string DoorDialog(int method, bool simple, const std::string& extra = "");

  bool simpleNow = false;  // the module's settings start in Detail
};

}  // namespace openingtest
