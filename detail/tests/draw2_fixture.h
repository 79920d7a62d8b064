// The detail module Qv90Draw2 loaded in a headless host with a throw-away install, fixture
// lines, and the drawing's entities read back as plain values.
#pragma once

#include "detail/tests/detail_drawing.h"
#include "testing/drawing_test.h"

namespace draw2test {

class Draw2Test : public qvtest::DrawingTest, public DetailDrawing {
 public:
  Draw2Test() : DetailDrawing(this) {}

 protected:
  void SetUp() override;
  // Unloads and loads the module: every setting back at its default.
  void reloadModule();
};

}  // namespace draw2test
