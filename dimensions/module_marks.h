// Module marks: dimensions whose value is a whole multiple of 100 get a mark block beyond their
// line at each end, merged into one centre mark where two neighbours meet; the mark settings
// of dialog 174 "모듈 설정" and the seven mark blocks they shape.
#pragma once

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/ui/dialog.h"
#include "runtime/color_button.h"
#include "runtime/ini_table.h"
#include "runtime/layer_color_combo.h"

namespace qv::dim {

// The section "MODULEDLG" of the settings file.
struct ModuleSettings {
  double Length = 6;    // LENGTH, the stem before scaling
  double Diameter = 6;  // DIAMETER, the circle's
  int Color = 256;      // COLOR of the block entities
  std::string Layer;    // LAYER of the block entities ("0" when empty); the C21 layer at first
  int FixCheck = 0;     // FIXCHECK: 1 takes POS for every dimension, 0 asks once per run
  double Pos = 0;       // POS, the marks' distance beyond the dimension line

  ModuleSettings();
};

// The sizes are above 0, the position any finite number.
inline constexpr auto kModuleIni = iniTable(
    "MODULEDLG",
    [](std::string_view key) {
      return key == "LENGTH" || key == "DIAMETER" ? kIniAboveZero : kIniFinite;
    },
    [](auto& s, auto&& f) {
      f("LENGTH", s.Length);
      f("DIAMETER", s.Diameter);
      f("COLOR", s.Color);
      f("LAYER", s.Layer);
      f("FIXCHECK", s.FixCheck);
      f("POS", s.Pos);
    });

// Dialog 174 "모듈 설정".
class CModuleDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 174,
    kDiameter = 1001,
    kLength = 1002,
    kColor = 1003,
    kLayer = 1004,
    kFixCheck = 1005,
    kPos = 1123,
  };

  explicit CModuleDlg(ModuleSettings& settings);
  const CColorButton& ColorButton() const { return color_; }

 private:
  void OnInitDialog();
  bool OnOK();
  void OnColor();
  void OnLayer();
  // The swatch: the selected layer's colour for BYLAYER and BYBLOCK.
  void paintSwatch();
  std::string selectedLayer() const;

  ModuleSettings& settings_;
  ModuleSettings values_;
  bool fix_ = false;
  CColorButton color_;
  CLayerColorCombo layers_;
};

// True for the seven mark blocks, in any case.
bool IsModuleBlock(const std::string& name);
// Makes each mark block the drawing lacks and reshapes each one it has; RTNORM, or RTERROR at
// the first that fails.
int MakeModuleBlocks(const ModuleSettings& s);
// Marks the modular linear dimensions of `ids`; the position is asked at the first one when
// `askPosition`, else `position` is the distance beyond the line.
void DrawModuleMarks(std::vector<host::db::ObjectId> ids, double diameter, double length,
                     bool askPosition, double position);

// The command: dialog 174, the blocks, the dimensions selected and marked.
void drawModules();

}  // namespace qv::dim
