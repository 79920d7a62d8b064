// The centre-line set-up dialog 170 (bubble sizes and style, extension, offsets, comma display)
// and layer dialog 171 (the layer and colour of centre lines, bubble texts and symbols).
#include <cstdio>

#include "dimensions/centre_line_dialogs.h"
#include "dimensions/dimension_module.h"
#include "host/ui/host_dialogs.h"
#include "runtime/color_tools.h"
#include "runtime/layer_variants.h"
#include "runtime/system_colors.h"
#include "runtime/text_style_helpers.h"

namespace qv::dim {

namespace {

using host::ui::ButtonStyle;
using host::ui::Notify;

constexpr int kSetupBitmap = 156, kLayerBitmap = 159;
constexpr const char* kLayerCaptions[3] = {"중심선(A) ", "글   자(B)  ", "부   호(C) "};

}  // namespace

void selectBubbleTextStyle(host::ui::ComboBox& combo, const std::string& style) {
  AddTextStyleNames(combo);
  combo.setCurSel(combo.count() > 0 ? 0 : -1);
  const int found = style.empty() ? -1 : combo.findString(-1, style);
  if (found >= 0) {
    combo.setCurSel(found);
    return;
  }
  char text[512];
  std::snprintf(text, sizeof text, "글자 유형(%s)이 없습니다.", style.c_str());
  host::ui::messageBox(text, "", host::ui::MB_OK | host::ui::MB_ICONINFORMATION);
}

CCenterLineSetupDlg::CCenterLineSetupDlg() : Dialog(kIdd, "중심선 그리기 환경 설정") {
  addPicture(kPicture, kSetupBitmap);
  addStatic(-1, "축열번호 그리기 환경");
  addEdit(kSymDia, "지름(A) ");
  addEdit(kSymLen, "길이(B) ");
  addStatic(-1, "글자(C) ");
  addCombo(kStyle, host::ui::ComboStyle::DropDownList, true);
  addEdit(kSymTxtHeight, "글자 크기 ");
  addStatic(-1, "기타 환경");
  addEdit(kCenExt, "중심선 내민길이(D) ");
  addEdit(kAssist, "치수보조선 길이(E) ");
  addEdit(kGab, "이격거리(F) ");
  addCheck(kCommaChk, "치수 콤마 표현 ");
  addButton(host::ui::IDOK, "확인", ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소");

  bindDouble(kSymDia, values.SymDia);
  bindDouble(kSymLen, values.SymLen);
  bindDouble(kSymTxtHeight, values.SymTxtHeight);
  bindDouble(kCenExt, values.CenExt);
  bindDouble(kAssist, values.Assist);
  bindDouble(kGab, values.Gab);
  bindCheck(kCommaChk, comma_);
  onInit([this] { selectBubbleTextStyle(*get<host::ui::ComboBox>(kStyle), values.SymTxtStyle); });
  onOK([this] { return OnOK(); });

  ReadSettings();
  comma_ = values.CommaChk != 0;
}

bool CCenterLineSetupDlg::OnOK() {
  values.CommaChk = comma_;
  const auto* styles = get<host::ui::ComboBox>(kStyle);
  if (styles->curSel() >= 0) values.SymTxtStyle = styles->itemText(styles->curSel());
  kGridSetupIni.save(values, ModuleSettingsIni());
  return true;
}

CCenterLineLayerDlg::CCenterLineLayerDlg() : Dialog(kIdd, "레이어 설정") {
  addPicture(kPicture, kLayerBitmap);
  for (int row = 0; row < 3; ++row) {
    addStatic(-1, kLayerCaptions[row]);
    addCombo(kComboIds[row], host::ui::ComboStyle::DropDownList, false);
    addButton(kButtonIds[row], "", ButtonStyle::Push);
    setToolTip(kButtonIds[row], std::string(kLayerCaptions[row]) + "색상");
    addStatic(kLabelIds[row], "BYLAYER");
    on(kButtonIds[row], Notify::Clicked, [this, row] { OnColor(row); });
    on(kComboIds[row], Notify::SelChanged, [this, row] { OnLayer(row); });
  }
  addButton(host::ui::IDOK, "확인", ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소");
  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });

  ReadSettings();
}

std::string& CCenterLineLayerDlg::Layer(int row) {
  return row == 0 ? values.CenLayer : row == 1 ? values.TxtLayer : values.SymLayer;
}

int& CCenterLineLayerDlg::Color(int row) {
  return row == 0 ? values.CenColor : row == 1 ? values.TxtColor : values.SymColor;
}

void CCenterLineLayerDlg::OnInit() {
  for (int row = 0; row < 3; ++row) {
    const auto r = std::size_t(row);
    buttons_[r].Attach(kButtonIds[row], *this, GetSysColor(COLOR_BTNFACE),
                       GetSysColor(COLOR_WINDOWTEXT), 0, 2);
    combos_[r].SubclassItem(kComboIds[row], *this);
    combos_[r].FillLayers(Layer(row));
    host::ui::ComboBox* combo = combos_[r].Window();
    const int defpoints = combo->findString(-1, "DEFPOINTS");
    if (defpoints >= 0) combo->deleteString(defpoints);
  }
  Refresh();
}

void CCenterLineLayerDlg::takeCombos() {
  for (int row = 0; row < 3; ++row) {
    const host::ui::ComboBox* combo = combos_[std::size_t(row)].Window();
    if (combo->curSel() >= 0)
      Layer(row) = combo->itemText(combo->curSel());
    else if (row == 0)
      Layer(row) = "0";
  }
}

void CCenterLineLayerDlg::Refresh() {
  takeCombos();
  for (int row = 0; row < 3; ++row) {
    int shown = Color(row);
    if (shown == 0 || shown == 256) shown = GetLayerColorIndex(Layer(row));
    // A BYLAYER row whose layer the drawing lacks shows the button's face.
    buttons_[std::size_t(row)].SetColor(
        shown < 0 ? GetSysColor(COLOR_BTNFACE) : AciToColorref(shown), Color(row));
    setItemText(kLabelIds[row], GetDimColorName(Color(row), true));
  }
}

void CCenterLineLayerDlg::OnLayer(int row) {
  Color(row) = 256;
  Refresh();
}

void CCenterLineLayerDlg::OnColor(int row) {
  takeCombos();
  int picked = Color(row);
  if (!host::ui::colorDialog(Color(row), true, picked)) return;
  Color(row) = picked;
  Refresh();
}

bool CCenterLineLayerDlg::OnOK() {
  takeCombos();
  kGridLayerIni.save(values, ModuleSettingsIni());
  return true;
}

}  // namespace qv::dim
