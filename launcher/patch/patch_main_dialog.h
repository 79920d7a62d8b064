// The patch program's main window (dialog 143): a backdrop over the whole screen with the
// title picture and the patch's version; its first timer tick shows the notes and runs the
// installation, then the program ends.
#pragma once

#include <string>

#include "host/ui/threaded_dialog.h"
#include "runtime/picture_button.h"

namespace qv::patch {

// The headless screen the backdrop covers.
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

// Pixel row y of `r` in blue 255 - 4 * floor(63 * y / height): 255 at the top, 7 at the bottom.
void FillGradient(host::ui::Canvas& canvas, const host::ui::Rect& r);
// "2002/03/30 Patch v1.0" in white, ending at the right edge, 10 pixels above the bottom.
void DrawVersionCaption(host::ui::Canvas& canvas, const host::ui::Rect& r);

class CPatchMainDlg : public host::ui::ThreadedDialog {
 public:
  static constexpr int kDialogId = 143;
  static constexpr int kBackdropId = 1000;

  CPatchMainDlg();
  // True after a whole installation.
  bool installed() const { return installed_; }

 private:
  void OnInitDialog();
  void OnTimer(int id);
  void paint(host::ui::Canvas& canvas) const;

  CMaskBitmap titlePicture_;
  bool firstTick_ = true;
  bool installed_ = false;
};

struct CPatchApp {
  // The whole run; the exit status: 0 after a whole installation, 1 otherwise.
  static int InitInstance();
};

}  // namespace qv::patch
