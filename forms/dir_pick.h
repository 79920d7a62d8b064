// CDirPick: the start dialog's folder picker, the host's folder dialog started in a folder.
#pragma once

#include "host/ui/presenter.h"

namespace host::ui {
class Dialog;
}

namespace qv::forms {

class CDirPick {
 public:
  static constexpr const char* kDefaultTitle = "Select A Directory";
  static constexpr int kFolderSize = 260;

  // folder (kFolderSize bytes) holds the starting folder and, after IDOK, the folder picked;
  // IDCANCEL leaves it as it was. A folder too long for it is refused with a message.
  int PickFolder(host::ui::Dialog* owner, const char* title, char* folder);
  // What the last run asked the presenter.
  const host::ui::FileDialogRequest& Request() const { return request_; }

 private:
  host::ui::FileDialogRequest request_;
};

}  // namespace qv::forms
