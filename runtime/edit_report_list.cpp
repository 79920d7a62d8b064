// The editable report list: hit tests, in-place editors, shortening and row drawing.
#include "runtime/edit_report_list.h"

#include <algorithm>

#include "host/ui/dialog.h"
#include "runtime/system_colors.h"
#include "runtime/text_metrics.h"

using host::ui::Canvas;
using host::ui::fromColorRef;
using host::ui::Rect;

namespace qv {

std::string ShortenText(const std::string& text, int available, int margin) {
  // Empty text and text that fits with its margin come back without dots, so a caller can compare
  // the result with the text to learn whether it was cut, as DrawItem does.
  if (text.empty() || available >= margin + TextWidth(text)) return text;
  std::string cut = text;
  auto dropLast = [&] {
    std::size_t end = cut.size() - 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the end steps back to the lead
    // byte and the whole character goes: for EA B0 80 it moves from 80 over B0 to EA, and three
    // bytes are erased.
    while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80)
      --end;
    cut.erase(end);
  };
  auto characters = [&] {
    return std::count_if(cut.begin(), cut.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  };
  // One character stays even when it and the dots are too wide, so the result can exceed the
  // available width; cut thus never becomes empty, which dropLast relies on.
  while (characters() > 1 && margin + TextWidth(cut) + TextWidth("...") > available)
    dropLast();
  return cut + "...";
}

}  // namespace qv

CReportCellEdit::CReportCellEdit(CEditReportList& list, int row, int column, std::string text,
                                 const Rect& rect, int align, bool grows, bool escapeCancels)
    : list_(list),
      row_(row),
      column_(column),
      rowKey_(list.Window() ? list.Window()->rowKey(row) : 0),
      initial_(text),
      text_(std::move(text)),
      rect_(rect),
      align_(align),
      grows_(grows),
      escapeCancels_(escapeCancels) {}

void CReportCellEdit::Type(const std::string& characters) {
  if (characters.empty()) return;
  if (selectedAll_) text_.clear();
  selectedAll_ = false;
  text_ += characters;
  Tell();
  const int width = qv::TextWidth(text_) + 5;
  // The box widens with the text up to the list's right edge and does not shrink again. With left
  // 4, right 51 and a list edge at 300, a text 70 wide needs 75, so the right edge becomes min(79,
  // 300) = 79.
  if (grows_ && width > rect_.width()) {
    const int listRight = list_.Window() ? list_.Window()->clientRect().right : rect_.right;
    rect_.right = std::min(rect_.left + width, std::max(rect_.right, listRight));
  }
}

int CReportCellEdit::Row() const {
  return list_.Window() ? list_.Window()->rowOfKey(rowKey_) : row_;
}

Rect CReportCellEdit::EditRect() const {
  Rect rect = rect_;
  // rect_ belongs to the row the editor was opened on, so the box shifts by the rows moved since:
  // opened on row 2 and now on row 5, it lies 48 lower. For a row that is gone it stays where it
  // was opened.
  if (const int row = Row(); row >= 0) {
    rect.top += (row - row_) * CEditReportList::kRowHeight;
    rect.bottom += (row - row_) * CEditReportList::kRowHeight;
  }
  return rect;
}

void CReportCellEdit::Tell() const {
  if (list_.Window())
    list_.Window()->setEditing("row " + std::to_string(Row()) + ", column " +
                               std::to_string(column_) + ": \"" + text_ + "\"");
}

void CReportCellEdit::Retype(const std::string& text) {
  selectedAll_ = true;
  // Type returns at once for empty text and would leave the old content standing, so clearing is
  // done here.
  if (text.empty()) {
    text_.clear();
    selectedAll_ = false;
    Tell();
    return;
  }
  Type(text);
}

void CReportCellEdit::OnChar(int ch) {
  if (ch == qv::kBackKey) {
    // The selected text, else the character before the caret (at the end).
    if (selectedAll_) {
      text_.clear();
    } else if (!text_.empty()) {
      std::size_t end = text_.size() - 1;
      while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
        --end;
      text_.erase(end);
    }
    selectedAll_ = false;
    Tell();
    return;
  }
  if (ch != qv::kEnterKey && ch != qv::kEscapeKey) {
    Type(std::string(1, char(ch)));
    return;
  }
  // OnKillFocus reads this state, so it is set before the focus moves: 1 for Enter, 2 for Escape,
  // and 0 stays when the edit ends some other way. SetFocus destroys this editor, so no member may
  // be touched after it.
  endState_ = ch == qv::kEnterKey ? 1 : 2;
  list_.SetFocus();  // ends the edit
}

