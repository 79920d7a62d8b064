// The module's one settings object.
#include "walls/wall_settings.h"

#include "runtime/layer_variants.h"
#include "runtime/module_state.h"

namespace qv::walls {

namespace {

qv::ModuleState<WallSettings>& settings() {
  static qv::ModuleState<WallSettings> s;
  return s;
}

}  // namespace

WallSettings* CurrentWallSettings() {
  return settings().current();
}

WallSettings* CreateWallSettings() {
  WallSettings& s = settings().remake();
  s.finishLayer = LayerColorPair(LookupLahLayer("C12"), 256);
  s.wallLayer = LayerColorPair(LookupLahLayer("C04"), 256);
  s.spaceWallLayer = LayerColorPair(LookupLahLayer("C05"), 256);
  return &s;
}

}  // namespace qv::walls
