// CLibraryDlg: the folder tree, the previews of the folder's drawings in rows of 4 (small) or 2
// (large) scrolled by rows, and the file operations of a preview's popup menu.
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "host/os/atomic_file.h"
#include "host/os/paths.h"
#include "host/os/text_columns.h"
#include "host/ui/popup_menu.h"
#include "host/ui/presenter.h"
#include "library/library_manager.h"
#include "runtime/file_copy.h"
#include "runtime/system_colors.h"
#include "runtime/write_failure.h"

namespace qv::lib {

namespace {

namespace fs = std::filesystem;
namespace ui = host::ui;

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0;

int message(const std::string& text, int flags) {
  return ui::currentPresenter().messageBox(text, "라이브러리", flags);
}

// Cuts separators only while more than one character is left, so "/lib//" gives "/lib" but a lone
// "/" stays a root.
std::string withoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && host::os::isPathSeparator(path.back()))
    path.pop_back();
  return path;
}

// The caption of a preview: the name in capitals without its drawing extension.
std::string caption(const std::string& name) {
  // Raised to capitals before the extension test, so "Door.dwg" and "DOOR.DWG" both give "DOOR".
  std::string upper = host::os::upperCp949(name);
  // The last dot decides: "a.b.dwg" gives "A.B", and a name with another extension keeps it.
  const std::size_t dot = upper.rfind('.');
  if (dot != std::string::npos && (upper.substr(dot) == ".DWG" || upper.substr(dot) == ".DXF"))
    upper.erase(dot);
  return upper;
}

}  // namespace

// Builds the controls and ties each one to a method. Both series of preview buttons exist from the
// start; view_ decides which is shown and enabled.
CLibraryDlg::CLibraryDlg() : Dialog(kIdd, "라이브러리") {
  addTree(kTree);
  addButton(kPathLabel, "");
  for (std::size_t k = 0; k < kSmall.size(); ++k) {
    addRadio(kSmall[k], "", k == 0).setSize(80, 64);
    addStatic(kSmallCaption[k], "");
  }
  for (std::size_t k = 0; k < kLarge.size(); ++k) {
    addRadio(kLarge[k], "", k == 0).setSize(168, 132);
    addStatic(kLargeCaption[k], "");
  }
  // The range stays 0 to 0 until setUpScroll knows how many rows the folder fills.
  addSlider(kScroll, 0, 0);
  addStatic(kCount, "0개");
  addCheck(kLargeView, "확대");
  addSlider(kProgress, 0, 100);
  addButton(ui::IDOK, "삽입");
  addButton(kConvert, "변환");
  addButton(ui::IDCANCEL, "닫기");

  onInit([this] { OnInit(); });
  // The message's first argument carries a pointer to the selection, and selections with a code
  // other than 999 are ignored.
  onMessage(qv::kMsgFolderSelected, [this](std::uintptr_t w, std::intptr_t) -> std::intptr_t {
    const auto* s = reinterpret_cast<const qv::FolderSelection*>(w);
    if (s && s->code == 999) OnFolderSelected(s->path);
    return 0;
  });
  onMessage(qv::kMsgPreviewRightClick, [this](std::uintptr_t w, std::intptr_t) -> std::intptr_t {
    const auto* button = reinterpret_cast<const CDwgButton*>(w);
    // The message carries the button's address, not its slot, so the slot is found by comparing
    // addresses within the current view's series.
    for (int k = 0; k < slots(); ++k) {
      if ((view_ == 1 ? &large_[k] : &small_[k]) != button) continue;
      const int command =
          ui::currentPresenter().popupMenu({{kMenuCopy, "파일 복사", true, false, {}},
                                            {kMenuMove, "파일 이동", true, false, {}},
                                            {kMenuDelete, "파일 삭제", true, false, {}}});
      if (command) OnPreviewCommand(k, command);
    }
    return 0;
  });
  for (std::size_t k = 0; k < kSmall.size(); ++k) {
    // A selection is a slot number counted from first_, not an index into files_; the file meant
    // is first_ + slot.
    on(kSmall[k], ui::Notify::Clicked, [this, k] { select16_ = static_cast<int>(k); });
    on(kSmall[k], ui::Notify::RightClick, [this, k] { small_[k].OnRButtonDown(); });
  }
  for (std::size_t k = 0; k < kLarge.size(); ++k) {
    on(kLarge[k], ui::Notify::Clicked, [this, k] { select4_ = static_cast<int>(k); });
    on(kLarge[k], ui::Notify::RightClick, [this, k] { large_[k].OnRButtonDown(); });
  }
  // The slider's position is a row number, so its changes go through OnVScroll as an absolute
  // target.
  on(kScroll, ui::Notify::Changed,
     [this] { OnVScroll(kThumbPosition, get<ui::Slider>(kScroll)->pos()); });
  on(kLargeView, ui::Notify::Clicked, [this] { setLargeView(isChecked(kLargeView)); });
  on(kConvert, ui::Notify::Clicked, [this] { OnConvert(); });
  onOK([this] { return OnInsert(); });
  onCancel([this] {
    saveSettings();
    return true;
  });
}

