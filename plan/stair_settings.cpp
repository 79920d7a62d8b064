#include "plan/stair_settings.h"

#include <memory>
#include <new>
#include <string>

#include "runtime/layer_setup.h"
#include "rxMessageBoxes.h"

namespace {

std::unique_ptr<StairSettings>& stairSettingsSlot() {
  static std::unique_ptr<StairSettings> settings;
  return settings;
}

LayerColorPair stairLayerOf(const char* code) {
  std::string name;
  setlayer(code, &name);
  return LayerColorPair(name, 256);
}

}  // namespace

StairSettings* CurrentStairSettings() {
  return stairSettingsSlot().get();
}

bool CreateStairSettings() {
  auto* made = new (std::nothrow) StairSettings;
  if (!made) {
    rxAlertWarning("메모리가 부족합니다.");
    return false;
  }
  made->stairLayer = stairLayerOf("C15");
  made->symbolLayer = stairLayerOf("C20");
  made->textLayer = stairLayerOf("C17");
  stairSettingsSlot().reset(made);
  return true;
}

void DestroyStairSettings() {
  stairSettingsSlot().reset();
}

int StairPictureBitmap(int view, int type) {
  const int first = view == 2 ? 194 : view == 3 ? 177 : view == 4 ? 190 : 171;
  const int types = StairViewIsPlan(view) ? 6 : 4;
  return first + (type >= 1 && type <= types ? type - 1 : 0);
}
