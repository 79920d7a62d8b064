// The window set-up dialog (206): the end-cap type and finish thickness, the sill, and the gap
// between the wall's end face and the window frame.
#include <cstdio>

#include "openings/opening_helpers.h"
#include "openings/window/window_dialogs.h"
#include "openings/window/window_settings.h"

namespace {

// Indexed by end-cap type minus 1, and not in numeric order: type 2 shows picture 203, type 3
// picture 202.
const int kEndCapPictures[] = {201, 203, 202, 200};
const int kSillPictures[] = {220, 221};
const char* const kSillTips[] = {"그려짐", "안그려짐"};

}  // namespace

// The controls edit the copies endCap_, sill_, gap_ and finish_; the settings are written only in
// OnOK, so Cancel leaves them as they were.
CWindowSetupDlg::CWindowSetupDlg(WindowSettings& settings)
    : Dialog(kIdd, "창문 그리기 환경 설정"), s_(settings) {
  // The settings count from 1 and the radio groups from 0, so both are shifted here and shifted
  // back in OnOK.
  endCap_ = s_.endCapType - 1;
  sill_ = s_.sill - 1;
  gap_ = s_.gap;
  char text[16];
  std::snprintf(text, sizeof text, "%d", s_.finishThickness);
  finish_ = text;
  addStatic(-1, "마구리 정리");
  addStatic(-1, "마감선 두께: ");
  addEdit(kFinish);
  for (int i = 0; i < 4; ++i)
    addRadio(kEndCap1 + i, "마구리 유형" + std::to_string(i + 1), i == 0);
  addStatic(-1, "문턱 그리기");
  addRadio(kSillDrawn, kSillTips[0], true);
  addRadio(kSillNone, kSillTips[1]);
  addStatic(-1, "벽마구리와 창문틀 GAP SPACE:");
  addEdit(kGap);
  addButton(host::ui::IDOK, "확 인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취 소");
  bindRadio(kEndCap1, endCap_);
  bindRadio(kSillDrawn, sill_);
  bindInt(kGap, gap_, 0, 200);
  bindString(kFinish, finish_);

  onInit([this] {
    for (int i = 0; i < 4; ++i) {
      endCaps_[i].AttachWithBitmap(kEndCap1 + i, *this, kEndCapPictures[i], true);
      endCaps_[i].SetToolTip("마구리 유형" + std::to_string(i + 1));
    }
    for (int i = 0; i < 2; ++i) {
      sills_[i].AttachWithBitmap(i == 0 ? kSillDrawn : kSillNone, *this, kSillPictures[i], true);
      sills_[i].SetToolTip(kSillTips[i]);
    }
  });
  onOK([this] { return OnOK(); });
}

bool CWindowSetupDlg::OnOK() {
  s_.finishThickness = LeadingInt(finish_);
  // A negative index stands for no choice in the group and leaves the stored setting alone.
  if (sill_ >= 0) s_.sill = sill_ + 1;
  if (endCap_ >= 0) s_.endCapType = endCap_ + 1;
  s_.gap = gap_;
  return true;
}
