#include "launcher/patch/link_label.h"

#include "host/os/process.h"
#include "host/ui/text_extent.h"
#include "runtime/system_colors.h"

namespace qv::patch {

namespace {

constexpr int kFontHeight = 12;

}  // namespace

CLinkLabel::CLinkLabel(int id, std::string address)
    : StaticText(id, std::move(address)), textColour_(GetSysColor(COLOR_WINDOWTEXT)) {
  setOwnerDraw([this](host::ui::Canvas& c, const host::ui::DrawState& s) { draw(c, s); });
}

host::ui::ControlView CLinkLabel::view() const {
  host::ui::ControlView v = StaticText::view();
  if (isLink_) v.kind = "link";
  return v;
}

bool CLinkLabel::userClick() {
  // Only a web address is opened, never a program or file the text might name.
  return isLink_ && host::os::openAddress(label()) == host::ErrorStatus::eOk;
}

bool CLinkLabel::userPoint(const host::ui::PointerEvent& click) {
  if (click.right || click.x < 0 || click.y < 0 || click.x >= clientRect().right ||
      click.y >= clientRect().bottom)
    return false;
  return userClick();
}

void CLinkLabel::draw(host::ui::Canvas& canvas, const host::ui::DrawState& state) const {
  const host::ui::Rect& r = state.rect;
  const host::ui::Rgb colour = host::ui::fromColorRef(textColour_);
  canvas.fill(r, host::ui::fromColorRef(GetSysColor(COLOR_BTNFACE)));
  canvas.text(r, label(), colour, host::ui::kAlignLeft | host::ui::kAlignVCenter);
  if (!underline_) return;
  // The underline of the dialog's 12-pixel font, just below the text.
  const host::ui::TextExtent size = host::ui::textExtent(label(), kFontHeight);
  const int baseline = (r.top + r.bottom) / 2 + kFontHeight / 2;
  canvas.line(r.left, baseline, r.left + size.width - 1, baseline, colour);
}

}  // namespace qv::patch
