// The dimension module's frame: the dispatcher that runs a drawing or editing mode between the
// common prologue (guard, dimension layer, settings made the drawing's) and epilogue (layer,
// snaps and echo back), the launcher's choice of mode, and the colour names of its dialogs.
#pragma once

#include <string>

#include "dimensions/dimension_settings.h"

namespace qv::dim {

// The dispatcher's modes.
enum Mode : int {
  kPointDraw = 0,  // point chain with the H/V/A prompt
  kPointDrawA,
  kPointDrawH,
  kPointDrawV,
  kWindowDraw,
  kSubDraw,
  kLineDraw,
  kEntityDraw,
  kRadiusDraw,
  kAngularDraw,
  kBlockChange,
  kDivide,
  kUnion,
  kTextChange,
  kTextMove,
  kReset,
  kHome,
};

// Guard, prologue, the mode's routine, epilogue. A mode without a routine runs the prologue and
// the epilogue only.
void RunDimensionMode(int mode);

// The settings made the drawing's: the set-up values and colours applied, the end blocks made
// or refreshed, DIMUNIT from the comma flag, DIMBLK1 and DIMBLK2 from the block choices.
void ApplyDimensionSettings(DimSettings& s);

// The mode the launcher's group and method choose; -1 for none.
int launcherMode(const MensorSettings& s);

// 0 "BYBLOCK" with `byBlockName`, else "BLACK"; 1 to 7 the Korean names; 256 "BYLAYER"; other
// numbers their decimal text.
std::string GetDimColorName(int color, bool byBlockName);

// At load: the settings made from the drawing current then.
void atModuleLoad();

}  // namespace qv::dim

// The commands, exported under their local names.
extern "C" {
void Mensor();
void DimSetup();
void DimColor();
void DimPointDraw();
void DimPointDrawA();
void DimPointDrawH();
void DimPointDrawV();
void DimWindowDraw();
void DimSubDraw();
void DimLineDraw();
void DimEntityDraw();
void DimRadiusDraw();
void DimAngularDraw();
void DimBlockChange();
void DimDivide();
void DimUnion();
void DimTextChange();
void DimTextMove();
void DimReset();
void DimHome();
void DrawCenterLine();
void BubbleDraw();
void InsideMeasureDim();
void ModuleDraw();
}
