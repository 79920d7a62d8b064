// CColorButton: an owner-drawn button showing a colour swatch (with a drop arrow when it has
// no caption), attached to a button of the dialog's template.
#pragma once

#include <cstdint>

#include "host/ui/control.h"

namespace host::ui {
class Dialog;
}

class CColorButton {
 public:
  // False, nothing stored, when the dialog has no button of that id.
  bool Attach(int id, host::ui::Dialog& parent, std::uint32_t swatch, std::uint32_t textColor,
              int spare, int borderWidth);

  // The swatch colour (COLORREF). The button then stands for the colour number nearest it
  // (said beside it at the terminal) until SetColorNumber names the number it stands for: a
  // ByLayer swatch shows its layer's colour.
  void SetColor(std::uint32_t colorref);
  void SetColorNumber(int color);
  // The swatch and the colour number the dialog holds (256 ByLayer, 0 ByBlock, 1 to 255), which
  // the swatch may show otherwise (a ByLayer colour in its layer's colour).
  void SetColor(std::uint32_t colorref, int color);
  void SetTextColor(std::uint32_t colorref) { textColor_ = colorref; }
  std::uint32_t GetColor() const { return swatch_; }
  std::uint32_t GetTextColor() const { return textColor_; }
  int GetBorderWidth() const { return borderWidth_; }
  int GetSpare() const { return spare_; }
  host::ui::Button* Window() const { return button_; }

  // The colour a disabled button shows: each component's top bit set, then any component above
  // 200 lowered by 100 (`lower` off for the caption), red and blue exchanged.
  static std::uint32_t Lightened(std::uint32_t colorref, bool lower = true);

  void DrawItem(host::ui::Canvas& canvas, const host::ui::DrawState& state) const;

 private:
  host::ui::Button* button_ = nullptr;
  std::uint32_t swatch_ = 0, textColor_ = 0;
  int spare_ = 0, borderWidth_ = 1;
};
