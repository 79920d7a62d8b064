// The clean-up type dialog and the opening options dialog of the wall dialog libraries.
#include "modify/dialogs/wall_library_dialogs.h"

#include "modify/dialogs/wall_ini.h"
#include "runtime/ini_table.h"

namespace qv::modify {

using host::ui::Notify;

namespace {

constexpr const char* kCleanupSection = "MURTRIM";
constexpr const char* kOpeningSection = "_WALL OPEN TRIM_";
// The pictures are 48 x 36: a picture shows at that size, a button holds it with a border.
constexpr int kPictureWidth = 48, kPictureHeight = 36;
constexpr int kButtonWidth = 50, kButtonHeight = 38;

// The opening options as Wall.ini holds them.
constexpr auto kOpeningIni = iniTable(kOpeningSection, [](auto& d, auto&& f) {
  // The one list serves both load and save, so a key changed here changes in both, and values
  // stored under the old name are no longer found.
  f("bTHRESHOLD", d.sill);
  f("bWALL", d.fromWallEnd);
  f("WALLDIST", d.wallDistance);
  f("WIDTH", d.width);
});

}  // namespace

// Both types are kept whichever the dialog chooses.
auto WallCleanupDialog::settingsTable() {
  return iniTable(kCleanupSection, [](auto& d, auto&& f) {
    f("MODTYPE", d.modType_);
    f("ENDTYPE", d.endType_);
  });
}

WallCleanupDialog::WallCleanupDialog(Mode mode, std::string title)
    : Dialog(kIdd, "벽체 정리"), mode_(mode) {
  setTitle(std::move(title));
  // The ids must stay consecutive: the type is worked out as the button's id minus kType0.
  for (int id = kType0; id <= kType3; ++id)
    addRadio(id, "", id == kType0).setSize(kButtonWidth, kButtonHeight);
  addPicture(kHiddenPicture, 142).setSize(kPictureWidth, kPictureHeight);
  addPicture(kEndPicture, 143).setSize(kPictureWidth, kPictureHeight);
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
  // Each mode has four consecutive pictures, 138 to 141 for the end cap and 130 to 133 for the
  // wall modify.
  const int firstBitmap = mode_ == kEndCap ? 138 : 130;
  for (int i = 0; i < 4; ++i) {
    buttons_[i].AttachWithBitmap(kType0 + i, *this, firstBitmap + i, false);
    if (mode_ == kWallModify)
      buttons_[i].SetToolTip(kTips[i]);
    else
      setItemText(kType0 + i, kEndCapNames[i]);
  }
  // Both types are loaded, not just the one shown, because OnOK writes both back; without this the
  // other mode's stored type would be overwritten with 0.
  if (const auto file = wallini::Path(); !file.empty()) settingsTable().load(*this, file);
  selected_ = mode_ == kEndCap ? endType_ : modType_;
  if (mode_ == kWallModify) show(kEndPicture, false);
  // Type 3 checks the hidden button, so a stored 3 survives OK: id 1003 is checked and 1003 - 1000
  // gives 3 again. A stored value outside 0 to 3 checks nothing here.
  if (selected_ >= 0 && selected_ <= 3) checkRadio(kType0, kType3, kType0 + selected_);
}

bool WallCleanupDialog::OnOK() {
  const int checked = checkedRadio(kType0, kType3);
  // With no button checked the result is 0 and the type taken in OnInit stays.
  if (checked) selected_ = checked - kType0;
  (mode_ == kEndCap ? endType_ : modType_) = selected_;
  if (const auto file = wallini::Path(); !file.empty()) settingsTable().save(*this, file);
  return true;
}

WallOpeningOptionsDialog::WallOpeningOptionsDialog() : Dialog(kIdd, "개구부 만들기") {
  addStatic(-1, "개구부 크기");
  addEdit(kWidth);
  addCheck(kFromWallEnd, "벽 끝에서의 거리");
  addEdit(kWallDistance);
  addCheck(kSill, "문턱 그리기");
  addPicture(kSillPicture, 145).setSize(kPictureWidth, kPictureHeight);
  addPicture(kNoSillPicture, 144).setSize(kPictureWidth, kPictureHeight);
  addButton(host::ui::IDOK, "확인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소");
  // The bindings tie the edits to the public values directly, but the checks to bools of their
  // own, since the public flags are ints that Wall.ini and the callers share. OnInit and OnOK
  // convert between the two.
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
  // The order matters: the file fills the values, the bools follow from them, updateData(false)
  // puts them in the controls, and Refresh then reads the controls. Without a file the defaults of
  // the class are shown.
  if (const auto file = wallini::Path(); !file.empty()) kOpeningIni.load(*this, file);
  sillCheck_ = sill != 0;
  fromWallEndCheck_ = fromWallEnd != 0;
  updateData(false);
  Refresh();
}

void WallOpeningOptionsDialog::Refresh() {
  // The state is asked of the controls rather than the bound bools, so a click takes effect at
  // once. The distance can be edited only while its check is on, and one of the two sill pictures
  // shows at a time.
  enable(kWallDistance, isChecked(kFromWallEnd));
  const bool sillOn = isChecked(kSill);
  show(kSillPicture, sillOn);
  show(kNoSillPicture, !sillOn);
}

bool WallOpeningOptionsDialog::OnOK() {
  // The flags are set before saving so the file gets the new choice. With no settings path they
  // still reach the caller but are not remembered.
  sill = sillCheck_ ? 1 : 0;
  fromWallEnd = fromWallEndCheck_ ? 1 : 0;
  if (const auto file = wallini::Path(); !file.empty()) kOpeningIni.save(*this, file);
  return true;
}

}  // namespace qv::modify
