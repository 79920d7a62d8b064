// The plan module in a headless host for the parking command: settings with the install's
// layers for drawing rows directly.
#pragma once

#include <string>
#include <vector>

#include "plan/parking_settings.h"
#include "plan/tests/plan_drawing.h"
#include "testing/drawing_test.h"

namespace plantest {

class ParkingTest : public qvtest::DrawingTest, public PlanDrawing {
 public:
  ParkingTest() : PlanDrawing(this) {}

 protected:
  void SetUp() override;

  // The defaults with the layers of the codes C23, C17 and C20.
  ParkingSettings defaults() const;
  // A row from (0,0) to (x,y) at the current offset.
  void row(ParkingSettings& s, double length, double endY = 0);

  std::string stallLayer, textLayer, markLayer;
};

}  // namespace plantest
