/*
 * Supplies the parking command's shared settings, built on first use with their three layers
 * filled in, and turns an angle index into degrees, so 4 gives 135 and 5 falls back to 90.
 */
#include "plan/parking_settings.h"

#include "plan/code_layer.h"
#include "runtime/module_state.h"
#include "rxMessageBoxes.h"

namespace qv::plan {

namespace {

ParkingSettings createParkingSettings() {
  ParkingSettings made;
  made.stallLayer = codeLayer("C23");
  made.textLayer = codeLayer("C17");
  made.markLayer = codeLayer("C20");
  return made;
}

}  // namespace

ModuleState<ParkingSettings> parkingSettings(createParkingSettings);

int parkingAngleDegrees(int angleIndex) {
  static const int kDegrees[] = {45, 60, 90, 120, 135};
  return angleIndex >= 0 && angleIndex < 5 ? kDegrees[angleIndex] : 90;
}

}  // namespace qv::plan
