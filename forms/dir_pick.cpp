#include "forms/dir_pick.h"

#include <cstdio>
#include <string>

#include "host/ui/host_dialogs.h"

namespace qv::forms {

namespace ui = host::ui;

int CDirPick::PickFolder(ui::Dialog*, const char* title, char* folder) {
  request_ = {};
  request_.folder = true;
  request_.title = title && *title ? title : kDefaultTitle;
  request_.initialPath = folder ? folder : "";
  // The picked folder comes back from the dialog; the process's current folder stays.
  std::string picked;
  if (!ui::fileDialog(request_, picked)) return ui::IDCANCEL;
  if (picked.size() >= std::size_t(kFolderSize)) {
    ui::messageBox("선택한 폴더의 경로가 너무 깁니다.\n" + picked, {},
                   ui::MB_OK | ui::MB_ICONERROR);
    return ui::IDCANCEL;
  }
  if (folder) std::snprintf(folder, kFolderSize, "%s", picked.c_str());
  return ui::IDOK;
}

}  // namespace qv::forms
