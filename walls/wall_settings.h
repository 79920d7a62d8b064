// The wall command's settings: wall type and thicknesses, finishes, position, drawing method,
// break options and the layers of the three kinds of wall line.
#pragma once

#include <string>
#include <vector>

#include "runtime/layer_color_pair.h"
#include "runtime/module_state.h"

namespace qv::walls {

struct WallSettings {
  virtual ~WallSettings() = default;

  std::vector<std::string> upperFinishList{"+0", "+25"};  // texts of combo 648
  std::vector<std::string> lowerFinishList{"+0", "+25"};  // texts of combo 621
  std::vector<std::string> offsetList;                    // texts of combo 623
  int wallTypeIndex = 0;                                  // row of Qv9Wall.Dat
  int upperFinish = 0;                                    // mm, 0 none
  int b = 0, c = 0, d = 0;  // the three thickness columns of the wall type
  int lowerFinish = 0;
  int positionKind = 0;
  int userOffset = -1;    // -1: none given yet
  int drawingMethod = 0;  // 0 points, 1 centre lines, 2 two points, 3 column walls
  int autoBreak = 0;
  int messageConfirm = 0;
  LayerColorPair finishLayer;     // code C12
  LayerColorPair wallLayer;       // code C04
  LayerColorPair spaceWallLayer;  // code C05
};

// The module's settings, made by the command's first run with their defaults (the layers
// looked up in the layer assignment table) and dropped at unload.
extern ModuleState<WallSettings> wallSettings;

}  // namespace qv::walls
