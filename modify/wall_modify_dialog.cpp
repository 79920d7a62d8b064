// Dialog 136: method buttons, cap thickness, the different-walls check and the trim types.
#include "modify/wall_modify_dialog.h"

#include <cstdlib>

#include "host/editor/resource_store.h"
#include "modify/wall_modify_settings.h"
#include "runtime/module_frame.h"

namespace qv::modify {

using host::ui::Notify;

namespace {

constexpr std::uint32_t kBlack = 0x000000;

}  // namespace

bool showWallModifyDialog(WallModifySettings& settings) {
  host::editor::ResourceModuleScope resources(qv::moduleName());
  WallModifyDialog dialog(settings);
  return dialog.DoModal() == host::ui::IDOK;
}

WallModifyDialog::WallModifyDialog(WallModifySettings& settings)
    : Dialog(kIdd, "벽체 수정하기"), s_(settings) {
  addStatic(-1, "방법");
  for (int id = kCross; id <= kCap; ++id)
    addRadio(id, "", id == kCross).setSize(kPictureWidth, kPictureHeight);
  addStatic(-1, "설정");
  addStatic(-1, "마구리 두께:");
  addEdit(kCapThickness);
  addCheck(kDifferentWalls, "서로 다른 벽체");
  addStatic(-1, "마구리 정리");
  for (int id = kTrimType1; id <= kTrimType4; ++id)
    addRadio(id, "", id == kTrimType1).setSize(kPictureWidth, kPictureHeight);
  addButton(host::ui::IDOK, "확 인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취 소");

  // A stored method or trim type out of range checks no radio and stays as it is.
  choices_.method = s_.method >= 1 && s_.method <= 4 ? s_.method - 1 : -1;
  choices_.trimType = s_.capTrimType >= 1 && s_.capTrimType <= 4 ? s_.capTrimType - 1 : -1;
  choices_.differentWalls = s_.differentWalls;
  bindRadio(kCross, choices_.method);
  bindRadio(kTrimType1, choices_.trimType);
  bindCheck(kDifferentWalls, choices_.differentWalls);
  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  for (int id = kCross; id <= kCap; ++id)
    on(id, Notify::Clicked, [this] { applyMethodRule(); });
  // Stored at once: a thickness typed before Cancel stays.
  on(kCapThickness, Notify::Changed,
     [this] { s_.capThickness = std::atoi(itemText(kCapThickness).c_str()); });
}

void WallModifyDialog::OnInit() {
  for (int i = 0; i < 4; ++i)
    buttons_[i].AttachWithBitmap(kCross + i, *this, 137 + i, true);
  setItemInt(kCapThickness, s_.capThickness);
  static const char* const kTips[] = {"마구리 유형1", "마구리 유형2", "마구리 유형3",
                                      "마구리 유형4"};
  for (int i = 0; i < 4; ++i) {
    CBButton& b = buttons_[4 + i];
    b.SetBackColor(kBlack);
    b.AttachWithBitmap(kTrimType1 + i, *this, 132 + i, true);
    b.SetToolTip(kTips[i]);
  }
  applyMethodRule();
}

void WallModifyDialog::applyMethodRule() {
  const bool corner = checkedRadio(kCross, kCap) == kCross + 2;
  for (int id : {int(kTrimType1), kTrimType1 + 2, int(kTrimType4)})
    enable(id, corner);
  if (!corner) checkRadio(kTrimType1, kTrimType4, kTrimType2);
}

bool WallModifyDialog::OnOK() {
  // Enter in the thickness only ends the edit; the method chosen waits for OK too.
  if (focusId() == kCapThickness) return false;
  if (choices_.method >= 0) s_.method = choices_.method + 1;
  if (choices_.trimType >= 0) s_.capTrimType = choices_.trimType + 1;
  s_.differentWalls = choices_.differentWalls;
  return true;
}

}  // namespace qv::modify
