// The colour index dialog (129, "색상 선택"): standard colours, greys and the palette as colour
// strips, a swatch, the colour's name or number in an edit, and ByLayer/ByBlock buttons.
#pragma once

#include <cstdint>

#include "host/ui/dialog.h"

class CColorPalette;
class CColorStrip;

class CAciColorDialog : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 129,
    kStandardStrip = 1000,  // indexes 1 to 9
    kGreyStrip = 1001,      // 250 to 255
    kPalette = 1002,        // 10 to 249
    kColorEdit = 1003,
    kByLayer = 1004,
    kByBlock = 1005,
    kSwatch = 1006,
    kInvalidText = 1007,
  };

  // `byBlockByLayer` shows the ByLayer and ByBlock buttons and names 0 "ByBlock"; BYLAYER
  // (256) and BYBLOCK (0) are shown in the colours of the two display indexes.
  CAciColorDialog(int startIndex, bool byBlockByLayer, int byLayerDisplay, int byBlockDisplay);

  int DoModal() { return doModal(); }
  // After OK: the picked index and the swatch colour (COLORREF).
  int GetColorIndex() const { return index_; }
  std::uint32_t GetRgb() const { return rgb_; }

 private:
  void OnInit();
  void OnCell(int base, const host::ui::Notification& n, bool twice);
  // Picks an index: swatch, name, warning hidden.
  void Pick(int index);
  // Reads the edit: a number from 0 to 256 or a colour's name picks it, anything else shows
  // the warning and keeps the pick.
  void CheckEdit();
  bool OnOK();
  std::uint32_t DisplayColor(int index) const;

  bool byBlockByLayer_;
  int byLayerDisplay_, byBlockDisplay_;
  int index_;
  std::uint32_t rgb_ = 0;
  CColorStrip* standard_ = nullptr;
  CColorStrip* greys_ = nullptr;
  CColorPalette* palette_ = nullptr;
  CColorStrip* swatch_ = nullptr;
};
