// CAreaConfigDlg: the area settings (layers, text font and size, decimals, rounding, pi) kept in
// the registry under "Config", and the settings dialog 132 that edits them.
#pragma once

#include <string>

#include "runtime/module_state.h"

class CRegistrySettings;

namespace qv::area {

class CAreaConfigDlg {
 public:
  static constexpr int kDialogId = 132;

  // Named after their registry values.
  std::string LayerBoundary, LayerLine, LayerText;
  int ColorBoundary = 3, ColorLine = 1, ColorText = 7;
  std::string UniFont, BigFont;
  double TextHeight = 2.5, TextWidth = 1.0;
  int DigitCalc = 3, DigitArea = 6, DigitSumArea = 2;
  int RoundUpCalc = 1, RoundUpArea = 1, RoundUpSumArea = 1;
  double Pi = 3.141592;

  // Runs the dialog; IDOK (the values saved) or IDCANCEL (the values as before).
  int DoModal();
  // Pi printed with twelve decimals, trailing zeros dropped ("3.14159", "3.").
  std::string GetPiText() const;
};

// The module's registry store, based on "Software\Velnox\QuarVENT\ARX\QvArvex".
CRegistrySettings& areaRegistry();
// The one settings object.
extern ModuleState<CAreaConfigDlg> areaConfig;

// Reads every value of "Config" (defaults for missing ones), then makes the three area layers
// current in turn, creating missing ones; the caller restores the current layer.
void LoadAreaConfig();
void SaveAreaConfig();

// Rounds half up or cuts off at `digits` decimals.
double roundArea(double value, int digits, int roundUp);

}  // namespace qv::area
