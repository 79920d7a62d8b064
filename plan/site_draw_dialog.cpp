// The site area table dialog (138): boundary method and table type as pictures, the area
// correction with its target and the target in the other unit, the unit, text style, size and
// precision, and the layer dialog behind its button.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "host/ui/list_controls.h"
#include "plan/site_dialogs.h"
#include "plan/site_settings.h"
#include "runtime/headered_data_file.h"
#include "runtime/text_style_helpers.h"
#include "rxMessageBoxes.h"

namespace qv::plan {

using host::ui::ComboBox;
using host::ui::Notify;

namespace {

// A value that rounds to nothing shows as "0.0000", never with a minus sign.
std::string siteFourDecimals(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", value);
  if (std::string_view(buf).find_first_not_of("-0.") == std::string_view::npos)
    std::snprintf(buf, sizeof buf, "%.4f", 0.0);
  return buf;
}

// The number a text starts with ("123.75" gives 123.75, no number 0).
double siteNumber(const std::string& text) {
  const double value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value) ? value : 0;
}

}  // namespace

double convertedSiteTarget(double target, int unit) {
  const double converted =
      target * (unit == 1 ? kSquareMetresPerPyeong : kPyeongPerSquareMetre) * 1e4;
  return (converted >= 0 ? std::ceil(converted - 0.5) : std::floor(converted + 0.5)) / 1e4;
}

CSiteDrawDlg::CSiteDrawDlg(SiteSettings& settings) : Dialog(kIdd, "구적표 그리기"), s_(settings) {
  addStatic(-1, "선택방법");
  addRadio(kInsidePoint, "Internal Point", true);
  addRadio(kSelectObjects, "Select Object");
  addStatic(-1, "테이블 유형");
  addRadio(kOneTable, "One Column", true);
  addRadio(kTwoTables, "Two Column");
  addStatic(-1, "옵션");
  addCheck(kCorrection, "면적 보정");
  addStatic(-1, "면적:");
  addEdit(kTarget);
  addStatic(kTargetUnit, "");
  addStatic(kConverted, "");
  addStatic(kConvertedUnit, "");
  addStatic(-1, "단위");
  addCheck(kSquareMetres, "M2");
  addCheck(kPyeong, "평");
  addStatic(-1, "문자유형");
  addStatic(-1, "문자유형:");
  addCombo(kTextStyle, host::ui::ComboStyle::DropDownList, true);
  addStatic(-1, "문자높이:");
  addEdit(kTextSize);
  addStatic(-1, "정밀도:");
  addEdit(kPrecision);
  addButton(kLayers, "레이어 및 색상");
  addButton(host::ui::IDOK, "확 인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취 소");

  // A stored method or type other than 1 is shown as the first picture.
  choices_ = {s_.boundaryMethod == 1 ? 1 : 0, s_.tableType == 1 ? 1 : 0, s_.areaCorrection};
  bindRadio(kInsidePoint, choices_.boundaryMethod);
  bindRadio(kOneTable, choices_.tableType);
  bindCheck(kCorrection, choices_.areaCorrection);
  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  on(kCorrection, Notify::Clicked, [this] {
    showTarget(true);
    showUnit();
  });
  on(kSquareMetres, Notify::Clicked, [this] {
    s_.unit = 0;
    showUnit();
    showTarget(false);
  });
  on(kPyeong, Notify::Clicked, [this] {
    s_.unit = 1;
    showUnit();
    showTarget(false);
  });
  // Typed values only: the texts the dialog sets itself (the target emptied while the
  // correction is off) never reach the settings.
  on(kTarget, Notify::Changed, [this] {
    if (!typed(kTarget)) return;
    s_.targetArea = siteNumber(itemText(kTarget));
    showTarget(false);
  });
  on(kTextStyle, Notify::SelChanged,
     [this] { s_.text.SetStyle(get<ComboBox>(kTextStyle)->text()); });
  on(kTextSize, Notify::Changed, [this] {
    if (typed(kTextSize)) s_.text.SetSize(static_cast<short>(FieldInt(itemText(kTextSize))));
  });
  on(kPrecision, Notify::Changed, [this] {
    if (typed(kPrecision)) s_.precision = FieldInt(itemText(kPrecision));
  });
  on(kLayers, Notify::Clicked, [this] { CSiteLayerDlg(s_).DoModal(); });
}

bool CSiteDrawDlg::typed(int edit) {
  return get<host::ui::Edit>(edit)->modified();
}

void CSiteDrawDlg::OnInit() {
  const struct {
    int id, bitmap;
    const char* tip;
  } pictures[] = {{kInsidePoint, 167, "내부점 선택"},
                  {kSelectObjects, 168, "객체 선택"},
                  {kOneTable, 169, "1 Column"},
                  {kTwoTables, 170, "2 Column"}};
  for (int i = 0; i < 4; ++i) {
    pictures_[i].AttachWithBitmap(pictures[i].id, *this, pictures[i].bitmap, true);
    pictures_[i].SetToolTip(pictures[i].tip);
  }
  showTarget(true);
  showUnit();
  auto* combo = get<ComboBox>(kTextStyle);
  AddTextStyleNames(*combo);
  combo->setCurSel(combo->findStringExact(-1, s_.text.GetStyle()));
  setItemInt(kTextSize, s_.text.GetSize());
  setItemInt(kPrecision, s_.precision);
}

void CSiteDrawDlg::showTarget(bool withEdit) {
  const bool on = isChecked(kCorrection);
  if (withEdit) setItemText(kTarget, on ? siteFourDecimals(s_.targetArea) : "");
  setItemText(kConverted, on ? siteFourDecimals(convertedSiteTarget(s_.targetArea, s_.unit)) : "");
  for (int id : {kTarget, kConverted, kSquareMetres, kPyeong})
    enable(id, on);
}

void CSiteDrawDlg::showUnit() {
  const bool pyeong = s_.unit == 1;
  setChecked(kSquareMetres, !pyeong);
  setChecked(kPyeong, pyeong);
  setItemText(kTargetUnit, pyeong ? "PY" : "M2");
  setItemText(kConvertedUnit, pyeong ? "M2" : "PY");
}

bool CSiteDrawDlg::OnOK() {
  // Enter in a typed value only ends the typing.
  const int focus = focusId();
  if (focus == kTarget || focus == kTextSize || focus == kPrecision) return false;
  // The labels and the table are measured in text heights.
  if (s_.text.GetSize() <= 0) {
    rxAlertWarning("문자높이는 0보다 커야 합니다.");
    return false;
  }
  s_.boundaryMethod = choices_.boundaryMethod == 1 ? 1 : 0;
  s_.tableType = choices_.tableType == 1 ? 1 : 0;
  s_.areaCorrection = choices_.areaCorrection;
  return true;
}

}  // namespace qv::plan
