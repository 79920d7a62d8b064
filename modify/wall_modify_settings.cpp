// The trims' settings and working values.
#include "modify/wall_modify_settings.h"

#include <memory>
#include <new>

#include "runtime/command_environment.h"
#include "runtime/layer_setup.h"
#include "rxMessageBoxes.h"

namespace {

std::unique_ptr<WallModifySettings>& settingsSlot() {
  static std::unique_ptr<WallModifySettings> settings;
  return settings;
}

}  // namespace

WallModifySettings* CurrentWallModifySettings() {
  return settingsSlot().get();
}

WallModifySettings* CreateWallModifySettings() {
  settingsSlot().reset(new (std::nothrow) WallModifySettings());
  if (!settingsSlot()) rxAlertError("메모리가 부족합니다.");
  return settingsSlot().get();
}

WallModifySettings* EnsureWallModifySettings() {
  WallModifySettings* s = CurrentWallModifySettings();
  return s ? s : CreateWallModifySettings();
}

void DestroyWallModifySettings() {
  settingsSlot().reset();
}

WallModifyWork& WallWork() {
  static WallModifyWork work;
  return work;
}

void ResetWallWork() {
  WallWork() = WallModifyWork();
}

bool StartTrimLoop(bool clearOrtho) {
  const WallModifySettings* s = EnsureWallModifySettings();
  if (!s) return false;
  WallModifyWork& w = WallWork();
  w.method = s->method;
  w.capThickness = s->capThickness;
  w.differentWalls = s->differentWalls;
  w.capTrimType = s->capTrimType;
  SetSysVarInt("CMDECHO", 0);
  SetSysVarInt("OSMODE", 0);
  if (clearOrtho) SetSysVarInt("ORTHOMODE", 0);
  SetSysVarInt("BLIPMODE", 0);
  const struct {
    const char* code;
    std::string& name;
  } layers[] = {{"C12", w.finishLayer}, {"C02", w.faceLayer}, {"C05", w.innerLayer}};
  for (const auto& l : layers)
    if (l.name.empty()) setlayer(l.code, &l.name);
  return true;
}
