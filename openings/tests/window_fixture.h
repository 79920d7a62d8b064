// The window module loaded in a headless host: dialog 204 answered by directives, the window
// layer's pieces read back, and the wall the window tests put windows into.
#pragma once

#include <string>
#include <vector>

#include "openings/tests/opening_drawing.h"
#include "testing/drawing_test.h"

namespace openingtest {

class WindowTest : public qvtest::DrawingTest, public OpeningDrawing {
 public:
  WindowTest() : OpeningDrawing(this) {}

 protected:
  void SetUp() override;
  // Faces on "WAL" along X from 0 to 8000, at y 0 and y 200.
  void wallAlongX();
  // Dialog 204 with the method (1 to 3), the type (picked in dialog 205 unless 0), Simple or
  // Detail (the style button is a toggle: pressed when the module's style differs), extra
  // directives, then OK.
  std::string WindowDialog(int method, int type, bool simple, const std::string& extra = "");

  bool windowSimple = false;  // the module's settings start in Detail
};

}  // namespace openingtest
