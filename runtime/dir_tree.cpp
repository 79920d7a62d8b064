// The folder tree: drive roots, folder levels filled on demand, path look-up and selection.
#include "runtime/dir_tree.h"

#include <algorithm>

#include "host/os/paths.h"
#include "host/ui/dialog.h"
#include "runtime/system_colors.h"

namespace {

std::string upper(std::string s) {
  for (char& c : s)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool endsWithSeparator(const std::string& s) {
  return !s.empty() && host::os::isPathSeparator(s.back());
}

std::vector<std::string> components(const std::string& path) {
  std::vector<std::string> out;
  std::string part;
  for (char c : path) {
    if (host::os::isPathSeparator(c)) {
      if (!part.empty()) out.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) out.push_back(part);
  return out;
}

using Pixels = host::render::Image;
using Rgb = host::render::Rgb;

void fillRect(Pixels& p, int x0, int y0, int x1, int y1, Rgb c) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      p.set(x, y, c);
}

void frameRect(Pixels& p, int x0, int y0, int x1, int y1, Rgb c) {
  for (int x = x0; x <= x1; ++x)
    p.set(x, y0, c), p.set(x, y1, c);
  for (int y = y0; y <= y1; ++y)
    p.set(x0, y, c), p.set(x1, y, c);
}

constexpr Rgb kPaper{255, 255, 255};
constexpr Rgb kInk{64, 64, 64};
constexpr Rgb kFolderBody{240, 200, 80};
constexpr Rgb kFolderEdge{150, 110, 20};

Pixels folder(bool open) {
  Pixels p(16, 16, kPaper);
  fillRect(p, 1, 3, 6, 4, kFolderBody);
  frameRect(p, 1, 3, 6, 5, kFolderEdge);
  fillRect(p, 1, 5, 14, 13, kFolderBody);
  frameRect(p, 1, 5, 14, 13, kFolderEdge);
  if (open) {
    // The front flap falls forward, lighter, showing the folder is open.
    for (int y = 8; y <= 13; ++y)
      for (int x = 3 + (13 - y) / 2; x <= 15 - (13 - y) / 2; ++x)
        p.set(x, y, Rgb{255, 235, 150});
    for (int x = 4; x <= 15; ++x)
      p.set(x, 8, kFolderEdge);
  }
  return p;
}

// The pictures of the tree's images in the order of its image list: a drive, two unused, a
// closed folder, an open (selected) folder and the recycle bin, with the words the listing
// shows for each.
std::vector<host::ui::TreeControl::ItemImage> folderImages() {
  Pixels drive(16, 16, kPaper);
  fillRect(drive, 1, 5, 14, 11, Rgb{200, 200, 200});
  frameRect(drive, 1, 5, 14, 11, kInk);
  fillRect(drive, 11, 8, 12, 9, Rgb{0, 170, 0});
  Pixels bin(16, 16, kPaper);
  fillRect(bin, 2, 2, 13, 3, Rgb{150, 150, 150});
  frameRect(bin, 2, 2, 13, 3, kInk);
  fillRect(bin, 3, 4, 12, 14, Rgb{210, 210, 210});
  frameRect(bin, 3, 4, 12, 14, kInk);
  for (int x : {6, 9})
    for (int y = 6; y <= 12; ++y)
      bin.set(x, y, kInk);
  return {{"드라이브", drive},     {"", Pixels(16, 16, kPaper)}, {"", Pixels(16, 16, kPaper)},
          {"폴더", folder(false)}, {"열린 폴더", folder(true)},  {"휴지통", bin}};
}

}  // namespace

bool CDirTree::SubclassItem(int id, host::ui::Dialog& parent) {
  parent_ = &parent;
  tree_ = parent.get<host::ui::TreeControl>(id);
  if (!tree_) return false;
  parent.on(id, host::ui::Notify::ItemExpanding,
            [this](host::ui::Notification& n) { OnExpanding(n.item); });
  parent.on(id, host::ui::Notify::ItemCollapsing,
            [this](host::ui::Notification& n) { OnCollapsing(n.item); });
  parent.on(id, host::ui::Notify::SelChanged, [this] { OnSelChanged(); });
  tree_->setImageList(folderImages());
  return true;
}

std::string CDirTree::FullPath(int item) const {
  std::vector<std::string> chain;
  for (int i = item; tree_ && i != host::ui::TreeControl::kRoot && tree_->exists(i);
       i = tree_->parent(i))
    chain.insert(chain.begin(), tree_->itemText(i));
  std::string path;
  for (const std::string& text : chain) {
    if (!path.empty() && !endsWithSeparator(path)) path += '/';
    path += text;
  }
  return path;
}

int CDirTree::Image(int item) const {
  return tree_ && tree_->exists(item) ? int(tree_->itemData(item)) : -1;
}

void CDirTree::Fill(int item, int levels) {
  std::vector<host::os::FolderEntry> folders;
  if (host::os::listFolder(FullPath(item), "*.*", folders, host::os::FolderListing::foldersOnly) !=
      host::ErrorStatus::eOk)
    return;
  for (const host::os::FolderEntry& folder : folders) {
    if (folder.name == "." || folder.name == "..") continue;
    const bool recycle = upper(folder.name) == "RECYCLED" || folder.name == "휴지통";
    const int child = tree_->insertItem(folder.name, item, levels <= 1);
    tree_->setItemData(child, recycle ? qv::kRecycleImage : qv::kFolderImage);
    if (recycle)
      tree_->setItemImage(child, qv::kRecycleImage, qv::kRecycleImage);
    else
      tree_->setItemImage(child, qv::kFolderImage, qv::kOpenFolderImage);
    if (levels > 1) Fill(child, levels - 1);
  }
}

void CDirTree::Initialize(const std::string& startPath) {
  if (!tree_) return;
  std::string start = startPath;
  if (!start.empty() && !endsWithSeparator(start)) start += '/';
  filling_ = true;
  tree_->deleteAllItems();
  for (const std::string& drive : drives_) {
    std::error_code ec;
    if (!std::filesystem::is_directory(drive, ec)) continue;
    const int root = tree_->insertItem(drive);
    tree_->setItemData(root, qv::kDriveImage);
    tree_->setItemImage(root, qv::kDriveImage, qv::kDriveImage);
    Fill(root, 2);
  }
  filling_ = false;
  SelectPath(start);
}

void CDirTree::OnExpanding(int item) {
  if (filling_ || !tree_ || !tree_->exists(item)) return;
  filling_ = true;  // fresh contents, two levels deep
  for (int child : tree_->children(item))
    tree_->deleteItem(child);
  Fill(item, 2);
  filling_ = false;
}

void CDirTree::OnCollapse(int item) {
  if (tree_) tree_->collapse(item);
}

void CDirTree::OnCollapsing(int item) {
  if (filling_ || !tree_ || !tree_->exists(item)) return;
  filling_ = true;  // deeper levels released, the first filled anew
  for (int child : tree_->children(item))
    tree_->deleteItem(child);
  Fill(item, 1);
  filling_ = false;
}

void CDirTree::OnSelChanged() {
  selected_ = FullPath(tree_->selected());
  qv::FolderSelection selection{selected_, 999};
  if (parent_)
    parent_->sendMessage(qv::kMsgFolderSelected, reinterpret_cast<std::uintptr_t>(&selection), 0);
}

int CDirTree::LookUp(int item, const std::vector<std::string>& parts) {
  for (const std::string& part : parts) {
    tree_->expand(item);
    int next = -1;
    for (int child : tree_->children(item))
      if (upper(tree_->itemText(child)) == upper(part)) next = child;
    if (next < 0) return -1;
    item = next;
  }
  return item;
}

void CDirTree::SelectFirstRoot() {
  const std::vector<int> roots = tree_->children(host::ui::TreeControl::kRoot);
  if (roots.empty()) return;
  tree_->selectItem(roots.front());
  OnSelChanged();
  tree_->expand(roots.front());
}

void CDirTree::SelectPath(const std::string& path) {
  if (path.empty()) return SelectFirstRoot();
  // The drive: the root whose text begins the path.
  int drive = -1;
  std::string rest = path;
  for (int root : tree_->children(host::ui::TreeControl::kRoot)) {
    const std::string text = tree_->itemText(root);
    if (upper(path).rfind(upper(text), 0) == 0) {
      drive = root;
      rest = path.substr(text.size());
      break;
    }
  }
  const std::vector<std::string> parts = components(rest);
  int found = -1;
  if (drive >= 0) {
    if (parts.empty()) {
      tree_->selectItem(drive);
      OnSelChanged();
      tree_->expand(drive);
      return;
    }
    found = LookUp(drive, parts);
  } else if (!parts.empty()) {
    for (int root : tree_->children(host::ui::TreeControl::kRoot))
      if ((found = LookUp(root, parts)) >= 0) break;
  }
  if (found < 0) return SelectFirstRoot();
  tree_->selectItem(found);
  OnSelChanged();
}