// Taking the pointer out of the list first leaves Editor() null while the dialog handles the
// report. A handler that calls SetFocus or opens another cell therefore does not end this edit a
// second time.
void CReportCellEdit::OnKillFocus() {
  // The editor closes with this call: keep it alive until the report is sent.
  std::unique_ptr<CReportCellEdit> self = std::move(list_.editor_);
  if (list_.Window()) list_.Window()->setEditing({});
  // Its row was deleted while the editor was open: the text belongs to no row left.
  const int row = Row();
  if (row < 0) return;
  host::ui::Notification n;
  n.id = list_.GetDlgCtrlID();
  n.code = host::ui::Notify::EndLabelEdit;
  n.item = row;
  n.subItem = column_;
  n.endState = endState_;
  // A cancelled edit is still reported, but marked as having no text; with escapeCancels_ off,
  // Escape sends the text like any other ending.
  if (endState_ == 2 && escapeCancels_)
    n.noText = true;
  else
    n.text = text_;
  if (list_.Parent()) list_.Parent()->dispatch(n);
}

CEditReportList::CEditReportList()
    : textColor_(qv::GetSysColor(qv::COLOR_WINDOWTEXT)),
      textBkColor_(qv::GetSysColor(qv::COLOR_WINDOW)),
      bkColor_(qv::GetSysColor(qv::COLOR_WINDOW)) {}

CEditReportList::~CEditReportList() = default;

bool CEditReportList::SubclassItem(int id, host::ui::Dialog& parent) {
  id_ = id;
  parent_ = &parent;
  list_ = parent.get<host::ui::ReportList>(id);
  // id_ and parent_ are already set when the control is not found; the other methods test list_ to
  // tell whether the list is attached.
  if (!list_) return false;
  style_ = (style_ & ~qv::LVS_TYPEMASK) | qv::LVS_REPORT | qv::LVS_OWNERDRAWFIXED;
  fullRow_ = true;
  list_->setFullRowSelect(true);
  clientWidth_ = list_->clientRect().width();
  // The callbacks set here and below capture this object, so it must stay at its address for as
  // long as the list can call them.
  list_->setOwnerDraw([this](Canvas& canvas, const host::ui::DrawState&) {
    for (int row = 0; row < list_->count(); ++row)
      DrawItem(canvas, row);
  });
  if (list_->editLabels()) style_ |= qv::LVS_EDITLABELS;
  // A double click on a cell opens its editor once the dialog was told of it, as the window
  // does; the open editor takes the keys and typing that reach the list, and ends when the
  // focus goes to another control.
  list_->setCellDoubleClicked([this](int row, int column) {
    if (style_ & qv::LVS_EDITLABELS) EditCell(row, column);
  });
  list_->setCellEditing({nullptr,
                         [this](const host::ui::KeyEvent& key) { return OnEditorKey(key); },
                         [this](const std::string& text) {
                           if (!editor_) return false;
                           editor_->Retype(text);
                           return true;
                         }});
  list_->setFocusLost([this] {
    if (editor_) SetFocus();
  });
  return true;
}

bool CEditReportList::OnEditorKey(const host::ui::KeyEvent& key) {
  if (!editor_) return false;
  if (key.key == host::ui::VK_TAB) {
    SetFocus();    // the edit ends as the focus leaves it
    return false;  // and the dialog moves the focus on
  }
  // Enter and Escape destroy the editor inside OnChar, so editor_ may be null after this chain. A
  // character with Ctrl held is not typed, yet it still counts as handled.
  if (key.key == host::ui::VK_RETURN)
    editor_->OnChar(qv::kEnterKey);
  else if (key.key == host::ui::VK_ESCAPE)
    editor_->OnChar(qv::kEscapeKey);
  else if (key.key == host::ui::VK_BACK)
    editor_->OnChar(qv::kBackKey);
  else if (!key.character.empty() && !key.ctrl)
    editor_->Type(key.character);
  return true;  // the editor has the focus: every key is its own
}

