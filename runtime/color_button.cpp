// Drawing of the colour swatch button: swatch, 3-D edge, focus, separator and drop arrow.
#include "runtime/color_button.h"

#include <utility>

#include "host/ui/dialog.h"
#include "runtime/color_tools.h"
#include "runtime/system_colors.h"

using host::ui::Canvas;
using host::ui::fromColorRef;
using host::ui::Rect;
using host::ui::Rgb;

bool CColorButton::Attach(int id, host::ui::Dialog& parent, std::uint32_t swatch,
                          std::uint32_t textColor, int spare, int borderWidth) {
  auto* button = parent.get<host::ui::Button>(id);
  if (!button) return false;
  button_ = button;
  swatch_ = swatch, textColor_ = textColor, spare_ = spare, borderWidth_ = borderWidth;
  button_->setOwnerDraw(
      [this](Canvas& canvas, const host::ui::DrawState& state) { DrawItem(canvas, state); });
  return true;
}

void CColorButton::SetColor(std::uint32_t colorref) {
  swatch_ = colorref;
  if (button_) button_->setColorNumber(NearestColorIndex(colorref));
}

void CColorButton::SetColorNumber(int color) {
  if (button_) button_->setColorNumber(color);
}

void CColorButton::SetColor(std::uint32_t colorref, int color) {
  swatch_ = colorref;
  SetColorNumber(color);
}

std::uint32_t CColorButton::Lightened(std::uint32_t colorref, bool lower) {
  std::uint32_t red = 0, green = 0, blue = 0;
  for (auto [shift, part] : {std::pair{0, &red}, {8, &green}, {16, &blue}}) {
    std::uint32_t c = ((colorref >> shift) & 0xFF) | 0x80;
    if (lower && c > 200) c -= 100;
    *part = c;
  }
  // Red and blue change places: a disabled red swatch greys towards blue.
  return blue | green << 8 | red << 16;
}

namespace {

void drawEdge(Canvas& canvas, Rect r, int passes, Rgb light, Rgb dark) {
  for (int i = 0; i < passes; ++i) {
    canvas.line(r.left, r.top, r.right - 1, r.top, light);
    canvas.line(r.left, r.top, r.left, r.bottom - 1, light);
    canvas.line(r.left + 1, r.bottom - 1, r.right - 1, r.bottom - 1, dark);
    canvas.line(r.right - 1, r.top + 1, r.right - 1, r.bottom - 1, dark);
    r = r.deflated(1);
  }
}

void focusRect(Canvas& canvas, const Rect& r) {
  canvas.frame(r, Rgb{0, 0, 0});
}

}  // namespace

void CColorButton::DrawItem(Canvas& canvas, const host::ui::DrawState& state) const {
  const Rect& item = state.rect;
  Rect focus = item.deflated(borderWidth_ + 1), swatchRect = item;
  const std::string caption = button_ ? button_->label() : std::string();
  if (caption.empty()) {
    swatchRect = {item.left + 5, item.top + 4, item.right - 15, item.bottom - 4};
    focus = swatchRect.deflated(1);
  }
  Rgb arrow{0, 0, 0};
  std::uint32_t swatch = swatch_;
  if (state.disabled) {
    arrow = {128, 128, 128};
    swatch = Lightened(swatch_);
  }
  canvas.fillFramed(swatchRect, fromColorRef(swatch), Rgb{0, 0, 0});
  const Rgb light = fromColorRef(qv::GetSysColor(qv::COLOR_BTNHIGHLIGHT));
  const Rgb dark = fromColorRef(qv::GetSysColor(qv::COLOR_BTNSHADOW));
  drawEdge(canvas, item, borderWidth_, light, dark);
  if (state.focused) {
    // Pressed, the edge sinks and the focus frame (drawn twice by XOR) goes away.
    if (state.pressed)
      drawEdge(canvas, item, borderWidth_, dark, light);
    else
      focusRect(canvas, focus);
  }
  if (caption.empty()) {
    canvas.line(item.right - 10, item.top + 4, item.right - 10, item.bottom - 4, light);
    canvas.line(item.right - 11, item.top + 4, item.right - 11, item.bottom - 4, dark);
    const int y = item.bottom / 2;
    canvas.line(item.right - 4, y - 1, item.right - 9, y - 1, arrow);
    canvas.line(item.right - 5, y, item.right - 8, y, arrow);
    canvas.pixel(item.right - 4, y - 1, arrow);
    canvas.pixel(item.right - 5, y, arrow);
    canvas.pixel(item.right - 6, y + 1, arrow);
  } else {
    const std::uint32_t ink = state.disabled ? Lightened(textColor_, false) : textColor_;
    canvas.text(item, caption, fromColorRef(ink), host::ui::kAlignCenter | host::ui::kAlignVCenter);
  }
}