// The range test comes before the array access, so a selection of -1 or an out-of-range value from
// the settings simply gives false.
bool CLibraryDlg::slotShown(int slot) const {
  if (view_ == 1) return slot >= 0 && slot < 4 && largeShown_[slot];
  return slot >= 0 && slot < 16 && smallShown_[slot];
}

bool CLibraryDlg::slotHasPicture(int slot) const {
  if (!slotShown(slot)) return false;
  return (view_ == 1 ? large_[slot] : small_[slot]).Shown() != nullptr;
}

// Does no range check: callers pass an index already known to lie inside files_.
std::string CLibraryDlg::filePath(int index) const {
  return host::os::joinPath(folder_, files_[index]);
}

void CLibraryDlg::OnInit() {
  files_.clear();
  const LibraryManagerSettings s = readLibraryManagerSettings();
  // A negative kept index becomes 0. The selections are taken as read, and drawPreviews later
  // drops one whose slot shows no drawing.
  first_ = std::max(0, s.index);
  select16_ = s.select16;
  select4_ = s.select4;
  view_ = s.view == 1 ? 1 : 0;
  // Makes the next setUpScroll honour the kept first_ instead of starting at the top.
  keepPosition_ = true;
  setChecked(kLargeView, view_ == 1);
  pathLabel_.SubclassItem(kPathLabel, *this, true);
  pathLabel_.SetBackColor(kWhite);
  pathLabel_.SetTextColor(kBlack);
  for (std::size_t k = 0; k < kSmall.size(); ++k) {
    small_[k].SubclassItem(kSmall[k], *this);
    small_[k].SetBackColor(kWhite);
  }
  for (std::size_t k = 0; k < kLarge.size(); ++k) {
    large_[k].SubclassItem(kLarge[k], *this);
    large_[k].SetBackColor(kWhite);
  }
  // Nothing is shown until the tree loads the folder; the kept selections wait for it.
  clearPreviews();
  tree_.SubclassItem(kTree, *this);
  // Comes last because the selection the tree reports leads to OnFolderSelected, which draws into
  // the buttons attached above and relies on first_, view_ and the selections.
  tree_.Initialize(s.path);
}

// The order matters: setUpScroll counts rows from files_, and drawPreviews starts at the first_
// that setUpScroll settles.
void CLibraryDlg::OnFolderSelected(const std::string& folder) {
  folder_ = folder;
  pathLabel_.SetText(folder);
  files_ = listDrawings(folder);
  setUpScroll();
  drawPreviews();
}

void CLibraryDlg::setUpScroll() {
  const int n = static_cast<int>(files_.size());
  // Rounds up to whole rows: 17 files in the small view give (17 + 3) / 4 = 5 rows, so scrollMax_
  // is 4.
  const int rows = (n + rowLength() - 1) / rowLength();
  scrollMax_ = rows > 0 ? rows - 1 : 0;
  if (keepPosition_ && first_ < n) {
    // The bar goes to the row of the selected drawing while first_ stays as it was: first_ 16 with
    // slot 5 in the small view gives 21 / 4 = row 5. No selection counts as slot 0.
    scrollPos_ = (first_ + std::max(currentSelection(), 0)) / rowLength();
  } else {
    first_ = 0;
    scrollPos_ = 0;
  }
  // Good for one call: the next folder chosen starts at its first drawing unless someone sets the
  // flag again.
  keepPosition_ = false;
  scrollPos_ = std::clamp(scrollPos_, 0, scrollMax_);
  auto* bar = get<ui::Slider>(kScroll);
  bar->setRange(0, scrollMax_);
  bar->setPos(scrollPos_);
  setItemText(kCount, std::to_string(n) + "개");
}