// The result says whether the owner-draw bit changed, not whether the call succeeded: on a new
// list, which has the bit set, true gives false and false gives true.
bool CEditReportList::SetFullRowSelect(bool on) {
  fullRow_ = on;
  const int before = style_;
  style_ = on ? style_ | qv::LVS_OWNERDRAWFIXED : style_ & ~qv::LVS_OWNERDRAWFIXED;
  if (list_) list_->setFullRowSelect(on);
  return style_ != before;
}

Rect CEditReportList::ItemRect(int row) const {
  int width = 0;
  for (int c = 0; list_ && c < list_->columnCount(); ++c)
    width += list_->columnWidth(c);
  // Rows are placed from the header down with no scroll offset: row 2 spans 20 + 2 * 16 = 52 to
  // 68.
  const int top = kHeaderHeight + row * kRowHeight;
  return {0, top, width, top + kRowHeight};
}

int CEditReportList::HitTestCell(int x, int y, int& column) const {
  column = 0;
  if (!list_) return -1;
  // Just the rows that fit whole below the header can be hit: a client height of 125 gives (125 -
  // 20) / 16 = 6 rows, and the strip left under them hits nothing.
  const int perPage = std::max(0, (list_->clientRect().height() - kHeaderHeight) / kRowHeight);
  const int last = std::min(list_->count(), perPage);
  if (GetViewType() != qv::LVS_REPORT) {
    // The header is tested before dividing because integer division rounds toward zero: y = 10
    // would give -10 / 16 = 0 and so hit the first row.
    const int row = y >= kHeaderHeight ? (y - kHeaderHeight) / kRowHeight : -1;
    return row >= 0 && row < last ? row : -1;
  }
  for (int row = 0; row < last; ++row) {
    const Rect bounds = ItemRect(row);
    if (y < bounds.top || y >= bounds.bottom || x < bounds.left || x > bounds.right) continue;
    int left = bounds.left;
    for (int c = 0; c < list_->columnCount(); ++c) {
      const int right = left + list_->columnWidth(c);
      // Both edges count, so a point on a shared border goes to the left column: with widths 50
      // and 40, x = 50 is column 0 and x = 51 is column 1.
      if (x >= left && x <= right) {
        column = c;
        return row;
      }
      left = right;
    }
  }
  return -1;
}

bool CEditReportList::CellEditRect(int row, int column, Rect& rect) {
  // This also catches the -1 of a row that vanished while EditCell was moving the focus.
  if (!list_ || row < 0 || row >= list_->count() || column < 0 || column >= list_->columnCount() ||
      list_->columnWidth(column) <= 4)
    return false;
  int offset = 0;
  for (int c = 0; c < column; ++c)
    offset += list_->columnWidth(c);
  const Rect bounds = ItemRect(row);
  const int clientRight = list_->clientRect().right;
  // The box starts 4 inside the cell and is cut at the client edge. For column 1 with widths 50
  // and 40, left is 54 and right is 54 + 40 - 3 = 91.
  rect.left = bounds.left + offset + 4;
  rect.right = std::min(rect.left + list_->columnWidth(column) - 3, clientRight);
  rect.top = bounds.top;
  rect.bottom = bounds.bottom;
  return true;
}

std::unique_ptr<CReportCellEdit> CEditReportList::MakeEditor(int row, int column, const Rect& rect,
                                                             int align) {
  return std::make_unique<CReportCellEdit>(*this, row, column, list_->itemText(row, column), rect,
                                           align, true, true);
}

CReportCellEdit* CEditReportList::EditCell(int row, int column) {
  Rect rect;
  if (!CellEditRect(row, column, rect)) return nullptr;
  // The editor takes the focus, so the dialog's keys reach it through the list.
  if (parent_ && parent_->focusId() != id_) {
    // Moving the focus can run handlers of the dialog that change the rows, so the row is held by
    // its key and its box is worked out again afterwards.
    const std::uint64_t key = list_->rowKey(row);
    parent_->setFocus(id_);
    row = list_->rowOfKey(key);
    if (!CellEditRect(row, column, rect)) return nullptr;
  }
  if (editor_) {
    // A running edit ends first. What it stores may move the rows (a sorted list), so the row
    // asked for is found again by its key.
    const std::uint64_t key = list_->rowKey(row);
    SetFocus();
    row = list_->rowOfKey(key);
    if (!CellEditRect(row, column, rect)) return nullptr;
  }
  const int format = list_->columnFormat(column);
  const int align = format == 1   ? host::ui::kAlignRight
                    : format == 2 ? host::ui::kAlignCenter
                                  : host::ui::kAlignLeft;
  // MakeEditor is virtual and may give no editor, which is why the result is tested before Tell
  // and may be returned as null.
  editor_ = MakeEditor(row, column, rect, align);
  // While this is false, selected rows lose their highlight unless LVS_SHOWSELALWAYS is set, and
  // OnScroll ends the edit.
  focused_ = false;  // the editor has it
  if (editor_) editor_->Tell();
  return editor_.get();
}

