// The trims' settings and working values.
#include "modify/wall_modify_settings.h"

#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "rxMessageBoxes.h"

namespace qv::modify {

ModuleState<WallModifySettings> wallModifySettings;
ModuleState<WallModifyWork> wallWork;

void startTrimLoop(bool clearOrtho) {
  const WallModifySettings& s = wallModifySettings.get();
  WallModifyWork& w = wallWork.get();
  w.method = s.method;
  w.capThickness = s.capThickness;
  w.differentWalls = s.differentWalls;
  w.capTrimType = s.capTrimType;
  qv::setSysInt("CMDECHO", 0);
  qv::setSysInt("OSMODE", 0);
  if (clearOrtho) qv::setSysInt("ORTHOMODE", 0);
  qv::setSysInt("BLIPMODE", 0);
  const struct {
    const char* code;
    std::string& name;
  } layers[] = {{"C12", w.finishLayer}, {"C02", w.faceLayer}, {"C05", w.innerLayer}};
  for (const auto& l : layers)
    if (l.name.empty()) setlayer(l.code, &l.name);
}

}  // namespace qv::modify
