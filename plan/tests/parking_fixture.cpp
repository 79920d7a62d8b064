/*
 * Loads the plan module into the test host and makes the three layers that defaults() puts into
 * the settings, so defaults() must be called after SetUp().
 */
#include "plan/tests/parking_fixture.h"

#include "plan/parking_row.h"
#include "runtime/layer_setup.h"

namespace plantest {

void ParkingTest::SetUp() {
  ASSERT_EQ(host.load("Qv90Draw1"), "");
  // The layers made as the command's settings make them.
  ASSERT_TRUE(setlayer("C23", &stallLayer));
  ASSERT_TRUE(setlayer("C17", &textLayer));
  ASSERT_TRUE(setlayer("C20", &markLayer));
  // Drops what the set-up printed, so tests see their own output.
  host.takeOutput();
}

ParkingSettings ParkingTest::defaults() const {
  ParkingSettings s;
  s.stallLayer = LayerColorPair(stallLayer, 256);
  s.textLayer = LayerColorPair(textLayer, 256);
  s.markLayer = LayerColorPair(markLayer, 256);
  return s;
}

void ParkingTest::row(ParkingSettings& s, double length, double endY) {
  DrawParkingRow(s, pt(0, 0), pt(length, endY));
}

}  // namespace plantest
