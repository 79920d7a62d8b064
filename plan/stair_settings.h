// What the stair command keeps: its settings (StairSettings), made by the first run with their
// defaults and kept until the module unloads, shared by every open drawing.
#pragma once

#include "runtime/layer_color_pair.h"
#include "runtime/module_state.h"
#include "runtime/text_style_size.h"

namespace qv::plan {

struct StairSettings {
  virtual ~StairSettings() = default;
  // Takes every member of `other`, one by one; this record.
  StairSettings& CopyFrom(const StairSettings& other);

  int type = 1;             // 1 to 6 within the view (1 to 4 in views 3 and 4)
  int view = 1;             // 1 detail plan, 2 simple plan, 3 elevation, 4 section
  int direction = 0;        // 0 down, 1 up
  int landingWidth = 1200;  // depth of the landing before the first tread line
  int treadWidth = 300;     // going of one tread
  int treadCount = 10;      // tread lines of one flight
  int landingType = 1;      // landing form (plans), tread form (elevation and section)
  int slabThickness = 150;
  int finishThickness1 = 30;
  int finishThickness2 = 20;
  int handrail = 1;
  int handrailType = 1;       // 1 square, 2 rounded
  int nonSlip = 1;            // on for view 1
  int nonSlipType = 1;        // 1 single mark, 2 double mark
  int planThickness = 100;    // balustrade band between the flights of a return stair
  int profileThickness = 30;  // nosing of the elevation and section
  TextStyleSize text{"HGTXT", 3};
  LayerColorPair stairLayer, symbolLayer, textLayer;
};

// The module's settings: their defaults with the layers of codes C15, C20 and C17 looked up (and
// made when missing), made by the first run.
extern ModuleState<StairSettings> stairSettings;

// The picture of a stair type in a view (171-176, 194-199, 177-180, 190-193).
int StairPictureBitmap(int view, int type);
// Whether a view is a plan (1, 2) or a side view (3, 4).
inline bool stairViewIsPlan(int view) {
  return view == 1 || view == 2;
}

}  // namespace qv::plan
