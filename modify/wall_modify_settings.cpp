// The trims' settings and working values.
#include "modify/wall_modify_settings.h"

#include "runtime/command_environment.h"
#include "runtime/layer_setup.h"
#include "runtime/module_state.h"
#include "rxMessageBoxes.h"

namespace qv::modify {

namespace {

qv::ModuleState<WallModifySettings>& settingsSlot() {
  static qv::ModuleState<WallModifySettings> settings;
  return settings;
}

}  // namespace

WallModifySettings* CurrentWallModifySettings() {
  return settingsSlot().current();
}

WallModifySettings* CreateWallModifySettings() {
  return &settingsSlot().remake();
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

}  // namespace qv::modify
