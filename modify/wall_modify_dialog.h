// Dialog 136 "벽체 수정하기": the trim method, the cap thickness, the different-walls option
// and the way an inner pair is closed at a corner.
#pragma once

#include <array>

#include "host/ui/dialog.h"
#include "runtime/picture_button.h"

namespace qv::modify {

struct WallModifySettings;

class WallModifyDialog : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 136,
    kDifferentWalls = 653,
    kCross = 654,  // 654 to 657: methods 1 to 4
    kCap = 657,
    kTrimType1 = 658,  // 658 to 661: trim types 1 to 4
    kTrimType2 = 659,
    kTrimType4 = 661,
    kCapThickness = 662,
    // The size of a picture button: its 48 x 36 picture whole, fitted by the width.
    kPictureWidth = 50,
    kPictureHeight = 38,
  };
  explicit WallModifyDialog(WallModifySettings& settings);
  int DoModal() { return doModal(); }

 private:
  void OnInit();
  bool OnOK();
  // Corner: trim types 1, 3 and 4 open; else they are closed and type 2 is taken.
  void applyMethodRule();

  WallModifySettings& s_;
  // What the radios and the tick are bound to: the bound values are saved before OK may still
  // be refused, so they reach the settings only once OK is accepted.
  struct Choices {
    int method = -1, trimType = -1;  // radio indexes, -1 none
    int differentWalls = 0;
  } choices_;
  std::array<CBButton, 8> buttons_;
};

// Dialog 136 with the module's resources current; true on OK.
bool showWallModifyDialog(WallModifySettings& settings);

}  // namespace qv::modify
