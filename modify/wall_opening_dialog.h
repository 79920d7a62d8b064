// Dialog 129 "개구부 만들기": the opening's width, one or three points with the distance, the
// sill and how an inner pair is closed.
#pragma once

#include <array>

#include "host/ui/dialog.h"
#include "modify/wall_opening.h"
#include "runtime/picture_button.h"

namespace qv::modify {

class WallOpeningDialog : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 129,
    kDistance = 663,
    kPicture = 664,
    kOnePoint = 665,
    kThreePoints = 666,
    kSill = 667,
    kTrimType1 = 668,  // 668 to 671: trim types 1 to 4
    kTrimType4 = 671,
    kWidth = 672,
    // The size of a picture button: its 48 x 36 picture whole, fitted by the width.
    kPictureWidth = 50,
    kPictureHeight = 38,
  };
  WallOpeningDialog(WallOpeningSettings& settings, bool forLibrary);
  int DoModal() { return doModal(); }

 private:
  void OnInit();
  bool OnOK();
  void showSillPicture();
  void refreshMethod();

  WallOpeningSettings& s_;
  bool forLibrary_;
  // What the radios and the tick are bound to: the bound values are saved before OK may still
  // be refused, so they reach the settings only once OK is accepted.
  struct Choices {
    int method = 0, trimType = -1;  // radio indexes, -1 none
    int sill = 0;
  } choices_;
  CBButton picture_;
  std::array<CBButton, 4> trimTypes_;
};

}  // namespace qv::modify
