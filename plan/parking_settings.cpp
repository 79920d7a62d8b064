#include "plan/parking_settings.h"

#include <memory>
#include <new>

#include "runtime/layer_setup.h"
#include "rxMessageBoxes.h"

namespace {

std::unique_ptr<ParkingSettings>& parkingSettingsSlot() {
  static std::unique_ptr<ParkingSettings> settings;
  return settings;
}

LayerColorPair parkingLayerOf(const char* code) {
  std::string layer;
  setlayer(code, &layer);
  return LayerColorPair(layer, 256);
}

}  // namespace

ParkingSettings* CurrentParkingSettings() {
  return parkingSettingsSlot().get();
}

bool CreateParkingSettings() {
  auto* made = new (std::nothrow) ParkingSettings;
  if (!made) {
    rxAlertWarning("메모리가 부족합니다.");
    return false;
  }
  made->stallLayer = parkingLayerOf("C23");
  made->textLayer = parkingLayerOf("C17");
  made->markLayer = parkingLayerOf("C20");
  parkingSettingsSlot().reset(made);
  return true;
}

void DestroyParkingSettings() {
  parkingSettingsSlot().reset();
}

int ParkingAngleDegrees(int angleIndex) {
  static const int kDegrees[] = {45, 60, 90, 120, 135};
  return angleIndex >= 0 && angleIndex < 5 ? kDegrees[angleIndex] : 90;
}
