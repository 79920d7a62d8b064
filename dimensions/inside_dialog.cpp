// Dialog 173 "안목치수 설정": the auxiliary lines' lengths A and B, their colour and whether
// they are drawn; Enter in A or B keeps the dialog open, OK on its button writes the section
// "Inside Measurement Dimension".
#include "dimensions/dimension_module.h"
#include "dimensions/dimension_settings.h"
#include "dimensions/inside_measure.h"
#include "host/ui/host_dialogs.h"
#include "runtime/color_tools.h"
#include "runtime/layer_variants.h"
#include "runtime/module_settings_ini.h"
#include "runtime/system_colors.h"

namespace qv::dim {

namespace {

constexpr int kLengthsBitmap = 166;

}  // namespace

CInsideMeasureDlg::CInsideMeasureDlg(InsideMeasureSettings& settings)
    : Dialog(kIdd, "안목치수 설정"), settings_(settings) {
  addPicture(kPicture, kLengthsBitmap);
  addStatic(-1, "보조선 설정");
  addEdit(kA, "A");
  addEdit(kB, "B");
  addButton(kColor, "", host::ui::ButtonStyle::Push);
  addStatic(kColorName, "");
  addCheck(kCheck, "보조선 생성");
  addButton(host::ui::IDOK, "확인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소");
  bindDouble(kA, values_.A, 0, kMostInsideLength);
  bindDouble(kB, values_.B, 0, kMostInsideLength);
  bindCheck(kCheck, check_);
  on(kColor, host::ui::Notify::Clicked, [this] { OnColor(); });
  onInit([this] { OnInitDialog(); });
  onOK([this] { return OnOK(); });

  kInsideIni.load(settings_, ModuleSettingsIni());
  values_ = settings_;
  check_ = values_.Check != 0;
}

void CInsideMeasureDlg::OnInitDialog() {
  color_.Attach(kColor, *this, 0, GetSysColor(COLOR_WINDOWTEXT), 0, 2);
  refreshColor();
}

void CInsideMeasureDlg::refreshColor() {
  int color = values_.Color;
  if (color == 0 || color == 256) {
    color = GetLayerColorIndex(dimensionLayerName());
    if (color < 1 || color > 255) color = 7;
  }
  color_.SetColor(AciToColorref(color), values_.Color);
  setItemText(kColorName, GetDimColorName(values_.Color, true));
}

void CInsideMeasureDlg::OnColor() {
  int picked = values_.Color;
  if (!host::ui::colorDialog(values_.Color, true, picked)) return;
  values_.Color = picked;
  refreshColor();
}

bool CInsideMeasureDlg::OnOK() {
  const int focus = focusId();
  if (!updateData(true)) return false;
  // Enter in a length keeps the dialog open on that length.
  if (focus == kA || focus == kB) {
    setFocus(focus);
    return false;
  }
  if (focus != host::ui::IDOK) return false;
  values_.Check = check_ ? 1 : 0;
  settings_ = values_;
  kInsideIni.save(settings_, ModuleSettingsIni());
  return true;
}

}  // namespace qv::dim
