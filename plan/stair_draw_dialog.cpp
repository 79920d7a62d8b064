// The stair dialog (143): type picture, direction, landing width, tread width and count, the
// thickness of the view, with the type picker, settings and layer dialogs behind its buttons.
#include "plan/picture_button_size.h"
#include "plan/stair_dialogs.h"
#include "plan/stair_settings.h"
#include "runtime/headered_data_file.h"
#include "rxMessageBoxes.h"

namespace qv::plan {

using host::ui::Notify;

CStairDrawDlg::CStairDrawDlg(StairSettings& settings)
    : CStairDialog(kIdd, "계단 그리기"), s_(settings) {
  // Handlers below write into s_ as soon as a control changes, so by the time OnOK runs the count
  // it checks is already stored.
  addButton(kTypePicture, "").setSize(kPictureButtonWidth, kPictureButtonHeight);
  addRadio(kDown, "DN", true);
  addRadio(kUp, "UP");
  addStatic(-1, "계단참 폭");
  addEdit(kLandingWidth);
  addStatic(-1, "디딤판 폭");
  addEdit(kTreadWidth);
  addStatic(-1, "계단 수");
  addEdit(kTreadCount);
  addStatic(-1, "두께");
  addEdit(kThickness);
  addButton(kSettings, "S");
  addButton(kLayers, "L");
  addButton(kUnusedU, "U");
  addButton(kUnusedH, "H");
  // The letters say nothing at the terminal: each says what it opens.
  setItemText(kTypePicture, "계단 유형 설정");
  setToolTip(kSettings, "계단 그리기 환경 설정");
  setToolTip(kLayers, "레이어 및 색상 설정");
  setToolTip(kUnusedU, "사용하지 않음");
  setToolTip(kUnusedH, "사용하지 않음");
  addButton(host::ui::IDOK, "확  인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취  소");

  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  on(kLandingWidth, Notify::Changed,
     [this] { s_.landingWidth = FieldInt(itemText(kLandingWidth)); });
  on(kTreadWidth, Notify::Changed, [this] { s_.treadWidth = FieldInt(itemText(kTreadWidth)); });
  on(kTreadCount, Notify::Changed, [this] { s_.treadCount = FieldInt(itemText(kTreadCount)); });
  // One field serves two settings, and the view current at the moment of the change picks which
  // one is written. A change of view therefore has to be followed by showByView, or the field
  // would still show the other view's number.
  on(kThickness, Notify::Changed, [this] {
    (stairViewIsPlan(s_.view) ? s_.planThickness : s_.profileThickness) =
        FieldInt(itemText(kThickness));
  });
  on(kDown, Notify::Clicked, [this] { s_.direction = 0; });
  on(kUp, Notify::Clicked, [this] { s_.direction = 1; });
  on(kTypePicture, Notify::Clicked, [this] { OnTypePicture(); });
  // The picture is attached and set again after the settings dialog closes, whatever its result.
  on(kSettings, Notify::Clicked, [this] {
    CStairSettingsDlg(s_).DoModal();
    picture_.SubclassItem(kTypePicture, *this);
    picture_.SetBitmap(StairPictureBitmap(s_.view, s_.type), true);
  });
  on(kLayers, Notify::Clicked, [this] { CStairLayerDlg(s_).DoModal(); });
  on(kUnusedH, Notify::Clicked, [] { rxAlertWarning("Help"); });
}

// Direction and thickness are left to showByView, which also runs after the view changes.
void CStairDrawDlg::OnInit() {
  enable(kUnusedU, false);
  enable(kUnusedH, false);
  setItemInt(kLandingWidth, s_.landingWidth);
  setItemInt(kTreadWidth, s_.treadWidth);
  setItemInt(kTreadCount, s_.treadCount);
  picture_.AttachWithBitmap(kTypePicture, *this, StairPictureBitmap(s_.view, s_.type), true);
  showByView();
}

// A direction other than 1 shows as down. In side views the profile thickness is shown but cannot
// be edited here.
void CStairDrawDlg::showByView() {
  checkRadio(kDown, kUp, s_.direction == 1 ? kUp : kDown);
  const bool plan = stairViewIsPlan(s_.view);
  setItemInt(kThickness, plan ? s_.planThickness : s_.profileThickness);
  enable(kLandingWidth, plan);
  enable(kThickness, plan);
}

void CStairDrawDlg::OnTypePicture() {
  CStairTypeDlg types(s_);
  // Leaving the picker without OK keeps the picture, the fields and the non-slip choice as they
  // were.
  if (types.DoModal() != host::ui::IDOK) return;
  picture_.SubclassItem(kTypePicture, *this);
  picture_.SetBitmap(StairPictureBitmap(s_.view, s_.type), true);
  showByView();
  // Each OK in the picker resets non-slip to on for view 1 and off for the others, replacing what
  // the settings dialog stored, even if the view stayed the same.
  s_.nonSlip = s_.view == 1 ? 1 : 0;
}

// A count of 1 passes: the plan flight then has length 0, and the side views divide the run by 1
// instead of by n - 1.
bool CStairDrawDlg::OnOK() {
  // Every step divides by the tread count.
  if (s_.treadCount < 1) {
    rxAlertWarning("계단 수는 1 이상이어야 합니다.");
    return false;
  }
  return true;
}

}  // namespace qv::plan
