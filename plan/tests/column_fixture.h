// The plan module loaded in a headless host with a throw-away install for the column tests:
// fixture lines at an optional site offset, dialog 129 answered by directives, and the drawing
// read back.
#pragma once

#include <string>

#include "plan/tests/plan_drawing.h"
#include "testing/drawing_test.h"

namespace plantest {

class ColumnTest : public qvtest::DrawingTest, public PlanDrawing {
 public:
  ColumnTest() : PlanDrawing(this) {}

 protected:
  void SetUp() override;

  std::string hatch;  // the hatch layer of the layer assignment table
};

}  // namespace plantest
