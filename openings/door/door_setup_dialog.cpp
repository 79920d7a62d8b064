// The door set-up dialog (166): frame material and type, threshold, end cap, finish thickness
// and the gap between the wall's end face and the frame.
#include <cstdio>

#include "openings/door/door_dialogs.h"
#include "openings/door/door_settings.h"

using host::ui::Notify;

namespace {

// The four lists of frames and end caps are read by the stored setting, so entry i belongs to
// value i: end cap 1 shows bitmap 209.
const int kWoodFrames[] = {195, 196, 197, 198};
const int kSteelFrames[] = {199, 200, 201, 202};
// These three rows are indexed by ThresholdMode, so reordering one alone would pair a button with
// the wrong picture or tip.
const int kThresholdIds[] = {1079, 1097, 1098};
const int kThresholdBitmaps[] = {203, 205, 204};
const char* const kThresholdTips[] = {"그려짐", "안그려짐", "양쪽에만"};
const int kEndCapBitmaps[] = {207, 209, 208, 206};

}  // namespace

CDoorSetupDlg::CDoorSetupDlg(DoorSettings& settings)
    : Dialog(kIdd, "문그리기 환경설정"), s_(settings) {
  // The radios and the gap field work on these copies. OnOK writes them back, so a cancelled
  // dialog leaves the frame type, threshold, end cap and gap as they were.
  material_ = s_.FrameMaterial;
  frameType_ = s_.FrameType;
  threshold_ = s_.ThresholdMode;
  endCap_ = s_.EndCapType;
  gap_ = s_.Gap;
  addStatic(-1, "문틀");
  addRadio(kWood, "목재", true);
  addRadio(kSteel, "철재");
  for (int i = 0; i < 4; ++i)
    addRadio(kFrame1 + i, "Frame" + std::to_string(i + 1), i == 0);
  addStatic(-1, "문턱");
  for (int i = 0; i < 3; ++i)
    addRadio(kThresholdIds[i], kThresholdTips[i], i == 0);
  addStatic(-1, "마구리");
  for (int i = 0; i < 4; ++i)
    addRadio(kEndCap1 + i, "마구리 유형" + std::to_string(i + 1), i == 0);
  addStatic(-1, "마감선 두께: ");
  addEdit(kFinish);
  addStatic(-1, "벽마구리면에서 문틀 GAP SPACE");
  addEdit(kGap);
  addButton(host::ui::IDOK, "확  인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취  소");
  bindRadio(kWood, material_);
  bindRadio(kFrame1, frameType_);
  bindRadio(kThresholdIds[0], threshold_);
  bindRadio(kEndCap1, endCap_);
  bindInt(kGap, gap_, 0, 30);

  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  // The finish thickness goes to the settings at each change of the text; OnOK does not write it
  // again.
  on(kFinish, Notify::Changed, [this] { s_.FinishThickness = LeadingInt(itemText(kFinish)); });
  for (int id : {kWood, kSteel})
    on(id, Notify::Clicked, [this] {
      // material_ is set before the pictures load, since LoadFramePictures chooses its row by it.
      s_.FrameMaterial = isChecked(kSteel) ? 1 : 0;
      material_ = s_.FrameMaterial;
      LoadFramePictures();
    });
}

void CDoorSetupDlg::OnInit() {
  LoadFramePictures();
  for (int i = 0; i < 3; ++i) {
    thresholds_[i].AttachWithBitmap(kThresholdIds[i], *this, kThresholdBitmaps[i], true);
    thresholds_[i].SetToolTip(kThresholdTips[i]);
  }
  for (int i = 0; i < 4; ++i) {
    endCaps_[i].AttachWithBitmap(kEndCap1 + i, *this, kEndCapBitmaps[i], true);
    endCaps_[i].SetToolTip("마구리 유형" + std::to_string(i + 1));
  }
  char text[16];
  std::snprintf(text, sizeof text, "%d", s_.FinishThickness);
  setItemText(kFinish, text);
}

void CDoorSetupDlg::LoadFramePictures() {
  // Both rows serve the same four buttons, so a change of material swaps the pictures and keeps
  // the frame type: type 2 goes from bitmap 197 to 201.
  const int* bitmaps = material_ == 0 ? kWoodFrames : kSteelFrames;
  for (int i = 0; i < 4; ++i) {
    frames_[i].AttachWithBitmap(kFrame1 + i, *this, bitmaps[i], true);
    frames_[i].SetToolTip("문틀 유형" + std::to_string(i + 1));
  }
}

bool CDoorSetupDlg::OnOK() {
  // A negative index is stored as 0, the first choice of its group.
  s_.FrameMaterial = material_ < 0 ? 0 : material_;
  s_.FrameType = frameType_ < 0 ? 0 : frameType_;
  s_.ThresholdMode = threshold_ < 0 ? 0 : threshold_;
  s_.EndCapType = endCap_ < 0 ? 0 : endCap_;
  s_.Gap = gap_;
  return true;
}