void CLibraryDlg::OnVScroll(int code, int pos) {
  // In rows, as many as the view shows: 2 rows of 2 large previews or 4 rows of 4 small ones.
  const int page = view_ == 1 ? 2 : 4;
  int target = scrollPos_;
  switch (code) {
    case kLineUp:
      target -= 1;
      break;
    case kLineDown:
      target += 1;
      break;
    case kPageUp:
      target -= page;
      break;
    case kPageDown:
      target += page;
      break;
    case kThumbPosition:
    case kThumbTrack:
      target = pos;
      break;
    default:
      return;
  }
  // With scrollMax_ 4, a page down from row 3 in the small view aims at 7 and stops at 4.
  target = std::clamp(target, 0, scrollMax_);
  get<ui::Slider>(kScroll)->setPos(target);
  // An unchanged row ends here, which spares reloading the previews.
  if (target == scrollPos_) return;
  scrollPos_ = target;
  // The selection keeps its slot number, so after scrolling it means the drawing now in that slot.
  first_ = scrollPos_ * rowLength();
  drawPreviews();
}

// Empties both series whatever the view, then enables only the current view's buttons; view_ must
// therefore be set before the call.
void CLibraryDlg::clearPreviews() {
  for (std::size_t k = 0; k < kSmall.size(); ++k) {
    small_[k].FreePreview();
    show(kSmall[k], false);
    show(kSmallCaption[k], false);
    smallShown_[k] = false;
    enable(kSmall[k], view_ == 0);
  }
  for (std::size_t k = 0; k < kLarge.size(); ++k) {
    large_[k].FreePreview();
    show(kLarge[k], false);
    show(kLargeCaption[k], false);
    largeShown_[k] = false;
    enable(kLarge[k], view_ == 1);
  }
}

// With files present it touches only the current view's slots, so a change of view needs
// clearPreviews first to hide the other series.
void CLibraryDlg::drawPreviews() {
  if (files_.empty()) {
    clearPreviews();
  } else {
    const int n = static_cast<int>(files_.size());
    for (int k = 0; k < slots(); ++k) {
      const int button = view_ == 1 ? kLarge[k] : kSmall[k];
      const int label = view_ == 1 ? kLargeCaption[k] : kSmallCaption[k];
      CDwgButton& preview = view_ == 1 ? large_[k] : small_[k];
      bool& shown = view_ == 1 ? largeShown_[k] : smallShown_[k];
      const int i = first_ + k;
      shown = i < n;
      if (shown) {
        preview.LoadPreview(filePath(i), true);
        setItemText(label, caption(files_[i]));
      } else {
        preview.FreePreview();
      }
      show(button, shown);
      show(label, shown);
    }
  }
  int& selection = currentSelection();
  // Drops a selection whose slot is past the last drawing or outside the view. The reference makes
  // this change select4_ or select16_ itself.
  if (!slotShown(selection)) selection = -1;
  const auto& buttons = view_ == 1 ? std::vector<int>(kLarge.begin(), kLarge.end())
                                   : std::vector<int>(kSmall.begin(), kSmall.end());
  for (std::size_t k = 0; k < buttons.size(); ++k)
    setChecked(buttons[k], static_cast<int>(k) == selection);
}

void CLibraryDlg::setLargeView(bool large) {
  const int view = large ? 1 : 0;
  if (view == view_) return;
  // first_ is the same in both views, so slots 0 to 3 mean the same drawings and carry over; a
  // small selection from slot 4 on has no large slot and is lost.
  if (view == 1)
    select4_ = select16_ >= 0 && select16_ < 4 ? select16_ : -1;
  else
    select16_ = select4_;
  view_ = view;
  clearPreviews();
  keepPosition_ = true;
  setUpScroll();
  // Fewer than 16 drawings fit on one small page, so the list restarts at the top. Going to the
  // small view with first_ 4 and slot 1, the selection becomes 1 + 4 = 5, still file 5 once first_
  // is 0.
  if (files_.size() < 16) {
    if (select16_ >= 0) select16_ += first_;
    first_ = 0;
    scrollPos_ = 0;
    get<ui::Slider>(kScroll)->setPos(0);
  }
  drawPreviews();
}

bool CLibraryDlg::OnInsert() {
  const int selection = currentSelection();
  // A conversion works on the whole folder and needs no selection; otherwise returning false keeps
  // the dialog open.
  if (!convert_ && !slotShown(selection)) {
    message("삽입할 개체를 정확히 선택해 주십시요.", ui::MB_ICONWARNING);
    return false;
  }
  saveSettings();
  chosenPath_ = slotShown(selection) ? filePath(first_ + selection) : std::string();
  // Copied out because convertFolder reads the names after the dialog object is gone.
  managerFileList() = files_;
  return true;
}

