// An owner-drawn button that shows its text beside a colour swatch, with a drop-down arrow.
#pragma once

#include <cstdint>
#include <string>

#include "host/ui/control.h"

namespace host::ui {
class Dialog;
}

class CAcadColorButton : public host::ui::Button {
 public:
  static constexpr int kFrameWidth = 1;
  static constexpr int kArrowAreaWidth = 18;
  static constexpr int kArrowWidth = kArrowAreaWidth / 3;
  // The sample whose measure sizes the text area, and the nominal cell of the dialog font.
  static constexpr const char* kSampleText = "BYLAYERX";
  static constexpr int kCharWidth = 6, kCharHeight = 13;

  CAcadColorButton(int id, std::string text);
  static CAcadColorButton& Create(host::ui::Dialog& dialog, int id, const std::string& text,
                                  int width, int height);

  // The swatch colour (COLORREF); the button is painted anew on its next draw.
  void SetColor(std::uint32_t colorref) { color_ = colorref; }
  // The swatch and the colour number the button stands for (256 ByLayer, 0 ByBlock, 1 to 255),
  // said beside it at the terminal: a ByLayer swatch shows its layer's colour.
  void SetColor(std::uint32_t colorref, int color) {
    color_ = colorref;
    setColorNumber(color);
  }
  std::uint32_t GetColor() const { return color_; }
  void SetTextColor(std::uint32_t colorref) { textColor_ = colorref; }
  std::uint32_t GetTextColor() const { return textColor_; }

  // A pressed button (selected and focused) draws its frame sunken.
  void SetPressed(bool on) { pressed_ = on; }

  // The text width in pixels in the nominal dialog font.
  static int MeasureText(const std::string& text);
  // A colour as a disabled button shows it: each channel's top bit set, then any channel above
  // 200 lowered by 100.
  static std::uint32_t Lightened(std::uint32_t colorref);

 private:
  void Draw(host::ui::Canvas& canvas, const host::ui::DrawState& state) const;

  std::uint32_t color_ = 0;
  std::uint32_t textColor_;
  bool pressed_ = false;
};
