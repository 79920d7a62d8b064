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
    addRadio(id, "", id == kCross);
  addStatic(-1, "설정");
  addStatic(-1, "마구리 두께:");
  addEdit(kCapThickness);
  addCheck(kDifferentWalls, "서로 다른 벽체");
  addStatic(-1, "마구리 정리");
  for (int id = kTrimType1; id <= kTrimType4; ++id)
    addRadio(id, "", id == kTrimType1);
  addButton(host::ui::IDOK, "확 인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취 소");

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
  if (s_.method >= 1 && s_.method <= 4) checkRadio(kCross, kCap, kCross + s_.method - 1);
  if (s_.capTrimType >= 1 && s_.capTrimType <= 4)
    checkRadio(kTrimType1, kTrimType4, kTrimType1 + s_.capTrimType - 1);
  setChecked(kDifferentWalls, s_.differentWalls != 0);
  applyMethodRule();
}

void WallModifyDialog::applyMethodRule() {
  const bool corner = checkedRadio(kCross, kCap) == kCross + 2;
  for (int id : {int(kTrimType1), kTrimType1 + 2, int(kTrimType4)})
    enable(id, corner);
  if (!corner) checkRadio(kTrimType1, kTrimType4, kTrimType2);
}

bool WallModifyDialog::OnOK() {
  const int method = checkedRadio(kCross, kCap);
  if (method) s_.method = method - kCross + 1;
  // Enter in the thickness only ends the edit.
  if (focusId() == kCapThickness) return false;
  const int type = checkedRadio(kTrimType1, kTrimType4);
  if (type) s_.capTrimType = type - kTrimType1 + 1;
  s_.differentWalls = isChecked(kDifferentWalls) ? 1 : 0;
  return true;
}

}  // namespace qv::modify