void CLibraryDlg::OnConvert() {
  if (files_.empty()) return;
  if (ui::currentPresenter().messageBox(
          "작업을 진행하시겠습니까?\n주의) 현 도면은 저장이 안됩니다.", "R14으로 도면 변환",
          ui::MB_YESNO | ui::MB_ICONINFORMATION) != ui::IDYES)
    return;
  // Must be set before pressOK, since OnInsert tests it to let the dialog close without a
  // selection, and RunLibraryDialog reads it to return 2.
  convert_ = 1;
  pressOK();
}

void CLibraryDlg::saveSettings() const {
  // Filled by position: the order must follow the members of LibraryManagerSettings, as four of
  // them are plain ints that would swap unnoticed.
  writeLibraryManagerSettings({folder_, first_, select16_, select4_, view_});
}

// Takes an index into files_, not a slot, and expects the file to be gone from the folder already.
void CLibraryDlg::fileRemoved(int index) {
  if (first_ + currentSelection() == index) currentSelection() = -1;
  files_.erase(files_.begin() + index);
  // Keeps the page where it was. If the only drawing on the last page went, say file 16 of 17 with
  // first_ 16, first_ is no longer below the count and setUpScroll returns to the top.
  keepPosition_ = true;
  setUpScroll();
  drawPreviews();
}

void CLibraryDlg::OnPreviewCommand(int slot, int command) {
  const int index = first_ + slot;
  if (slot < 0 || index >= static_cast<int>(files_.size())) return;
  const std::string name = files_[index];
  const fs::path source = host::os::toHostPath(filePath(index));
  if (command == kMenuDelete) {
    const std::string ask =
        "[경로] : " + folder_ + "\n\n" + "[파일] : " + name + "\n\n" + "삭제하시겠습니까?";
    if (message(ask, ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    std::error_code ec;
    // remove returns false without an error when the file was not there, so both results are
    // tested; either way the list stays unchanged.
    if (!fs::remove(source, ec) || ec) {
      message("파일을 삭제하지 못했습니다.", ui::MB_ICONWARNING);
      return;
    }
    fileRemoved(index);
    return;
  }
  if (command != kMenuCopy && command != kMenuMove) return;
  CFolderPickDlg pick(command == kMenuCopy ? "파일 복사" : "파일 이동", "", folder_);
  if (pick.doModal() != ui::IDOK) return;
  const std::string target = pick.result();
  // Compared without case or trailing separators, so "/Lib/" and "/lib" count as the same folder.
  if (host::os::compareCp949NoCase(withoutTrailingSeparator(target),
                                   withoutTrailingSeparator(folder_)) == 0) {
    message("현재 폴더와 일치합니다.", ui::MB_ICONERROR);
    return;
  }
  const fs::path destination = fs::path(host::os::toHostPath(target)) / name;
  std::error_code ec;
  // A file of that name there is kept: the copy or move is refused.
  if (fs::exists(destination, ec)) {
    message(std::make_error_code(std::errc::file_exists).message(), ui::MB_ICONINFORMATION);
    return;
  }
  // What could not be written there is said with the file and why, and fails the run.
  const auto failed = [&](qv::WriteResult written) {
    message(written.message(), ui::MB_ICONINFORMATION);
    written.shown();
  };
  if (command == kMenuCopy) {
    if (qv::WriteResult copied = qv::copyFileOver(source, destination); !copied.ok())
      return failed(std::move(copied));
    // Adds the owner's read and write bits and leaves the others alone. The shown folder has not
    // changed, so the list is not rebuilt.
    fs::permissions(destination, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::add, ec);
    return;
  }
  fs::rename(source, destination, ec);
  // A rename cannot cross file systems; there the move becomes a copy followed by removal of the
  // source, which is reached only when the copy succeeded.
  if (ec == std::errc::cross_device_link) {
    ec.clear();
    if (qv::WriteResult copied = qv::copyFileOver(source, destination); !copied.ok())
      return failed(std::move(copied));
    fs::remove(source, ec);
  }
  // Catches a failed rename as well as a failed removal after the copy; the drawing then stays in
  // the list.
  if (ec)
    return failed(qv::WriteResult::failed(destination, host::os::noteWriteFailure(ec.value())));
  fileRemoved(index);
}

}  // namespace qv::lib
