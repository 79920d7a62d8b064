// The clean-up type dialog and the opening options dialog of the wall dialog libraries.
#include "modify/dialogs/wall_library_dialogs.h"

#include "modify/dialogs/wall_ini.h"

namespace qv::modify {

using host::ui::Notify;

namespace {

constexpr const char* kCleanupSection = "MURTRIM";
constexpr const char* kOpeningSection = "_WALL OPEN TRIM_";

}  // namespace

WallCleanupDialog::WallCleanupDialog(Mode mode, std::string title)
    : Dialog(kIdd, "벽체 정리"), mode_(mode) {
  setTitle(std::move(title));
  for (int id = kType0; id <= kType3; ++id)
    addRadio(id, "", id == kType0);
  addPicture(kHiddenPicture, 142);
  addPicture(kEndPicture, 143);
  addButton(host::ui::IDOK, "확인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소");
  // The fourth type has no button of its own.
  show(kType3, false);
  enable(kType3, false);
  show(kHiddenPicture, false);
  enable(kHiddenPicture, false);
  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
}

void WallCleanupDialog::OnInit() {
  static const char* const kTips[] = {"교차로 정리", "T자형 정리", "L자형 정리", "끝 정리"};
  // The end cap pictures carry no tooltip; their numbers name them at the terminal.
  static const char* const kEndCapNames[] = {"마구리 유형1", "마구리 유형2", "마구리 유형3",
                                             "마구리 유형4"};
  const int firstBitmap = mode_ == kEndCap ? 138 : 130;
  for (int i = 0; i < 4; ++i) {
    buttons_[i].AttachWithBitmap(kType0 + i, *this, firstBitmap + i, false);
    if (mode_ == kWallModify)
      buttons_[i].SetToolTip(kTips[i]);
    else
      setItemText(kType0 + i, kEndCapNames[i]);
  }
  wallini::ReadInt(kCleanupSection, "MODTYPE", modType_);
  wallini::ReadInt(kCleanupSection, "ENDTYPE", endType_);
  selected_ = mode_ == kEndCap ? endType_ : modType_;
  if (mode_ == kWallModify) show(kEndPicture, false);
  if (selected_ >= 0 && selected_ <= 3) checkRadio(kType0, kType3, kType0 + selected_);
}

bool WallCleanupDialog::OnOK() {
  const int checked = checkedRadio(kType0, kType3);
  if (checked) selected_ = checked - kType0;
  (mode_ == kEndCap ? endType_ : modType_) = selected_;
  wallini::WriteInt(kCleanupSection, "MODTYPE", modType_);
  wallini::WriteInt(kCleanupSection, "ENDTYPE", endType_);
  return true;
}

WallOpeningOptionsDialog::WallOpeningOptionsDialog() : Dialog(kIdd, "개구부 만들기") {
  addStatic(-1, "개구부 크기");
  addEdit(kWidth);
  addCheck(kFromWallEnd, "벽 끝에서의 거리");
  addEdit(kWallDistance);
  addCheck(kSill, "문턱 그리기");
  addPicture(kSillPicture, 145);
  addPicture(kNoSillPicture, 144);
  addButton(host::ui::IDOK, "확인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소");
  bindDouble(kWidth, width);
  bindDouble(kWallDistance, wallDistance);
  bindCheck(kSill, sillCheck_);
  bindCheck(kFromWallEnd, fromWallEndCheck_);
  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  on(kSill, Notify::Clicked, [this] { Refresh(); });
  on(kFromWallEnd, Notify::Clicked, [this] { Refresh(); });
}

void WallOpeningOptionsDialog::OnInit() {
  wallini::ReadInt(kOpeningSection, "bTHRESHOLD", sill);
  wallini::ReadInt(kOpeningSection, "bWALL", fromWallEnd);
  wallini::readReal(kOpeningSection, "WALLDIST", wallDistance);
  wallini::readReal(kOpeningSection, "WIDTH", width);
  sillCheck_ = sill != 0;
  fromWallEndCheck_ = fromWallEnd != 0;
  updateData(false);
  Refresh();
}

void WallOpeningOptionsDialog::Refresh() {
  enable(kWallDistance, isChecked(kFromWallEnd));
  const bool sillOn = isChecked(kSill);
  show(kSillPicture, sillOn);
  show(kNoSillPicture, !sillOn);
}

bool WallOpeningOptionsDialog::OnOK() {
  sill = sillCheck_ ? 1 : 0;
  fromWallEnd = fromWallEndCheck_ ? 1 : 0;
  wallini::WriteInt(kOpeningSection, "bTHRESHOLD", sill);
  wallini::WriteInt(kOpeningSection, "bWALL", fromWallEnd);
  wallini::writeReal(kOpeningSection, "WALLDIST", wallDistance);
  wallini::writeReal(kOpeningSection, "WIDTH", width);
  return true;
}

}  // namespace qv::modify
