#include "plan/parking_settings.h"

#include "runtime/layer_setup.h"
#include "runtime/module_state.h"
#include "rxMessageBoxes.h"

namespace qv::plan {

namespace {

LayerColorPair parkingLayerOf(const char* code) {
  std::string layer;
  setlayer(code, &layer);
  return LayerColorPair(layer, 256);
}

ParkingSettings CreateParkingSettings() {
  ParkingSettings made;
  made.stallLayer = parkingLayerOf("C23");
  made.textLayer = parkingLayerOf("C17");
  made.markLayer = parkingLayerOf("C20");
  return made;
}

}  // namespace

ModuleState<ParkingSettings> parkingSettings(CreateParkingSettings);

int ParkingAngleDegrees(int angleIndex) {
  static const int kDegrees[] = {45, 60, 90, 120, 135};
  return angleIndex >= 0 && angleIndex < 5 ? kDegrees[angleIndex] : 90;
}

}  // namespace qv::plan