void CEditReportList::OnLButtonDblClk(int x, int y) {
  int column = 0;
  const int row = HitTestCell(x, y, column);
  if (row >= 0) list_->selectRow(row);
  if ((style_ & qv::LVS_EDITLABELS) && row >= 0) EditCell(row, column);
}

void CEditReportList::SetFocus() {
  // Set before the edit ends, so the dialog's handler already finds the list holding the focus.
  focused_ = true;
  if (editor_) editor_->OnKillFocus();
}

void CEditReportList::OnScroll() {
  if (!focused_) SetFocus();
}

Rect CEditReportList::HighlightRect(int row) const {
  Rect r = ItemRect(row);
  // The state image keeps its own background: the highlight starts to the right of it.
  r.left += stateImageWidth_;
  return r;
}

void CEditReportList::DrawItem(Canvas& canvas, int row) const {
  if (!list_ || row < 0 || row >= list_->count()) return;
  // The list's own selection is merged into the item's state bits, so a row counts as selected and
  // focused through either.
  const unsigned state = list_->itemState(row) |
                         (list_->selectedRow() == row ? qv::LVIS_SELECTED | qv::LVIS_FOCUSED : 0);
  const bool highlighted =
      ((state & qv::LVIS_SELECTED) && (focused_ || (style_ & qv::LVS_SHOWSELALWAYS))) ||
      (state & qv::LVIS_DROPHILITED);
  const Rect bounds = ItemRect(row);
  const Rect area = HighlightRect(row);
  canvas.fill(area,
              fromColorRef(highlighted ? qv::GetSysColor(qv::COLOR_HIGHLIGHT) : textBkColor_));
  const host::ui::Rgb ink =
      fromColorRef(highlighted ? qv::GetSysColor(qv::COLOR_HIGHLIGHTTEXT) : textColor_);
  // Bits 12 to 15 hold a one-based image number, and 0 means no image: 0x2000 gives 2 and draws
  // "state:1".
  if (const unsigned image = (state & qv::LVIS_STATEIMAGEMASK) >> 12; image > 0)
    canvas.bitmap({bounds.left, bounds.top, bounds.left + 16, bounds.top + 16},
                  "state:" + std::to_string(image - 1));
  // The label, then the sub-items cell by cell.
  int left = bounds.left + stateImageWidth_;
  int right = bounds.left + list_->columnWidth(0);
  // The margin of 4 is the inset of 2 on both sides below; the sub-items use 12 for their insets
  // of 6. A column 50 wide with a state image 16 wide leaves 34 for the label and its margin.
  const std::string label = qv::ShortenText(list_->itemText(row, 0), right - left, 4);
  canvas.text({left + 2, bounds.top, right - 2, bounds.bottom}, label, ink,
              host::ui::kAlignLeft | host::ui::kAlignVCenter);
  for (int c = 1; c < list_->columnCount(); ++c) {
    left = right;
    right = left + list_->columnWidth(c);
    const std::string text = list_->itemText(row, c);
    if (text.empty()) continue;
    const std::string shown = qv::ShortenText(text, right - left, 12);
    const int format = list_->columnFormat(c);
    // A shortened text is set left whatever the column's format, and just a text shown whole
    // follows that format.
    const int align = shown != text ? host::ui::kAlignLeft
                      : format == 1 ? host::ui::kAlignRight
                      : format == 2 ? host::ui::kAlignCenter
                                    : host::ui::kAlignLeft;
    canvas.text({left + 6, bounds.top, right - 6, bounds.bottom}, shown, ink,
                align | host::ui::kAlignVCenter);
  }
  // Drawn last, so that no fill or text of the row covers the frame.
  if ((state & qv::LVIS_FOCUSED) && focused_) canvas.frame(area, host::ui::Rgb{0, 0, 0});
}
