#include "plan/parking_settings.h"

#include "runtime/layer_setup.h"
#include "runtime/module_state.h"
#include "rxMessageBoxes.h"

namespace {

qv::ModuleState<ParkingSettings>& parkingSettingsSlot() {
  static qv::ModuleState<ParkingSettings> settings;
  return settings;
}

LayerColorPair parkingLayerOf(const char* code) {
  std::string layer;
  setlayer(code, &layer);
  return LayerColorPair(layer, 256);
}

}  // namespace

ParkingSettings* CurrentParkingSettings() {
  return parkingSettingsSlot().current();
}

bool CreateParkingSettings() {
  ParkingSettings* made = &parkingSettingsSlot().remake();
  made->stallLayer = parkingLayerOf("C23");
  made->textLayer = parkingLayerOf("C17");
  made->markLayer = parkingLayerOf("C20");
  return true;
}

void DestroyParkingSettings() {
  parkingSettingsSlot().reset();
}

int ParkingAngleDegrees(int angleIndex) {
  static const int kDegrees[] = {45, 60, 90, 120, 135};
  return angleIndex >= 0 && angleIndex < 5 ? kDegrees[angleIndex] : 90;
}
