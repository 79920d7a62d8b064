// Dialog 129: width, method and distance, sill picture and the trim types.
#include "modify/wall_opening_dialog.h"

#include <cstdlib>

#include "host/editor/resource_store.h"
#include "runtime/module_frame.h"

namespace qv::modify {

using host::ui::Notify;

bool showWallOpeningDialog(WallOpeningSettings& settings, bool forLibrary) {
  host::editor::ResourceModuleScope resources(qv::moduleName());
  WallOpeningDialog dialog(settings, forLibrary);
  return dialog.DoModal() == host::ui::IDOK;
}

WallOpeningDialog::WallOpeningDialog(WallOpeningSettings& settings, bool forLibrary)
    : Dialog(kIdd, "개구부 만들기"), s_(settings), forLibrary_(forLibrary) {
  addButton(kPicture, "").setSize(kPictureWidth, kPictureHeight);
  addStatic(-1, "개구부 크기:");
  addEdit(kWidth);
  addRadio(kOnePoint, "한점 지정", true);
  addRadio(kThreePoints, "세점 지정");
  addEdit(kDistance);
  addCheck(kSill, "문턱 그리기");
  addStatic(-1, "마구리 정리");
  for (int i = 0; i < 4; ++i)
    addRadio(kTrimType1 + i, "TrimType" + std::to_string(i + 1), i == 0)
        .setSize(kPictureWidth, kPictureHeight);
  addButton(host::ui::IDOK, "확 인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취 소");

  // The library places its symbol at one point, and the settings keep that at once.
  if (forLibrary_) s_.method = 1;
  // A stored trim type out of range checks no radio and stays as it is.
  choices_.method = s_.method == 2 ? 1 : 0;
  choices_.trimType = s_.trimType >= 1 && s_.trimType <= 4 ? s_.trimType - 1 : -1;
  choices_.sill = s_.sill;
  bindRadio(kOnePoint, choices_.method);
  bindRadio(kTrimType1, choices_.trimType);
  bindCheck(kSill, choices_.sill);
  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  // Stored at once, also when the dialog is cancelled later.
  on(kWidth, Notify::Changed, [this] { s_.width = std::atoi(itemText(kWidth).c_str()); });
  on(kDistance, Notify::Changed, [this] { s_.distance = std::atoi(itemText(kDistance).c_str()); });
  on(kOnePoint, Notify::Clicked, [this] { refreshMethod(); });
  on(kThreePoints, Notify::Clicked, [this] { refreshMethod(); });
  on(kSill, Notify::Clicked, [this] { showSillPicture(); });
}

void WallOpeningDialog::OnInit() {
  picture_.SubclassItem(kPicture, *this);
  if (forLibrary_) enable(kThreePoints, false);
  showSillPicture();
  setItemInt(kWidth, s_.width);
  setItemInt(kDistance, s_.distance);
  enable(kDistance, s_.method == 1);
  static const int kBitmaps[] = {133, 135, 134, 132};
  for (int i = 0; i < 4; ++i) {
    trimTypes_[i].AttachWithBitmap(kTrimType1 + i, *this, kBitmaps[i], true);
    trimTypes_[i].SetToolTip("마구리 유형" + std::to_string(i + 1));
  }
}

void WallOpeningDialog::showSillPicture() {
  picture_.ClearBitmap();
  picture_.SetBitmap(isChecked(kSill) ? 130 : 131, true);
}

// The edits show the settings again; the method waits for OK.
void WallOpeningDialog::refreshMethod() {
  setItemInt(kWidth, s_.width);
  setItemInt(kDistance, s_.distance);
  enable(kDistance, checkedRadio(kOnePoint, kThreePoints) != kThreePoints);
}

bool WallOpeningDialog::OnOK() {
  // Enter in an edit only ends the edit.
  if (focusId() == kWidth || focusId() == kDistance) return false;
  s_.method = choices_.method == 1 ? 2 : 1;
  s_.sill = choices_.sill;
  if (choices_.trimType >= 0) s_.trimType = choices_.trimType + 1;
  return true;
}

}  // namespace qv::modify
