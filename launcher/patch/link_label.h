// CLinkLabel: a static text drawn in its own colour and font that opens its text, a web
// address, with the desktop's opener when clicked.
#pragma once

#include <cstdint>
#include <string>

#include "host/ui/control.h"

namespace qv::patch {

class CLinkLabel : public host::ui::StaticText {
 public:
  CLinkLabel(int id, std::string address);

  void SetTextColor(std::uint32_t colorRef) { textColour_ = colorRef; }
  void SetFontUnderline(bool on) { underline_ = on; }
  void SetLink(bool on) { isLink_ = on; }
  // The pointer shown over the label (a cursor resource); 0 the default.
  void SetLinkCursor(int cursor) { linkCursor_ = cursor; }
  int linkCursor() const { return linkCursor_; }

  host::ui::ControlView view() const override;
  bool userClick() override;
  bool userPoint(const host::ui::PointerEvent& click) override;

 private:
  void draw(host::ui::Canvas& canvas, const host::ui::DrawState& state) const;

  std::uint32_t textColour_;
  bool underline_ = false;
  bool isLink_ = true;
  int linkCursor_ = 0;
};

}  // namespace qv::patch
