// CProjectBar: the docking bar on the left of the main window, with the recent drawings
// ("최근도면") and the work-folder tree ("작업폴더") on two tabs.
#pragma once

#include <string>
#include <vector>

#include "host/ui/dialog.h"
#include "projectmanager/drawing_store.h"
#include "projectmanager/folder_tree_ctrl.h"
#include "projectmanager/recent_drawing_list.h"

namespace qv::pm {

class CProjectBar : public host::ui::Dialog {
 public:
  enum : int { kTabWindow = 59648 };

  // `frame` takes the bar's reports: the chosen folder, the recent selection and the tab.
  CProjectBar(DrawingStore& store, host::ui::Dialog& frame,
              std::vector<std::string> drives = CFolderTreeCtrl::systemDrives());

  // The recent list filled; the tree opened at the work folder chosen in an earlier run (the
  // work-folder tab shown), else at the program's current folder with the recent tab shown;
  // that folder's drawings are loaded.
  bool OnCreate();
  // A tab chosen as a click does: passed on to the frame (message 2024).
  void selectTab(int index);
  int currentTab() const;

  CRecentDrawingList& Recent() { return recent_; }
  CFolderTreeCtrl& Folders() { return tree_; }

 private:
  DrawingStore& store_;
  host::ui::Dialog& frame_;
  CRecentDrawingList recent_;
  CFolderTreeCtrl tree_;
  host::ui::TabControl& tabs_;
};

}  // namespace qv::pm
