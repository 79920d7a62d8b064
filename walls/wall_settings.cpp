// The module's one settings object.
#include "walls/wall_settings.h"

#include "runtime/layer_variants.h"

namespace qv::walls {

namespace {

// Only the layers need a lookup at run time, so a function builds the object; the other fields
// keep the defaults of their declarations.
WallSettings makeWallSettings() {
  WallSettings s;
  s.finishLayer = LayerColorPair(LookupLahLayer("C12"), 256);
  s.wallLayer = LayerColorPair(LookupLahLayer("C04"), 256);
  s.spaceWallLayer = LayerColorPair(LookupLahLayer("C05"), 256);
  return s;
}

}  // namespace

ModuleState<WallSettings> wallSettings{makeWallSettings};

}  // namespace qv::walls
