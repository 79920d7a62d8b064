// The choice of the host to start (dialog 102): the admitted installations drawn as rows of
// icon and name; a click or Enter chooses, Escape cancels; the about box is item 16.
#pragma once

#include <array>
#include <string>

#include "host/ui/dialog.h"
#include "host/ui/text_extent.h"
#include "launcher/common/acad_installs.h"
#include "runtime/install_record.h"

namespace qv::launch {

struct CStartApp;

class CAcadChoiceDlg : public host::ui::Dialog {
 public:
  static constexpr int kDialogId = 102;
  static constexpr int kListId = 1000;   // the drawn list of installations
  static constexpr int kAboutItem = 16;  // "Quarvent 정보(&A)..." of the window's menu

  // Layout in pixels.
  static constexpr int kMargin = 15;
  static constexpr int kRowGap = 10;
  static constexpr int kIconGap = 5;
  static constexpr int kIconSize = 32;
  static constexpr int kRowPitch = kIconSize + kRowGap;
  static constexpr int kCaptionHeight = 20;
  static constexpr int kNameHeight = 12;

  CAcadChoiceDlg(CStartApp& app, const QVReg& record);

  // Lists the admitted installations into the entries: their number, or -1 (after message 102)
  // when the host's user key is missing.
  int EnumAcadInstalls();
  // Whether the installation is listed; sets the release kind of entry `index`.
  bool ClassifyAcadRelease(const std::string& release, const std::string& productName, int index);

  const AcadInstall& entry(int i) const { return entries_.at(static_cast<std::size_t>(i)); }
  int count() const { return count_; }
  int selected = -1;  // the chosen entry, -1 none
  int listWidth() const { return listWidth_; }
  // The window: 35 + list width wide, 45 + 42 per entry high.
  host::ui::Rect windowRect() const { return placement().normal; }

  // The pointer at (x, y) of the list: a click there chooses the row whose box holds it; a move
  // raises the frame of the row under it.
  void OnLButtonDown(int x, int y);
  void OnMouseMove(int x, int y);

 private:
  void OnInitDialog();
  bool OnOK();
  void drawList(host::ui::Canvas& canvas) const;
  int rowTop(int i) const { return kMargin + kRowPitch * i; }
  host::ui::TextExtent nameExtent(int i) const;

  CStartApp& app_;
  QVReg record_;
  std::array<AcadInstall, kMaxAcadInstalls> entries_;
  int count_ = 0;
  int listWidth_ = 0;
  int hover_ = -1;
  std::string lastFolder_;
};

// The about box (dialog 100).
void showAboutBox();

}  // namespace qv::launch
