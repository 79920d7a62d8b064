// The wall clean-up dialog library: the clean-up type for the wall modify and for the wall end
// cap, each remembered in Wall.ini.
#include "modify/dialogs/wall_library_dialogs.h"
#include "runtime/library_pictures.h"

extern "C" int CallMurtrim() {
  qv::LibraryPictures pictures("Murtrim");
  qv::modify::WallCleanupDialog dialog(qv::modify::WallCleanupDialog::kWallModify, "벽체 수정");
  return dialog.DoModal() == host::ui::IDOK ? dialog.Selected() : -1;
}

extern "C" int CallWallEndCapDlg() {
  qv::LibraryPictures pictures("Murtrim");
  qv::modify::WallCleanupDialog dialog(qv::modify::WallCleanupDialog::kEndCap, "벽체 끝 부분 정리");
  return dialog.DoModal() == host::ui::IDOK ? dialog.Selected() : -1;
}
