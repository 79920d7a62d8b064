// What the parking command keeps: its settings (ParkingSettings), made by the first run with
// their defaults and kept until the module unloads, shared by every open drawing.
#pragma once

#include "runtime/layer_color_pair.h"
#include "runtime/module_state.h"
#include "runtime/text_style_size.h"

namespace qv::plan {

struct ParkingSettings {
  int sizeIndex = 0;  // row of the stall size table
  int kind = 0;       // 0 single open, 1 double open, 2 single boxed, 3 double boxed, 4 parallel
  int drawType = 0;   // 0 A type (stall lines), 1 B type (bars and wheel stops)
  int stallWidth = 2300;  // for kind 4 the row's length
  int stallLength = 5000;
  int stopLength = 1700;  // wheel stop across the stall
  int stopDepth = 100;
  int stopOffset = 750;  // from the rear line to the wheel stop's far edge
  int barWidth = 100;    // constant width of the B type bars
  int angleIndex = 2;    // 45, 60, 90, 120, 135 degrees
  int side = 0;          // 0 top/left, 1 bottom/right
  int alignment = 0;     // 0 top/left, 1 centre, 2 bottom/right
  int startNumber = 1;   // number of the next stall
  int numberStep = 1;
  int markDiameter = 6;  // before LTSCALE
  int diagonal = 0;
  int numbering = 1;
  int numberStyle = 1;  // 0 number only, 1 circle and number
  TextStyleSize numberText{"HGTXT", 3};
  LayerColorPair stallLayer, textLayer, markLayer;
  int nextNumber = 1;  // after the last numbered stall; startNumber takes it after every row
};

// The module's settings: their defaults with the layers of the codes C23, C17 and C20 set up from
// the layer assignment table, made by the first run.
extern ModuleState<ParkingSettings> parkingSettings;

// Stall angle of an angle index, in degrees (90 for an index out of range).
int parkingAngleDegrees(int angleIndex);
// Kinds 0, 2 and 4 lie on one side of the picked line; kinds 2, 3 and 4 are closed outlines.
inline bool IsSingleRowKind(const ParkingSettings& s) {
  return s.kind == 0 || s.kind == 2 || s.kind == 4;
}
inline bool IsBoxedKind(const ParkingSettings& s) {
  return s.kind == 2 || s.kind == 3 || s.kind == 4;
}

}  // namespace qv::plan
