// CPathLabel: an owner-drawn button that shows a text (a folder path) on a coloured face, cut
// with an ellipsis in the middle of a path or at its end when it does not fit, and the whole
// text as its tooltip.
#pragma once

#include <cstdint>
#include <string>

#include "host/ui/control.h"

namespace host::ui {
class Dialog;
class Canvas;
}  // namespace host::ui

class CPathLabel {
 public:
  // False, nothing stored, when the dialog has no button of that id.
  bool SubclassItem(int id, host::ui::Dialog& parent, bool pathEllipsis = true);
  void SetText(const std::string& text);
  const std::string& GetText() const { return text_; }
  void SetTextColor(std::uint32_t colorref) { textColor_ = colorref; }
  void SetBackColor(std::uint32_t colorref) { background_ = colorref; }

  void DrawItem(host::ui::Canvas& canvas, const host::ui::DrawState& state) const;

  // The text as it fits `width` pixels: the last folders kept after "..." for a path (the
  // first component kept too when room allows), else cut at the end with "...".
  static std::string Fit(const std::string& text, int width, bool pathEllipsis);

 private:
  host::ui::Dialog* parent_ = nullptr;
  int id_ = 0;
  std::string text_;
  std::uint32_t textColor_ = 0, background_ = 0xFFFFFF;
  bool pathEllipsis_ = true;
};
