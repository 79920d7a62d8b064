// Dialog 174 "모듈 설정": the marks' length and diameter, their colour and layer, and a fixed
// position; OK refuses a length or diameter of 0 and writes the section "MODULEDLG".
#include "dimensions/dimension_settings.h"
#include "dimensions/module_marks.h"
#include "host/ui/host_dialogs.h"
#include "runtime/color_tools.h"
#include "runtime/layer_variants.h"
#include "runtime/module_settings_ini.h"
#include "runtime/system_colors.h"

namespace qv::dim {

ModuleSettings::ModuleSettings() : Layer(dimensionLayerName()) {}

// Edits collect in values_ and fix_, and OnOK copies them to settings_ in one go. settings_ itself
// is filled from the stored section here, so it changes even when the dialog is cancelled.
CModuleDlg::CModuleDlg(ModuleSettings& settings) : Dialog(kIdd, "모듈 설정"), settings_(settings) {
  addEdit(kLength, "길   이(L) ");
  addEdit(kDiameter, "지   름(D) ");
  addStatic(-1, "색      상 ");
  addButton(kColor, "", host::ui::ButtonStyle::Push);
  addStatic(-1, "레  이  어 ");
  addCombo(kLayer, host::ui::ComboStyle::DropDownList);
  addCheck(kFixCheck, "위치(P)");
  addEdit(kPos);
  addButton(host::ui::IDOK, "확인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소");
  bindDouble(kLength, values_.Length);
  bindDouble(kDiameter, values_.Diameter);
  bindCheck(kFixCheck, fix_);
  bindDouble(kPos, values_.Pos);
  on(kColor, host::ui::Notify::Clicked, [this] { OnColor(); });
  on(kLayer, host::ui::Notify::SelChanged, [this] { OnLayer(); });
  onInit([this] { OnInitDialog(); });
  onOK([this] { return OnOK(); });

  // The values are in place before the bound controls are shown.
  kModuleIni.load(settings_, ModuleSettingsIni());
  values_ = settings_;
  // The check box needs a bool while the setting is a number: any nonzero value counts as ticked,
  // and OnOK writes back 1 or 0.
  fix_ = values_.FixCheck != 0;
}

// The swatch and the layer list must both be attached before paintSwatch, which reads the selected
// layer to find a colour.
void CModuleDlg::OnInitDialog() {
  color_.Attach(kColor, *this, 0, GetSysColor(COLOR_WINDOWTEXT), 0, 2);
  layers_.SubclassItem(kLayer, *this);
  layers_.FillLayers(values_.Layer);
  if (host::ui::ComboBox* combo = layers_.Window()) {
    const int defpoints = combo->findStringExact(-1, "DEFPOINTS");
    if (defpoints >= 0) {
      // Asked before the deletion, which shifts the indexes. If DEFPOINTS was the stored layer,
      // the list is left with no selection.
      const bool wasSelected = combo->curSel() == defpoints;
      combo->deleteString(defpoints);
      if (wasSelected) combo->setCurSel(-1);
    }
  }
  paintSwatch();
}

// An empty text means that no layer is selected; callers test for it.
std::string CModuleDlg::selectedLayer() const {
  const host::ui::ComboBox* combo = layers_.Window();
  return combo && combo->curSel() >= 0 ? combo->itemText(combo->curSel()) : std::string();
}

void CModuleDlg::paintSwatch() {
  int color = values_.Color;
  // 0 and 256 stand for by block and by layer and have no colour of their own, so the layer's is
  // shown, or 1 when there is no layer or its index is outside 1 to 255. Only the display changes;
  // values_.Color keeps the 0 or 256.
  if (color == 0 || color == 256) {
    const std::string layer = selectedLayer();
    color = layer.empty() ? 1 : GetLayerColorIndex(layer);
    if (color < 1 || color > 255) color = 1;
  }
  color_.SetColor(AciToColorref(color), values_.Color);
}

void CModuleDlg::OnColor() {
  int picked = values_.Color;
  if (!host::ui::colorDialog(values_.Color, !selectedLayer().empty(), picked)) return;
  values_.Color = picked;
  paintSwatch();
}

// A new layer changes the swatch when the colour is 0 or 256.
void CModuleDlg::OnLayer() {
  paintSwatch();
}

// The layer list is not bound, so its choice is fetched by hand. Returning false before the copy
// leaves settings_ and the stored section untouched.
bool CModuleDlg::OnOK() {
  if (!updateData(true)) return false;
  values_.Layer = selectedLayer();
  values_.FixCheck = fix_ ? 1 : 0;
  if (values_.Diameter == 0 || values_.Length == 0) {
    host::ui::messageBox("두 값중 어느 하나라도 0일수는 없습니다.", "모듈 설정",
                         host::ui::MB_OK | host::ui::MB_ICONWARNING);
    return false;
  }
  settings_ = values_;
  kModuleIni.save(settings_, ModuleSettingsIni());
  return true;
}

}  // namespace qv::dim
