// The wall dialog libraries' dialogs: the clean-up type (Murtrim 129, for the wall modify and
// the wall end cap) and the opening options (Gapwel 130), both kept in Wall.ini.
#pragma once

#include <array>
#include <string>

#include "host/ui/dialog.h"
#include "runtime/picture_button.h"

namespace qv::modify {

class WallCleanupDialog : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 129,
    kType0 = 1000,  // 1000 to 1003: the clean-up types 0 to 3
    kType3 = 1003,
    kHiddenPicture = 1004,
    kEndPicture = 1005,
  };
  enum Mode { kWallModify = 0, kEndCap = 1 };
  WallCleanupDialog(Mode mode, std::string title);
  int DoModal() { return doModal(); }
  int Selected() const { return selected_; }

 private:
  void OnInit();
  bool OnOK();
  // MODTYPE and ENDTYPE of Wall.ini.
  static auto settingsTable();

  Mode mode_;
  int modType_ = 0, endType_ = 0, selected_ = 0;
  std::array<CBButton, 4> buttons_;
};

class WallOpeningOptionsDialog : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 130,
    kSillPicture = 1000,
    kNoSillPicture = 1005,
    kWidth = 1006,
    kSill = 1007,
    kFromWallEnd = 1008,
    kWallDistance = 1009,
  };
  WallOpeningOptionsDialog();
  int DoModal() { return doModal(); }

  int sill = 1, fromWallEnd = 0;
  double wallDistance = 500.0, width = 900.0;

 private:
  void OnInit();
  bool OnOK();
  void Refresh();

  bool sillCheck_ = true, fromWallEndCheck_ = false;
};

}  // namespace qv::modify
