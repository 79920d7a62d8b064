// CFolderTreeCtrl: the work-folder tab's tree of the file system's roots and their folders,
// read as items open; selecting a folder makes it the work folder, and folders are made,
// renamed and deleted from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/ui/dialog.h"
#include "host/ui/tree_control.h"

namespace qv::pm {

class CFolderTreeCtrl {
 public:
  enum : int { kControl = 160 };
  // What an item stands for (its item data). An item not read yet has one placeholder child.
  enum ItemKind : std::intptr_t { kPlaceholder = 0, kRootItem = 1, kDriveItem = 2, kFolder = 3 };
  static constexpr const char* kRootText = "Drives";

  // The roots shown as drives: the root folder and the user's home, each ending with "/".
  static std::vector<std::string> systemDrives();

  // `bar` holds the tree control; `frame` takes the chosen folder (message 1124).
  CFolderTreeCtrl(host::ui::Dialog& bar, host::ui::Dialog& frame,
                  std::vector<std::string> drives = systemDrives());

  // The root with its placeholder, opened so that it lists the drives.
  void Create();
  // Opens the tree along `path` and selects its last folder; false when a part is missing.
  bool NavigateTo(const std::string& path);
  void OnNewFolder();     // command 214
  void OnDeleteFolder();  // command 215
  // Closing an item forgets its children.
  void collapse(int item);

  // The item's path: a drive's string, or the parent's path + the folder's name + "/"; "" for
  // the root and placeholders.
  std::string itemPath(int item) const;
  ItemKind Kind(int item) const;
  int root() const { return root_; }
  // The item whose label is being edited (a new folder waits for its name); 0 none.
  int editingItem() const { return editing_; }
  // Ends a label edit as a person does: the new name, or "" to keep the old.
  bool endLabelEdit(int item, const std::string& text);
  host::ui::TreeControl& Tree() const { return *tree_; }

 private:
  void Fill(int item);
  void removeChildren(int item);
  int addFolderItem(int parent, const std::string& name);
  bool hasPlaceholder(int item) const;
  void Open(int item);
  void Select(int item);
  void OnSelChanged(int item);
  bool OnBeginLabelEdit(int item) const;
  bool acceptLabel(int item, const std::string& text);
  int childNamed(int parent, const std::string& name, int except = 0) const;
  int deleteContents(const std::string& folder);

  host::ui::Dialog& frame_;
  host::ui::TreeControl* tree_;
  std::vector<std::string> drives_;
  int root_ = 0;
  int editing_ = 0;
};

}  // namespace qv::pm
