// CListCtrlEx, the report list of whole rows with title tips, and its tip CTitleTipWnd.
#include <algorithm>

#include "host/ui/dialog.h"
#include "host/ui/key_event.h"
#include "runtime/system_colors.h"
#include "runtime/text_metrics.h"
#include "text/textconv.h"

namespace qv::textconv {

using host::ui::Rect;

// Shows the tip only for text its cell cuts off. Hiding first means a text that fits also clears
// the tip of the cell before it.
void CTitleTipWnd::Show(const Rect& cell, const std::string& text, int offset, bool selected) {
  Hide();
  if (!list_ || cell.width() <= 0) return;
  const int width = qv::TextWidth(text);
  // Both offsets and two more pixels count as used: a cell 100 wide with offset 6 holds a text of
  // 86, and at 87 the tip appears.
  if (width <= cell.width() - 2 * offset - 2) return;
  // Paint indents the text by kMargin, so taking kMargin off here puts the tip's text exactly at
  // cell.left + offset.
  const int left = cell.left + offset - kMargin;
  window_ = {left, cell.top, left + width + 2 * kMargin + 2, cell.bottom};
  text_ = text;
  selected_ = selected;
  visible_ = true;
  if (list_->Window()) list_->Window()->setShownTip(text_);
}

void CTitleTipWnd::Hide() {
  visible_ = false;
  if (list_ && list_->Window()) list_->Window()->setShownTip({});
}

void CTitleTipWnd::Paint(host::ui::Canvas& canvas) const {
  if (!visible_) return;
  // The colours follow the selection as it was at Show; a later change of row shows only after the
  // next Show.
  const std::uint32_t back = qv::GetSysColor(selected_ ? qv::COLOR_HIGHLIGHT : qv::COLOR_WINDOW);
  const std::uint32_t ink =
      qv::GetSysColor(selected_ ? qv::COLOR_HIGHLIGHTTEXT : qv::COLOR_WINDOWTEXT);
  canvas.fillFramed(window_, host::ui::fromColorRef(back), host::ui::Rgb{0, 0, 0});
  canvas.text({window_.left + kMargin, window_.top, window_.right, window_.bottom}, text_,
              host::ui::fromColorRef(ink), host::ui::kAlignLeft | host::ui::kAlignVCenter);
}

// The base class must have attached first, because the handlers below are set on its list_. They
// capture this object, so it has to live as long as they can be called.
bool CListCtrlEx::SubclassItem(int id, host::ui::Dialog& parent) {
  if (!CEditReportList::SubclassItem(id, parent)) return false;
  tip_.Create(*this);
  // The tip goes with the focus, as the window's own kill-focus handling hides it.
  parent.on(id, host::ui::Notify::KillFocus, [this] { OnKillFocus(); });
  // Drawing order matters: rows first, then the open editor over its cell, then the tip on top of
  // both.
  list_->setOwnerDraw([this](host::ui::Canvas& canvas, const host::ui::DrawState&) {
    for (int row = 0; row < list_->count(); ++row)
      DrawItem(canvas, row);
    if (const CReportCellEdit* edit = Editor()) {
      canvas.fillFramed(edit->EditRect(), host::ui::Rgb{255, 255, 255}, host::ui::Rgb{0, 0, 0});
      canvas.text(edit->EditRect(), edit->Text(), host::ui::Rgb{0, 0, 0},
                  host::ui::kAlignLeft | host::ui::kAlignVCenter);
    }
    tip_.Paint(canvas);
  });
  // The pointer of a person or a script: moves show the tips, clicks come to OnLButtonDown.
  list_->setMoveHandler([this](const host::ui::PointerEvent& at) {
    OnMouseMove(at.x, at.y);
    return true;
  });
  list_->setCellLocator([this](int row, int column) { return GetCellRect(row, column); });
  list_->setPointerHandler([this](const host::ui::PointerEvent& click) {
    int row = -1, column = -1;
    // A click off the cells is left unhandled, so it neither hides the tip nor notifies the
    // parent.
    if (!CellHitTest(click.x, click.y, row, column)) return false;
    // Alt opens the editor only with the left button; a right click with Alt goes the way of a
    // plain click.
    OnLButtonDown(click.x, click.y, click.alt && !click.right);
    if (click.doubleClick && !click.alt) OnLButtonDblClk(click.x, click.y);
    return true;
  });
  // Keys and typing reach the open editor. Without one a key hides the tip, and the keys the
  // dialog moves or closes by go on to it.
  list_->setCellEditing({nullptr,
                         [this](const host::ui::KeyEvent& key) {
                           CReportCellEdit* edit = Editor();
                           if (!edit) {
                             OnKeyDown(key.key);
                             return key.key != host::ui::VK_TAB && key.key != host::ui::VK_RETURN &&
                                    key.key != host::ui::VK_ESCAPE;
                           }
                           // Enter and Escape reach the editor as control characters through
                           // OnChar, and other keys as the character they type.
                           if (key.key == host::ui::VK_RETURN || key.key == host::ui::VK_ESCAPE)
                             edit->OnChar(key.key == host::ui::VK_RETURN ? qv::kEnterKey
                                                                         : qv::kEscapeKey);
                           else
                             edit->Type(key.character);
                           return true;
                         },
                         [this](const std::string& text) {
                           if (!Editor()) return false;
                           Editor()->Type(text);
                           return true;
                         }});
  return true;
}

host::ui::Rect CListCtrlEx::HighlightRect(int row) const {
  Rect r = CEditReportList::HighlightRect(row);
  // The highlight runs to the right edge even where the columns end before it.
  if (list_ && r.right < list_->clientRect().width()) r.right = list_->clientRect().width();
  return r;
}

// An empty rectangle answers for a missing list, another view or a cell out of range.
Rect CListCtrlEx::GetCellRect(int row, int column) const {
  if (!list_ || GetViewType() != qv::LVS_REPORT || row < 0 || row >= list_->count() || column < 0 ||
      column >= list_->columnCount())
    return {};
  Rect r = ItemRect(row);
  // Widths of the columns before this one are added to the row's left edge.
  for (int c = 0; c < column; ++c)
    r.left += list_->columnWidth(c);
  // The cell ends at the client edge at the latest, so a column running out of view counts as
  // narrower and its text gets a tip sooner.
  r.right = std::min(r.left + list_->columnWidth(column), list_->clientRect().right);
  return r;
}

std::string CListCtrlEx::GetCellText(int row, int column) const {
  if (!list_ || GetViewType() != qv::LVS_REPORT) return {};
  // A column out of range yields this fixed sentence as the cell's text, not an empty string; the
  // row is not checked here.
  if (column < 0 || column >= list_->columnCount()) return "We better never fall through to here!";
  return list_->itemText(row, column);
}

int CListCtrlEx::GetColumnWidth(int column) const {
  return list_ && GetViewType() == qv::LVS_REPORT ? list_->columnWidth(column) : 0;
}

bool CListCtrlEx::CellHitTest(int x, int y, int& row, int& column) const {
  row = HitTestCell(x, y, column);
  return row >= 0;
}

void CListCtrlEx::OnMouseMove(int x, int y) {
  int row = -1, column = -1;
  if (!CellHitTest(x, y, row, column)) {
    tip_.Hide();
    return;
  }
  Rect cell = GetCellRect(row, column);
  cell.top -= 1;
  // Column 0 is widened by 2 and given offset 2, so its text starts at the true cell edge. In a
  // column 100 wide, 96 fit in column 0 and 86 in the others.
  if (column == 0) cell.left -= 2;
  const bool selected = list_->selectedRow() == row;
  tip_.Show(cell, GetCellText(row, column), column == 0 ? 2 : 6, selected);
}

// With Alt the click edits column 0 of the row, whichever column was hit, and the result tells
// whether an editor opened. A plain click returns false.
bool CListCtrlEx::OnLButtonDown(int x, int y, bool alt) {
  int row = -1, column = -1;
  const bool hit = CellHitTest(x, y, row, column);
  if (alt) {
    if (!hit) return false;
    SetFocus();
    list_->selectRow(row);
    return EditCell(row, 0) != nullptr;
  }
  // The click selects its row as the list's own handling does, telling the dialog.
  if (hit && list_->selectedRow() != row) list_->userSelect(row);
  // The tip is renewed after the selection, since OnMouseMove reads the selected row to choose its
  // colours.
  OnMouseMove(x, y);
  NotifyParent();
  return false;
}

// Runs for keys pressed while no editor is open, including Tab, Enter and Escape, which the dialog
// then handles as well.
void CListCtrlEx::OnKeyDown(int key) {
  (void)key;
  tip_.Hide();
  NotifyParent();
}

void CListCtrlEx::OnKillFocus() {
  tip_.Hide();
}

// Draws the list into a new canvas of its client size; without a list the canvas is 0 by 0.
host::ui::Canvas CListCtrlEx::Paint() const {
  const Rect client = list_ ? list_->clientRect() : Rect{};
  host::ui::Canvas canvas(client.width(), client.height());
  if (list_) list_->paint(canvas, {client});
  return canvas;
}

void CListCtrlEx::NotifyParent() {
  // Counted before the parent is looked up, so notices without a parent are included.
  ++notified_;
  if (!Parent()) return;
  host::ui::Notification n;
  n.id = GetDlgCtrlID();
  n.code = host::ui::Notify::Changed;
  // The item field carries kNotifyCode in place of a row, so a handler must not use it as a row
  // index.
  n.item = kNotifyCode;
  Parent()->dispatch(n);
}

}  // namespace qv::textconv
