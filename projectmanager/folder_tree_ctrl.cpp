/*
 * Shows the drives and their folders as a tree that reads the disk only when an item is opened. An
 * unread item holds a placeholder child so that it can be expanded; the expanding notification
 * then leads to Fill, which replaces the children with what is on disk. Choosing a drive or folder
 * sends its path to the frame. Renaming, creating and deleting change the disk first and the tree
 * after it, so a failed operation does not leave the tree showing a change that was not made.
 */
#include "projectmanager/folder_tree_ctrl.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "host/base/ascii_case.h"
#include "host/os/atomic_file.h"
#include "host/os/paths.h"
#include "projectmanager/project_ids.h"
#include "projectmanager/project_message.h"
#include "runtime/write_failure.h"

namespace qv::pm {
namespace {

namespace fs = std::filesystem;
using host::ui::Notify;

// Looks at the owner's write bit of the entry itself, not of a link's target. When the status
// cannot be read the file counts as writable.
bool readOnly(const fs::path& file) {
  std::error_code ec;
  const fs::perms p = fs::symlink_status(file, ec).permissions();
  return !ec && (p & fs::perms::owner_write) == fs::perms::none;
}

}  // namespace

std::vector<std::string> CFolderTreeCtrl::systemDrives() {
  std::vector<std::string> drives{"/"};
  const char* home = std::getenv("HOME");
  if (home && *home && fs::path(home) != "/") {
    // Drive paths end in a slash because itemPath appends folder names to them directly.
    std::string h = home;
    if (h.back() != '/') h += '/';
    drives.push_back(h);
  }
  return drives;
}

CFolderTreeCtrl::CFolderTreeCtrl(host::ui::Dialog& bar, host::ui::Dialog& frame,
                                 std::vector<std::string> drives)
    : frame_(frame), tree_(&bar.addTree(kControl)), drives_(std::move(drives)) {
  tree_->setEditLabels(true);
  // The handlers hold `this`, so the control must stay in place as long as the bar can call them.
  bar.on(kControl, Notify::ItemExpanding, [this](host::ui::Notification& n) { Fill(n.item); });
  bar.on(kControl, Notify::SelChanged, [this](host::ui::Notification& n) { OnSelChanged(n.item); });
  bar.on(kControl, Notify::BeginLabelEdit,
         [this](host::ui::Notification& n) { n.refuse = !OnBeginLabelEdit(n.item); });
  bar.on(kControl, Notify::EndLabelEdit,
         [this](host::ui::Notification& n) { n.refuse = !acceptLabel(n.item, n.text); });
}

void CFolderTreeCtrl::Create() {
  tree_->deleteAllItems();
  root_ = tree_->insertItem(kRootText);
  tree_->setItemData(root_, kRootItem);
  // The root needs a child before Open, which expands it and relies on the expanding handler to
  // put the drives in.
  tree_->setItemData(tree_->insertItem("", root_), kPlaceholder);
  Open(root_);
}

CFolderTreeCtrl::ItemKind CFolderTreeCtrl::Kind(int item) const {
  return ItemKind(tree_->itemData(item) & 0xFF);
}

// Built from the drive downwards, each part with its slash: drive "/home/u/" and folder "work"
// give "/home/u/work/". The root and placeholders give an empty path.
std::string CFolderTreeCtrl::itemPath(int item) const {
  switch (Kind(item)) {
    case kDriveItem:
      return drives_[std::size_t(tree_->itemData(item) >> 8)];
    case kFolder:
      return itemPath(tree_->parent(item)) + tree_->itemText(item) + "/";
    default:
      return {};
  }
}

bool CFolderTreeCtrl::hasPlaceholder(int item) const {
  const std::vector<int> children = tree_->children(item);
  return !children.empty() && Kind(children.front()) == kPlaceholder;
}

void CFolderTreeCtrl::removeChildren(int item) {
  for (int child : tree_->children(item))
    tree_->deleteItem(child);
}

int CFolderTreeCtrl::addFolderItem(int parent, const std::string& name) {
  const int item = tree_->insertSortedItem(name, parent);
  tree_->setItemData(item, kFolder);
  tree_->setItemData(tree_->insertItem("", item), kPlaceholder);
  return item;
}

void CFolderTreeCtrl::Fill(int item) {
  removeChildren(item);
  if (Kind(item) == kRootItem) {
    // A drive's index rides above the kind in its item data.
    for (std::size_t i = 0; i < drives_.size(); ++i) {
      std::string label = drives_[i];
      // The label loses the closing slash, except for "/" itself, which would be left empty.
      if (label.size() > 1) label.pop_back();
      const int drive = tree_->insertItem(label, item);
      // Drive 1 is stored as 256 plus the kind: Kind reads the low byte, and itemPath shifts by 8
      // to get the 1 back.
      tree_->setItemData(drive, kDriveItem | std::intptr_t(i << 8));
      tree_->setItemData(tree_->insertItem("", drive), kPlaceholder);
    }
    return;
  }
  std::vector<host::os::FolderEntry> folders;
  host::os::listFolder(itemPath(item), "*.*", folders, host::os::FolderListing::foldersOnly);
  for (const host::os::FolderEntry& f : folders)
    if (f.name != "." && f.name != "..") addFolderItem(item, f.name);
  // With no sub-folders the placeholder returns, so a later Open reads the disk again.
  if (tree_->children(item).empty()) tree_->setItemData(tree_->insertItem("", item), kPlaceholder);
}

// An item that is already expanded is filled here if it still has its placeholder. One with real
// children is left alone, so their item ids stay valid.
void CFolderTreeCtrl::Open(int item) {
  if (!tree_->expanded(item))
    tree_->expand(item);
  else if (hasPlaceholder(item))
    Fill(item);
}

// Drops the children, so the next expansion shows the folder as it is on disk by then.
void CFolderTreeCtrl::collapse(int item) {
  if (!tree_->exists(item)) return;
  tree_->collapse(item);
  removeChildren(item);
  tree_->setItemData(tree_->insertItem("", item), kPlaceholder);
}

void CFolderTreeCtrl::Select(int item) {
  tree_->selectItem(item);
  OnSelChanged(item);
}

void CFolderTreeCtrl::OnSelChanged(int item) {
  const ItemKind kind = Kind(item);
  if (!tree_->exists(item) || (kind != kDriveItem && kind != kFolder)) return;
  std::string path = itemPath(item);
  // The message carries the address of a local string: the receiver has to copy the path before it
  // returns.
  frame_.sendMessage(kMsgFolderChosen, reinterpret_cast<std::uintptr_t>(&path), 0);
}

// Gives 0 for no match. `except` leaves out the item being renamed, so "work" can become "Work".
int CFolderTreeCtrl::childNamed(int parent, const std::string& name, int except) const {
  for (int child : tree_->children(parent))
    if (child != except && Kind(child) != kPlaceholder &&
        host::sameIgnoringAsciiCase(tree_->itemText(child), name))
      return child;
  return 0;
}

bool CFolderTreeCtrl::NavigateTo(const std::string& path) {
  Open(root_);
  const std::string wanted = host::os::toHostPath(path);
  // The drive is the longest root the path begins with.
  int item = 0;
  std::size_t taken = 0;
  for (int drive : tree_->children(root_)) {
    const std::string d = itemPath(drive);
    const std::string head = wanted.substr(0, d.size());
    // With drives "/" and "/home/u/", the path "/home/u/work" matches both and the second wins
    // with 8 characters. The comparison with an added slash lets "/home/u" match that drive too.
    if (d.size() > taken &&
        (host::sameIgnoringAsciiCase(head, d) || host::sameIgnoringAsciiCase(wanted + "/", d))) {
      item = drive;
      taken = d.size();
    }
  }
  if (!item) return false;
  Open(item);
  // For "/home/u" the drive is one character longer than the path, so the start is held to the
  // path's end and the drive itself gets selected.
  std::size_t at = std::min(taken, wanted.size());
  while (at < wanted.size()) {
    const std::size_t slash = wanted.find('/', at);
    const std::string part = wanted.substr(at, slash == std::string::npos ? slash : slash - at);
    at = slash == std::string::npos ? wanted.size() : slash + 1;
    if (part.empty()) continue;
    const int child = childNamed(item, part);
    // The folders opened so far stay open, but nothing is selected and the frame gets no message.
    if (!child) return false;
    item = child;
    // Opened before the next round, as childNamed sees only children already in the tree.
    Open(item);
  }
  Select(item);
  return true;
}

bool CFolderTreeCtrl::OnBeginLabelEdit(int item) const {
  return Kind(item) == kFolder;
}

bool CFolderTreeCtrl::acceptLabel(int item, const std::string& text) {
  if (editing_ == item) editing_ = 0;
  if (text.empty() || Kind(item) != kFolder) return false;
  if (text.front() == ' ') {
    projectMessage("글자 첫머리에 빈글자가 있습니다.");
    return false;
  }
  const int parent = tree_->parent(item);
  // Checked before the rename because POSIX lets a folder replace an existing empty one of the
  // same name.
  if (childNamed(parent, text, item)) {
    projectMessage(formatted("[ %s ] 폴더 이름이 기존에 있습니다.", text),
                   host::ui::MB_OK | host::ui::MB_ICONERROR);
    return false;
  }
  std::error_code ec;
  // The tree still shows the old name here, so the item's text gives the source. The new text is
  // set only after success, by endLabelEdit or by the notification that is not refused.
  const fs::path from = fs::path(itemPath(parent)) / tree_->itemText(item);
  fs::rename(from, from.parent_path() / text, ec);
  if (!ec) return true;
  qv::WriteResult failed = qv::WriteResult::failed(from, host::os::noteWriteFailure(ec.value()));
  projectMessage(failed.message(), host::ui::MB_OK | host::ui::MB_ICONERROR);
  failed.shown();
  return false;
}

bool CFolderTreeCtrl::endLabelEdit(int item, const std::string& text) {
  if (!tree_->exists(item) || !OnBeginLabelEdit(item)) return false;
  if (!acceptLabel(item, text)) return false;
  tree_->setItemText(item, text);
  return true;
}

void CFolderTreeCtrl::OnNewFolder() {
  const int item = tree_->selected();
  if (!tree_->exists(item) || Kind(item) == kRootItem || Kind(item) == kPlaceholder) {
    projectMessage("새 폴더를 생성할 부모폴더를 먼저 선택하세요.!",
                   host::ui::MB_OK | host::ui::MB_ICONERROR);
    return;
  }
  // Loads the real children first, so that the search for a free name sees them. The names tried
  // are "새폴더", "새폴더1", "새폴더2" and so on.
  if (hasPlaceholder(item)) Open(item);
  std::string name = "새폴더";
  for (int n = 1; childNamed(item, name); ++n)
    name = formatted("%s%s", "새폴더", std::to_string(n));
  std::error_code ec;
  const fs::path folder = fs::path(itemPath(item)) / name;
  // create_directory returns false without an error when the folder is already there, hence the
  // two kinds of failure below.
  if (!fs::create_directory(folder, ec) || ec) {
    qv::WriteResult failed =
        ec ? qv::WriteResult::failed(folder, host::os::noteWriteFailure(ec.value()))
           : qv::WriteResult::refused(folder, "같은 이름이 이미 있습니다");
    projectMessage("새폴더 만들기 실패.!\n" + failed.message());
    failed.shown();
    return;
  }
  // A folder without sub-folders keeps its placeholder: it goes once a real child is there.
  if (hasPlaceholder(item)) removeChildren(item);
  tree_->expand(item);
  const int made = addFolderItem(item, name);
  Select(made);
  // Remembered until acceptLabel is called for this item, whether it takes the name or not.
  editing_ = made;
}

// Returns how many files are left, those the user kept and those that could not be removed,
// sub-folders included.
int CFolderTreeCtrl::deleteContents(const std::string& folder) {
  int kept = 0;
  std::error_code ec;
  std::vector<fs::path> entries;
  // The names are collected first, so nothing is deleted while the folder is being iterated.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    entries.push_back(it->path());
  for (const fs::path& entry : entries) {
    // A link to a folder is not followed: it is removed as a file and its target's contents stay.
    if (fs::is_directory(fs::symlink_status(entry, ec))) {
      kept += deleteContents(entry.string());
      // Fails on a folder that still holds something, which leaves kept files in place; they are
      // already counted.
      fs::remove(entry, ec);
      continue;
    }
    if (readOnly(entry)) {
      if (projectMessage(entry.string() + "\n\n읽기전용 파일입니다. 삭제 하겠습니까.?",
                         host::ui::MB_YESNO | host::ui::MB_ICONQUESTION) != host::ui::IDYES) {
        ++kept;
        continue;
      }
      fs::permissions(entry, fs::perms::owner_write, fs::perm_options::add, ec);
    }
    if (!fs::remove(entry, ec)) ++kept;
  }
  return kept;
}

void CFolderTreeCtrl::OnDeleteFolder() {
  const int item = tree_->selected();
  if (!tree_->exists(item) || Kind(item) != kFolder) return;
  std::string path = itemPath(item);
  path.pop_back();
  if (projectMessage(formatted("[ %s ] 폴더를 삭제하겠습니까.?", path),
                     host::ui::MB_YESNO | host::ui::MB_ICONQUESTION) != host::ui::IDYES)
    return;
  const int kept = deleteContents(path);
  std::error_code ec;
  fs::remove(path, ec);
  // Read while the item still exists, since it is selected after the item is deleted.
  const int parent = tree_->parent(item);
  if (kept == 0) {
    tree_->deleteItem(item);
    Select(parent);
    return;
  }
  projectMessage(
      formatted("[ %s ]개의 읽기전용 파일은 삭제하지 않았습니다.", std::to_string(kept)));
  // Fill deletes this item and makes new ones, so the name is saved first and the folder found
  // again by it.
  const std::string name = tree_->itemText(item);
  Fill(parent);
  if (const int again = childNamed(parent, name)) Select(again);
}

}  // namespace qv::pm
