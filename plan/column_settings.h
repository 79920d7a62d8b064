// What the column command keeps: its settings (ColumnSettings), made by the first run with
// their defaults and kept until the module unloads, shared by every open drawing.
#pragma once

#include "runtime/layer_color_pair.h"
#include "runtime/module_state.h"

namespace qv::plan {

struct ColumnSettings {
  virtual ~ColumnSettings() = default;

  int columnType = 0;   // 0 rectangular, 1 with steel, 2 round, 3 round with steel, 4 steel only
  int sizeA = 600;      // width (diameter of a round column)
  int sizeB = 600;      // depth
  int positionX = 300;  // from the base point to the right side
  int positionY = 300;  // from the base point to the top side
  int steelRow = 0;     // row of the steel section file; -1 none
  int steelH = 0, steelB = 0, steelT1 = 0, steelT2 = 0;
  int finishOn = 1;
  int finishThickness = 25;
  int hatchOn = 1;
  int hatchSpacing = 15;
  int columnRotationOn = 1;
  int columnAngle = 0;  // degrees
  int steelRotationOn = 1;
  int steelAngle = 0;  // degrees, added to the column angle
  int wallCut = 1;
  int method = 0;  // 0 by input point, 1 at crossings of centre lines
  LayerColorPair columnLayer, finishLayer, steelLayer, hatchLayer;
};

// The module's settings: their defaults with the layers looked up by their codes (C02, C12, C05,
// C13), made by the first run.
extern ModuleState<ColumnSettings> columnSettings;

// Whether a column type carries a steel section, is round.
inline bool columnHasSteel(int type) {
  return type == 1 || type == 3 || type == 4;
}
inline bool columnIsRound(int type) {
  return type == 2 || type == 3;
}

}  // namespace qv::plan
