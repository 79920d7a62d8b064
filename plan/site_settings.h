// What the site area table command keeps: its settings (SiteSettings), made by the first run
// with their defaults and kept until the module unloads, shared by every open drawing.
#pragma once

#include "runtime/layer_color_pair.h"
#include "runtime/module_state.h"
#include "runtime/pyeong.h"
#include "runtime/text_style_size.h"

namespace qv::plan {

struct SiteSettings {
  virtual ~SiteSettings() = default;

  int boundaryMethod = 0;  // 0 by an inside point, 1 by selected objects
  int tableType = 0;       // 0 one table, 1 two tables side by side
  int areaCorrection = 0;  // scale the boundary to the target area first
  double targetArea = 0;   // in the unit below
  int unit = 0;            // 0 square metres, 1 pyeong
  int precision = 2;       // decimals of the printed and tabled values
  TextStyleSize text{"HGTXT", 3};
  LayerColorPair areaLayer;  // lines, marks and circles
  LayerColorPair textLayer;  // every text
};

// The module's settings: their defaults with the layers named by codes C26 and C17 of the layer
// assignment table, made by the first run.
extern ModuleState<SiteSettings> siteSettings;

// Square millimetres to square metres and to pyeong; the target's conversions between units.
inline constexpr double kSquareMetresPerMm2 = 1e-6;
inline constexpr double kPyeongPerMm2 = 3.02500605e-7;
inline constexpr double kPyeongPerSquareMetre = qv::kSitePyeongPerSquareMetre;
inline constexpr double kSquareMetresPerPyeong = 3.305778512;

}  // namespace qv::plan
