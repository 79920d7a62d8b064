// The set-up dialog 128: the dialog's copies of the text gap, line increment, offset, text
// height and decimals are taken over on OK, with the style picked and DIMSCALE set at once;
// the dimension variables follow at the next dimension command.
#include "dimensions/dimension_dialogs.h"
#include "runtime/host_calls.h"
#include "runtime/module_settings_ini.h"
#include "runtime/text_style_helpers.h"

namespace qv::dim {

namespace {

using host::ui::ButtonStyle;

constexpr int kLettersBitmap = 148;

}  // namespace

CDimSetupDlg::CDimSetupDlg(DimSetupSettings& settings)
    : Dialog(kIdd, "치수 그리기 환경 설정"), settings_(settings) {
  addPicture(kPicture, kLettersBitmap);
  addStatic(-1, "(A)");
  addCombo(kStyle, host::ui::ComboStyle::DropDownList, true);
  addEdit(kRomansSize, "Romans 크기");
  addEdit(kGap, "간격:   (B)");
  addEdit(kDli, "(C)");
  addEdit(kExo, "(D)");
  addCheck(kMiter, "미터 단위로 치수 표시");
  addCheck(kUp, "치수 문자 생성 방향 고정");
  addCheck(kExplode, "Explode된 치수 그리기");
  addCheck(kDpCheck, "소수점 자리수");
  addEdit(kDecimal);
  addStatic(-1, "DOT");
  addEdit(kDotLength, "내민길이(E,E')");
  addEdit(kDotRadius, "반지름(F) ");
  addEdit(kDimScale, "DimScale ");
  addStatic(-1, "TICK");
  addEdit(kTickLength, "너비(G)");
  addEdit(kTickHeight, "높이(H)");
  addStatic(-1, "ARROW");
  addEdit(kArrowWidth, "너비(I)");
  addEdit(kArrowHeight, "높이(J)");
  addButton(host::ui::IDOK, "확인", ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소");

  bindDouble(kRomansSize, values_.RomansSize);
  bindDouble(kGap, values_.Gap);
  bindDouble(kDli, values_.Dli);
  bindDouble(kExo, values_.Exo);
  bindCheck(kMiter, miter_);
  bindCheck(kUp, up_);
  bindCheck(kExplode, explode_);
  bindCheck(kDpCheck, dpCheck_);
  bindInt(kDecimal, values_.Decimal);
  bindDouble(kDotLength, values_.DotLength);
  bindDouble(kDotRadius, values_.DotRadius);
  bindDouble(kDimScale, values_.DimScale);
  bindDouble(kTickLength, values_.TickLength);
  bindDouble(kTickHeight, values_.TickHeight);
  bindDouble(kArrowWidth, values_.ArrowWidth);
  bindDouble(kArrowHeight, values_.ArrowHeight);
  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });

  // The values are in place before the bound controls are shown.
  kDimSetupIni.load(settings_, ModuleSettingsIni());
  settings_.DimScale = sysReal("DIMSCALE");
  values_ = settings_;
  miter_ = values_.MiterCheck != 0;
  up_ = values_.UpCheck != 0;
  explode_ = values_.ExplodeCheck != 0;
  dpCheck_ = values_.DpCheck != 0;
}

void CDimSetupDlg::OnInit() {
  auto* styles = get<host::ui::ComboBox>(kStyle);
  AddTextStyleNames(*styles);
  const int at = styles->findStringExact(-1, values_.Style);
  styles->setCurSel(at >= 0 ? at : (styles->count() > 0 ? 0 : -1));
}

bool CDimSetupDlg::OnOK() {
  values_.MiterCheck = miter_;
  values_.UpCheck = up_;
  values_.ExplodeCheck = explode_;
  values_.DpCheck = dpCheck_;
  values_.DimGap = values_.Gap;
  values_.DimDli = values_.Dli;
  values_.DimExo = values_.Exo;
  values_.DimTxt = values_.RomansSize;
  values_.DimDec = values_.Decimal;
  const auto* styles = get<host::ui::ComboBox>(kStyle);
  values_.StyleIndex = styles->curSel();
  if (values_.StyleIndex >= 0) values_.Style = styles->itemText(values_.StyleIndex);
  settings_ = values_;
  setSysReal("DIMSCALE", settings_.DimScale);
  kDimSetupIni.save(settings_, ModuleSettingsIni());
  return true;
}

bool showDimSetupDialog(DimSetupSettings& s) {
  CDimSetupDlg dialog(s);
  return dialog.doModal() == host::ui::IDOK;
}

}  // namespace qv::dim
