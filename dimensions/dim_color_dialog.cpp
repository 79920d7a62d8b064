// The colour dialog 149: four colour buttons over working copies of the colours, each named
// below its button; OK takes the copies and writes the section "DIMCOLORSETDLG".
#include "dimensions/dimension_dialogs.h"
#include "dimensions/dimension_module.h"
#include "host/ui/host_dialogs.h"
#include "runtime/color_tools.h"
#include "runtime/module_settings_ini.h"
#include "runtime/system_colors.h"

namespace qv::dim {

namespace {

using host::ui::ButtonStyle;

constexpr int kWhichBitmap = 150;
constexpr const char* kCaptions[4] = {"치수문자(A) ", "치수선(B) ", "치수보조선(C)  ",
                                      "치수블록(D) "};

int& member(DimColorSettings& s, int i) {
  int* members[4] = {&s.Text, &s.Line, &s.Assist, &s.Block};
  return *members[i];
}

}  // namespace

std::uint32_t CDimColorDlg::GetSwatchColor(int color) {
  return AciToColorref(color == 0 || color == 256 ? dimensionLayerColor() : color);
}

CDimColorDlg::CDimColorDlg(DimColorSettings& settings)
    : Dialog(kIdd, "색상 설정"), settings_(settings) {
  addPicture(kPicture, kWhichBitmap);
  for (int i = 0; i < 4; ++i) {
    addStatic(-1, kCaptions[i]);
    addButton(kButton0 + i, "", ButtonStyle::Push);
    setToolTip(kButton0 + i, kCaptions[i]);
    addStatic(kLabel0 + i, "BYLAYER");
    on(kButton0 + i, host::ui::Notify::Clicked, [this, i] { OnButton(i); });
  }
  addButton(host::ui::IDOK, "확인", ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소");
  onInit([this] { OnInit(); });
  onOK([this] {
    for (int i = 0; i < 4; ++i)
      member(settings_, i) = working_[i];
    kDimColorIni.save(settings_, ModuleSettingsIni());
    return true;
  });
}

void CDimColorDlg::OnInit() {
  kDimColorIni.load(settings_, ModuleSettingsIni());
  for (int i = 0; i < 4; ++i) {
    working_[i] = member(settings_, i);
    buttons_[i].Attach(kButton0 + i, *this, GetSwatchColor(working_[i]),
                       GetSysColor(COLOR_WINDOWTEXT), 0, 2);
    buttons_[i].SetColorNumber(working_[i]);
  }
  showNames();
}

void CDimColorDlg::OnButton(int i) {
  int picked = working_[i];
  if (!host::ui::colorDialog(working_[i], true, picked)) return;
  working_[i] = picked;
  buttons_[i].SetColor(GetSwatchColor(picked), picked);
  showNames();
}

void CDimColorDlg::showNames() {
  for (int i = 0; i < 4; ++i)
    setItemText(kLabel0 + i, GetDimColorName(working_[i], true));
}

bool showDimColorDialog(DimColorSettings& s) {
  CDimColorDlg dialog(s);
  return dialog.doModal() == host::ui::IDOK;
}

}  // namespace qv::dim
