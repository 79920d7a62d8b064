// Painting of the colour button: separator, arrow, text, frame and swatch.
#include "runtime/acad_color_button.h"

#include <algorithm>
#include <memory>

#include "host/ui/canvas.h"
#include "host/ui/dialog.h"
#include "runtime/color_strip.h"

using host::ui::Canvas;
using host::ui::fromColorRef;
using host::ui::Rect;
using host::ui::Rgb;

// Paints a push button by hand: a colour swatch at the left, the label beside it, and a drop-down
// arrow in a strip at the right. The constructor registers Draw as the painter, and Draw reads the
// stored colours and pressed flag each time it runs, so the setters only have to store values.
// Create builds the button inside a dialog and sizes it. MeasureText and Lightened are the pure
// helpers that Draw uses for the text width and the disabled swatch.
CAcadColorButton::CAcadColorButton(int id, std::string text)
    : Button(id, std::move(text), host::ui::ButtonStyle::Push), textColor_(qv::kWindowText) {
  setOwnerDraw([this](Canvas& canvas, const host::ui::DrawState& state) { Draw(canvas, state); });
}

// The dialog takes ownership through the unique_ptr; the returned reference is good only as long
// as the dialog keeps the button.
CAcadColorButton& CAcadColorButton::Create(host::ui::Dialog& dialog, int id,
                                           const std::string& text, int width, int height) {
  CAcadColorButton& button = dialog.add(std::make_unique<CAcadColorButton>(id, text));
  button.setSize(width, height);
  return button;
}

int CAcadColorButton::MeasureText(const std::string& text) {
  int characters = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a three-byte Hangul
  // syllable counts once and takes 6 pixels like a Latin letter.
  for (unsigned char c : text)
    characters += (c & 0xC0) != 0x80;
  return characters * kCharWidth;
}

std::uint32_t CAcadColorButton::Lightened(std::uint32_t colorref) {
  std::uint32_t out = 0;
  // Every result lies between 101 and 200: 0 becomes 128, 80 becomes 208 and then 108, and 255
  // becomes 155.
  for (int shift : {0, 8, 16}) {
    std::uint32_t channel = ((colorref >> shift) & 0xFF) | 0x80;
    if (channel > 200) channel -= 100;
    out |= channel << shift;
  }
  return out;
}

void CAcadColorButton::Draw(Canvas& canvas, const host::ui::DrawState& state) const {
  const Rect& r = state.rect;
  const Rgb highlight = fromColorRef(qv::kButtonHighlight);
  const Rgb shadow = fromColorRef(qv::kButtonShadow);
  const int textWidth = MeasureText(kSampleText), textHeight = kCharHeight;

  // Separator of the arrow area.
  const int separator = r.right - kArrowAreaWidth;
  // A dark line with a light one just right of it reads as an engraved groove.
  canvas.line(separator, r.top + 4, separator, r.bottom - 4, shadow);
  canvas.line(separator + 1, r.top + 4, separator + 1, r.bottom - 4, highlight);

  // The arrow: a filled triangle pointing down, centred in the arrow area.
  const Rgb arrow = state.disabled ? Rgb{128, 128, 128} : Rgb{0, 0, 0};
  const int arrowLeft = separator + (kArrowAreaWidth - kArrowWidth) / 2;
  // A width of 6 gives 3 rows; each row moves both ends in by one, running over offsets 0 to 5, 1
  // to 4 and 2 to 3.
  const int arrowRows = (kArrowWidth + 1) / 2;
  const int arrowTop = r.top + (r.height() - arrowRows) / 2;
  for (int row = 0; row < arrowRows; ++row)
    canvas.line(arrowLeft + row, arrowTop + row, arrowLeft + kArrowWidth - 1 - row, arrowTop + row,
                arrow);

  // The text on one line after the swatch, a square of the text's height.
  const int inset = kFrameWidth + 3;
  const int swatchTop = r.top + (r.height() - textHeight) / 2;
  const Rect swatch{r.left + inset, swatchTop, r.left + inset + textHeight, swatchTop + textHeight};
  // The width comes from kSampleText, 8 x 6 = 48 pixels, not from the label, and is cut at the
  // separator to keep the text off the arrow.
  const Rect textArea{swatch.right + 4, r.top, std::min(swatch.right + 4 + textWidth, separator),
                      r.bottom};
  // Setting the top bit of each channel turns black ink into mid grey, 128 each.
  const std::uint32_t ink = state.disabled ? (textColor_ | 0x808080) : textColor_;
  canvas.text(textArea, label(), fromColorRef(ink), host::ui::kAlignLeft | host::ui::kAlignVCenter);

  // The frame: raised, sunken while pressed with the focus.
  const bool sunken = (pressed_ || state.pressed) && state.focused;
  const Rgb topLeft = sunken ? shadow : highlight, bottomRight = sunken ? highlight : shadow;
  for (int i = 0; i < kFrameWidth; ++i) {
    canvas.line(r.left + i, r.top + i, r.right - 1 - i, r.top + i, topLeft);
    canvas.line(r.left + i, r.top + i, r.left + i, r.bottom - 1 - i, topLeft);
    canvas.line(r.left + i, r.bottom - 1 - i, r.right - 1 - i, r.bottom - 1 - i, bottomRight);
    canvas.line(r.right - 1 - i, r.top + i, r.right - 1 - i, r.bottom - 1 - i, bottomRight);
  }

  // Only the painted colour is lightened; color_ stays as set, so GetColor gives the same answer
  // while the button is disabled.
  const std::uint32_t swatchColor = state.disabled ? Lightened(color_) : color_;
  canvas.fillFramed(swatch, fromColorRef(swatchColor), Rgb{0, 0, 0});
}
