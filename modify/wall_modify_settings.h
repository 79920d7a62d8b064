// The settings of the four wall trims (kept from first use to unload) and the working values a
// trim copies from them at its start, with the layer names the trims work on.
#pragma once

#include <string>

#include "runtime/module_state.h"

namespace qv::modify {

struct WallModifySettings {
  int method = 1;  // 1 cross, 2 tee, 3 corner, 4 cap
  int capThickness = 100;
  int differentWalls = 0;
  int capTrimType = 1;  // 1 to 4: how an inner pair is closed at a corner
};

extern ModuleState<WallModifySettings> wallModifySettings;

// What a trim works with: the settings copied at its start, the layer names of codes C12, C02
// and C05 (filled on first use), the wall left whole and the finish thickness of the last cap.
struct WallModifyWork {
  int method = 1;
  double capThickness = 100;
  int differentWalls = 0;
  int capTrimType = 1;
  std::string finishLayer, faceLayer, innerLayer;
  int keptWall = 0;  // 0 both walls cut, 1 the first stays whole, 2 the second
  double finishThickness = 25.0;
};

// The layer names and the finish thickness are kept until unload.
extern ModuleState<WallModifyWork> wallWork;

// The start of every trim loop: settings made when missing and copied, CMDECHO, OSMODE,
// BLIPMODE and (unless the corner trim) ORTHOMODE set to 0, the empty layer names filled by
// setlayer.
void startTrimLoop(bool clearOrtho);

}  // namespace qv::modify
