/*
 * Sets up the two tabs, fills them and tells the frame when the tab changes. OnCreate fills the
 * recent list, then opens the tree at the remembered folder or the current one and loads that
 * folder's drawings into the shared store.
 */
#include "projectmanager/project_bar.h"

#include <filesystem>
#include <system_error>

#include "projectmanager/project_ids.h"
#include "runtime/registry_settings.h"

namespace qv::pm {

CProjectBar::CProjectBar(DrawingStore& store, host::ui::Dialog& frame,
                         std::vector<std::string> drives)
    : Dialog("CProjectBar", "프로젝트"),
      store_(store),
      frame_(frame),
      recent_(store, frame),
      tree_(*this, frame, std::move(drives)),
      tabs_(addTab(kTabWindow)) {
  tabs_.addTab("최근도면");
  tabs_.addTab("작업폴더");
  tabs_.setCurSel(0);
  on(kTabWindow, host::ui::Notify::SelChanged, [this](host::ui::Notification& n) {
    frame_.sendMessage(kMsgTabChanged, std::uintptr_t(n.item), 0);
  });
}

bool CProjectBar::OnCreate() {
  tabs_.setCurSel(0);
  recent_.FillRecentList();
  tree_.Create();
  // The person's work folder comes back at the next start, wherever the program starts.
  std::error_code ec;
  std::string folder = applicationProfile().ReadString(kSettingsSection, kWorkFolderValue, "");
  const bool remembered = !folder.empty() && std::filesystem::is_directory(folder, ec);
  // A folder that was never saved or is no longer a directory falls back here; the call also
  // overwrites any error left by the test above.
  if (!remembered) folder = std::filesystem::current_path(ec).string();
  if (ec) return true;
  tree_.NavigateTo(folder);
  store_.LoadFolderDrawings(folder);
  if (remembered) {
    // The store's mode has to agree with the tab shown, so the two change together.
    tabs_.setCurSel(DrawingStore::kWorkFolder);
    store_.mode = DrawingStore::kWorkFolder;
  }
  return true;
}

void CProjectBar::selectTab(int index) {
  if (index < 0 || index >= tabs_.count()) return;
  tabs_.setCurSel(index);
  frame_.sendMessage(kMsgTabChanged, std::uintptr_t(index), 0);
}

int CProjectBar::currentTab() const {
  return tabs_.curSel();
}

}  // namespace qv::pm
