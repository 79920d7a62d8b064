/*
 * Paints a button as a text label, shortened with "..." to fit its width. SubclassItem ties the
 * label to a dialog item and installs the drawing callback; SetText stores the full text, which
 * DrawItem passes through Fit at each paint.
 */
#include "runtime/path_label.h"

#include "host/ui/canvas.h"
#include "host/ui/dialog.h"
#include "runtime/system_colors.h"
#include "runtime/text_metrics.h"

namespace {

// The start of the character at or after byte `index` of UTF-8 text.
std::size_t charStart(const std::string& text, std::size_t index) {
  // Bytes of the form 10xxxxxx continue a character. For a two-byte character at 0, index 1 moves
  // on to 2, so cuts do not split it.
  while (index < text.size() && (static_cast<unsigned char>(text[index]) & 0xC0) == 0x80)
    ++index;
  return index;
}

}  // namespace

bool CPathLabel::SubclassItem(int id, host::ui::Dialog& parent, bool pathEllipsis) {
  auto* button = parent.get<host::ui::Button>(id);
  if (!button) return false;
  parent_ = &parent;
  id_ = id;
  pathEllipsis_ = pathEllipsis;
  // The callback holds `this`, so the label must stay at its address for as long as the button may
  // draw.
  button->setOwnerDraw([this](host::ui::Canvas& canvas, const host::ui::DrawState& state) {
    DrawItem(canvas, state);
  });
  return true;
}

void CPathLabel::SetText(const std::string& text) {
  text_ = text;
  // Before SubclassItem the text is just stored. Afterwards the item and its tooltip get the full
  // text, even when the painted one is shortened.
  if (!parent_) return;
  parent_->setItemText(id_, text);
  parent_->setToolTip(id_, text);
}

std::string CPathLabel::Fit(const std::string& text, int width, bool pathEllipsis) {
  if (qv::TextWidth(text) <= width) return text;
  const std::string dots = "...";
  if (pathEllipsis) {
    // Drop whole leading folders after the first component, then characters, keeping the end.
    const std::size_t firstSep = text.find_first_of("/\\", 1);
    const std::string head = firstSep == std::string::npos ? "" : text.substr(0, firstSep + 1);
    for (std::size_t cut = head.size(); cut < text.size(); cut = charStart(text, cut + 1)) {
      const std::string tail = text.substr(cut);
      if (qv::TextWidth(head + dots + tail) <= width) return head + dots + tail;
    }
    // Reached when the head leaves no room for any tail: it is given up and the longest fitting
    // end is kept. Bare dots are returned even if they are wider than `width`.
    for (std::size_t cut = 0; cut < text.size(); cut = charStart(text, cut + 1))
      if (qv::TextWidth(dots + text.substr(cut)) <= width) return dots + text.substr(cut);
    return dots;
  }
  std::string kept;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t next = charStart(text, i + 1);
    if (qv::TextWidth(kept + text.substr(i, next - i) + dots) > width) break;
    kept += text.substr(i, next - i);
    i = next;
  }
  return kept + dots;
}

void CPathLabel::DrawItem(host::ui::Canvas& canvas, const host::ui::DrawState& state) const {
  const host::ui::Rect& r = state.rect;
  canvas.fill(
      r, host::ui::fromColorRef(state.disabled ? qv::GetSysColor(qv::COLOR_BTNFACE) : background_));
  canvas.text(r, Fit(text_, r.width(), pathEllipsis_), host::ui::fromColorRef(textColor_),
              host::ui::kAlignLeft | host::ui::kAlignVCenter);
}
