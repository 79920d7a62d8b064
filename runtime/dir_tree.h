// CDirTree: a folder tree of the fixed drives that fills folder levels as they open, selects a
// start path, and tells the dialog the full path of every newly selected folder (1147).
#pragma once

#include <string>
#include <vector>

#include "host/ui/tree_control.h"

namespace host::ui {
class Dialog;
}

namespace qv {

// Images of the tree's items (bitmap 134).
enum FolderImage : int {
  kDriveImage = 0,
  kFolderImage = 3,
  kOpenFolderImage = 4,
  kRecycleImage = 5
};

// What 1147 points at.
struct FolderSelection {
  std::string path;
  int code = 999;
};

}  // namespace qv

class CDirTree {
 public:
  // The roots shown as drives; on this system the file system's root.
  explicit CDirTree(std::vector<std::string> drives = {"/"}) : drives_(std::move(drives)) {}

  bool SubclassItem(int id, host::ui::Dialog& parent);
  void Initialize(const std::string& startPath);
  // Closes a folder as a person does: the deeper levels are released and the first level is
  // filled anew, so that folders made meanwhile show when it opens again.
  void OnCollapse(int item);
  const std::string& GetSelectedPath() const { return selected_; }
  std::string FullPath(int item) const;
  int Image(int item) const;
  host::ui::TreeControl* Window() const { return tree_; }

 private:
  void Fill(int item, int levels);
  void OnExpanding(int item);
  void OnCollapsing(int item);
  void OnSelChanged();
  void SelectPath(const std::string& path);
  int LookUp(int item, const std::vector<std::string>& components);
  void SelectFirstRoot();

  std::vector<std::string> drives_;
  host::ui::TreeControl* tree_ = nullptr;
  host::ui::Dialog* parent_ = nullptr;
  std::string selected_;
  bool filling_ = false;
};
