// The picture list's cell editors, header and cell tip.
#include "runtime/picture_list_editors.h"

#include <algorithm>
#include <cctype>

#include "runtime/edit_report_list.h"
#include "runtime/system_colors.h"
#include "runtime/text_metrics.h"

using host::ui::Canvas;
using host::ui::fromColorRef;
using host::ui::Rect;

namespace {

// The length test comes first so that std::equal never reads past the end of a text shorter than
// the prefix.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    // tolower is defined only for unsigned char values and EOF, so a UTF-8 byte held as a negative
    // char has to be cast first.
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

// start_ is declared before text_, so it copies the argument before text_ moves it away. Reports
// later compares the two.
CListCellEditor::CListCellEditor(int row, int column, std::string text, const Rect& rect)
    : row_(row), column_(column), start_(text), text_(std::move(text)), rect_(rect) {
  selEnd_ = text_.size();  // all selected
}

// Expects selStart_ <= selEnd_. An empty selection makes this an insertion, and empty characters
// make it a deletion. With "abcd" and selection 1 to 3, "X" gives "aXd" with the caret at 2.
void CListCellEditor::ReplaceSelection(const std::string& characters) {
  text_.replace(selStart_, selEnd_ - selStart_, characters);
  selStart_ = selEnd_ = selStart_ + characters.size();
}

CListCellEdit::CListCellEdit(int row, int column, std::string text, const Rect& rect, int growLimit)
    : CListCellEditor(row, column, std::move(text), rect), growLimit_(growLimit) {}

void CListCellEdit::SetCaret(std::size_t offset) {
  selStart_ = selEnd_ = std::min(offset, text_.size());
}

void CListCellEdit::Type(const std::string& characters) {
  // Bytes go in one at a time: the first replaces the selection and leaves the caret behind it, so
  // the remaining bytes of a UTF-8 character follow in order.
  for (char c : characters) {
    if (c == qv::kKeyBack) {
      // A selection is erased as it stands. Only a bare caret is first widened backwards, and at
      // offset 0 there is nothing to erase.
      if (selStart_ == selEnd_ && selStart_ > 0) {
        // One whole UTF-8 character back.
        std::size_t from = selStart_ - 1;
        // UTF-8 continuation bytes have 10 as their top bits. For C3 A9 the walk starts on A9 and
        // stops on C3, so both bytes go.
        while (from > 0 && (static_cast<unsigned char>(text_[from]) & 0xC0) == 0x80)
          --from;
        selStart_ = from;
      }
      ReplaceSelection({});
    } else {
      ReplaceSelection(std::string(1, c));
    }
  }
  const int width = qv::TextWidth(text_) + 5;
  // The right edge only moves outwards. With left 10 and limit 200, a needed width of 80 puts it
  // at 200, and one of 250 puts it at 260.
  if (width > rect_.width()) rect_.right = std::max(growLimit_, rect_.left + width);
}

// Ending the edit is only reported in the returned action; the editor keeps its text, so the
// caller can still ask Reports and Text.
qv::EditorAction CListCellEdit::OnKeyDown(int key, bool shift) {
  const bool noSelection = selStart_ == selEnd_;
  switch (key) {
    case qv::kKeyReturn:
    case qv::kKeyUp:
    case qv::kKeyDown:
      return {true, false, qv::kMoveNone};
    case qv::kKeyEscape:
      return {true, true, qv::kMoveNone};
    case qv::kKeyTab:
      return {true, false, shift ? qv::kMovePrevious : qv::kMoveNext};
    case qv::kKeyLeft:
      // Left leaves the cell only from a bare caret at offset 0. Otherwise it stays in the text,
      // and a selection first collapses to its start.
      if (noSelection && selEnd_ == 0) return {true, false, qv::kMoveLeft};
      if (!noSelection)
        selEnd_ = selStart_;
      else
        SetCaret(selEnd_ - 1);
      return {};
    case qv::kKeyRight:
      // Mirror of the Left case: the cell is left only from a bare caret at the end, and a
      // selection collapses to its end.
      if (noSelection && selEnd_ == text_.size()) return {true, false, qv::kMoveRight};
      if (!noSelection)
        selStart_ = selEnd_;
      else
        SetCaret(selEnd_ + 1);
      return {};
    default:
      return {};
  }
}

CListComboEditor::CListComboEditor(int row, int column, std::string text, const Rect& rect,
                                   std::vector<std::string> choices, bool editable, int bottom)
    : CListCellEditor(row, column, std::move(text), rect),
      choices_(std::move(choices)),
      editable_(editable),
      bottom_(bottom) {
  // Empty choices are passed over, so an empty cell text leaves current_ at -1. With duplicates
  // the first one counts.
  for (std::size_t i = 0; i < choices_.size(); ++i)
    if (!choices_[i].empty() && choices_[i] == text_) {
      current_ = static_cast<int>(i);
      break;
    }
}

// The index must be valid, since it is used unchecked. The callers here test it against the count
// or take it modulo the count.
void CListComboEditor::Show(int index) {
  current_ = index;
  text_ = choices_[static_cast<std::size_t>(index)];
  selStart_ = 0;
  selEnd_ = text_.size();
}

qv::EditorAction CListComboEditor::OnKeyDown(int key, bool shift) {
  const int count = static_cast<int>(choices_.size());
  switch (key) {
    // Up and Down stop at the ends without wrapping. From -1, Down shows choice 0 and Up does
    // nothing.
    case qv::kKeyUp:
      if (current_ > 0) Show(current_ - 1);
      return {};
    case qv::kKeyDown:
      if (current_ + 1 < count) Show(current_ + 1);
      return {};
    case qv::kKeyReturn:
      // While the drop list is open, Return and Escape only close it. It takes a second press to
      // end the edit.
      if (dropOpen_) {
        dropOpen_ = false;
        return {};
      }
      return {true, false, qv::kMoveNone};
    case qv::kKeyEscape:
      if (dropOpen_) {
        dropOpen_ = false;
        return {};
      }
      return {true, true, qv::kMoveNone};
    case qv::kKeyTab:
      return {true, false, shift ? qv::kMovePrevious : qv::kMoveNext};
    // Unlike the edit box, the combo gives up the cell on Left and Right at once, wherever the
    // caret is.
    case qv::kKeyLeft:
      return {true, false, qv::kMoveLeft};
    case qv::kKeyRight:
      return {true, false, qv::kMoveRight};
    default:
      return {};
  }
}

void CListComboEditor::Type(const std::string& characters) {
  const int count = static_cast<int>(choices_.size());
  for (char c : characters) {
    if (!editable_) {
      // The next choice, after the current one and wrapping, whose first
      // character is `c`.
      for (int step = 1; step <= count; ++step) {
        // With 3 choices and current_ 2, step 1 gives 6 % 3 = 0. The last step comes back to the
        // current choice, so a sole match stays selected. The comparison is case-sensitive, unlike
        // the completion below.
        const int i = (current_ + step + count) % count;
        if (!choices_[i].empty() && choices_[i][0] == c) {
          Show(i);
          break;
        }
      }
      continue;
    }
    const bool erasing = c == qv::kKeyBack;
    if (erasing) {
      if (selStart_ == selEnd_ && selStart_ > 0) --selStart_;
      ReplaceSelection({});
      // Skips the completion, which would otherwise put back the tail that was just erased.
      continue;
    }
    ReplaceSelection(std::string(1, c));
    // With the choice "Right", typing "r" gives "Right" with 1 to 5 selected. Typing "i" then
    // replaces "ight", so the typed part is "ri" and the tail from 2 is selected. The choice's own
    // case wins. Without a match the typed text stays and current_ is unchanged.
    const std::string typed = text_.substr(0, selEnd_);
    for (int i = 0; i < count; ++i)
      if (StartsWithNoCase(choices_[i], typed)) {
        text_ = choices_[i];
        current_ = i;
        selStart_ = typed.size();
        selEnd_ = text_.size();
        break;
      }
  }
}

// Shared by the sizing in ClickDropButton and the rows in Draw, which have to agree.
int CListComboEditor::ItemHeight() {
  return qv::kDialogLineHeight + 3;
}

Rect CListComboEditor::DropButtonRect() const {
  constexpr int kArrowWidth = 16;
  // In a cell narrower than 16 the button starts at the cell's left edge and covers it whole,
  // leaving no text area.
  return {std::max(rect_.left, rect_.right - kArrowWidth), rect_.top, rect_.right, rect_.bottom};
}

void CListComboEditor::ClickDropButton() {
  // An empty choice list never opens.
  if (dropOpen_ || choices_.empty()) {
    dropOpen_ = false;
    return;
  }
  const int itemHeight = ItemHeight();
  // One row more than the choices, up to the cap: if a row were 16 high, 3 choices would give 64,
  // and 6 would give 100 instead of 112.
  const int height = std::min(static_cast<int>(choices_.size() + 1) * itemHeight, kMaxDropHeight);
  dropRect_ = {rect_.left, rect_.bottom, rect_.right, rect_.bottom + height};
  // A list that would pass bottom_ opens upwards from the cell's top edge instead.
  if (dropRect_.bottom > bottom_)
    dropRect_ = {rect_.left, rect_.top - height, rect_.right, rect_.top};
  dropOpen_ = true;
}

void CListComboEditor::TakeChoice(int index, const std::string& text) {
  text_ = text;
  // An index out of range still takes the text but leaves current_ as it was.
  if (index >= 0 && index < static_cast<int>(choices_.size())) current_ = index;
  selStart_ = 0;
  selEnd_ = text_.size();
  dropOpen_ = false;
}

void CListComboEditor::Draw(Canvas& canvas) const {
  const Rect button = DropButtonRect();
  const Rect textArea{rect_.left, rect_.top, button.left, rect_.bottom};
  canvas.fill(textArea, fromColorRef(qv::GetSysColor(qv::COLOR_WINDOW)));
  canvas.text(textArea.deflated(2), text_, fromColorRef(qv::GetSysColor(qv::COLOR_WINDOWTEXT)),
              host::ui::kAlignLeft | host::ui::kAlignVCenter);
  canvas.fillFramed(
      button, fromColorRef(qv::GetSysColor(qv::COLOR_BTNFACE)),
      fromColorRef(qv::GetSysColor(dropOpen_ ? qv::COLOR_BTNSHADOW : qv::COLOR_BTNHIGHLIGHT)));
  canvas.bitmap(button.deflated(3), "res:OBM_COMBO");
  if (!dropOpen_) return;
  canvas.fillFramed(dropRect_, fromColorRef(qv::GetSysColor(qv::COLOR_WINDOW)),
                    host::ui::Rgb{0, 0, 0});
  const int itemHeight = ItemHeight();
  for (std::size_t i = 0; i < choices_.size(); ++i) {
    // The 1 keeps the rows inside the frame line.
    const int top = dropRect_.top + 1 + static_cast<int>(i) * itemHeight;
    // A row that would not fit whole is left out, along with those after it.
    if (top + itemHeight > dropRect_.bottom) break;
    const Rect item{dropRect_.left + 1, top, dropRect_.right - 1, top + itemHeight};
    // The highlight goes by text, not by current_, so typed text that equals no choice highlights
    // none.
    const bool selected = choices_[i] == text_;
    if (selected) canvas.fill(item, fromColorRef(qv::GetSysColor(qv::COLOR_HIGHLIGHT)));
    canvas.text(
        item, choices_[i],
        fromColorRef(qv::GetSysColor(selected ? qv::COLOR_HIGHLIGHTTEXT : qv::COLOR_WINDOWTEXT)),
        host::ui::kAlignLeft | host::ui::kAlignVCenter);
  }
}

void CListHeaderCtrl::SetSortColumn(int column, bool ascending, int columnId) {
  sortColumn_ = column;
  ascending_ = ascending;
  // The masks have one bit for each id from 0 to 31, and a shift by a negative count or by 32 and
  // more is undefined. The arrow itself is already set by position.
  if (columnId < 0 || columnId >= 32) return;
  const unsigned bit = 1u << columnId;
  sortDirection_ = ascending ? sortDirection_ | bit : sortDirection_ & ~bit;
}

bool CListHeaderCtrl::MayTrackDivider(int columnId) const {
  // An id without a bit in the mask counts as not fixed.
  return columnId < 0 || columnId >= 32 || !(fixedWidth_ & (1u << columnId));
}

void CListHeaderCtrl::OnButtonDown(int item) {
  armed_ = dragEnabled_ && item >= 0;
  dragging_ = false;
  // Source and target start out equal, so a drag that never reaches another item moves nothing.
  source_ = target_ = armed_ ? item : -1;
}

void CListHeaderCtrl::OnMouseMove(int item) {
  if (!armed_) return;
  dragging_ = true;
  // Off the items the last target is kept.
  if (item >= 0) target_ = item;
}

void CListHeaderCtrl::OnButtonUp() {
  // The target means "insert before this item", so dropping on source_ + 1 would leave the order
  // unchanged.
  const bool moves = dragging_ && target_ >= 0 && target_ != source_ && target_ != source_ + 1;
  const int source = source_, target = target_;
  // The drag state is cleared before the callback runs, so the callback finds the header idle.
  armed_ = dragging_ = false;
  source_ = target_ = -1;
  if (moves && move_) move_(source, target);
}

void CListHeaderCtrl::ColumnMoved(int source, int target) {
  if (sortColumn_ < 0) return;
  // Taking the column out shifts later positions down by one. Moving 1 to before 4 lands at 3, and
  // a sort column at 3 becomes 2. Moving 4 to before 1 lands at 1, and a sort column at 2 becomes
  // 3.
  const int landed = target > source ? target - 1 : target;
  if (sortColumn_ == source)
    sortColumn_ = landed;
  else if (source < sortColumn_ && sortColumn_ <= landed)
    --sortColumn_;
  else if (landed <= sortColumn_ && sortColumn_ < source)
    ++sortColumn_;
}

void CListHeaderCtrl::Draw(Canvas& canvas, const std::vector<Item>& items) const {
  const int space = qv::TextWidth(" ");
  const host::ui::Rgb face = fromColorRef(qv::GetSysColor(qv::COLOR_BTNFACE));
  const host::ui::Rgb light = fromColorRef(qv::GetSysColor(qv::COLOR_BTNHIGHLIGHT));
  const host::ui::Rgb shadow = fromColorRef(qv::GetSysColor(qv::COLOR_BTNSHADOW));
  const host::ui::Rgb ink = fromColorRef(qv::GetSysColor(qv::COLOR_BTNTEXT));
  int left = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    const Rect cell{left, 0, left + item.width, kHeight};
    left = cell.right;
    canvas.fill(cell, face);
    canvas.line(cell.right - 1, cell.top, cell.right - 1, cell.bottom, shadow);
    Rect text{cell.left + 2 * space, cell.top, cell.right - 2 * space, cell.bottom};
    const bool arrow = static_cast<int>(i) == sortColumn_ &&
                       !(item.id >= 0 && item.id < 32 && (noArrow_ & (1u << item.id)));
    if (arrow) {
      // Keeps six spaces free for the arrow, and the max stops the text area from turning inside
      // out in a narrow column.
      text.right = std::max(text.left, cell.right - 6 * space);
      // A small triangle in the free right part: point up for ascending, down
      // for descending.
      const int cx = cell.right - 3 * space, half = space / 2 + 1, mid = kHeight / 2;
      // With a space 4 wide, half is 3 and mid is 10: ascending puts the tip at 7 and the base at
      // 13, descending swaps them.
      const int tip = ascending_ ? mid - half : mid + half,
                base = ascending_ ? mid + half : mid - half;
      canvas.line(cx - half, base, cx + half, base, ascending_ ? light : shadow);
      canvas.line(cx - half, base, cx, tip, shadow);
      canvas.line(cx, tip, cx + half, base, light);
    }
    const int align = item.align == 1   ? host::ui::kAlignRight
                      : item.align == 2 ? host::ui::kAlignCenter
                                        : host::ui::kAlignLeft;
    const std::string& label = item.text;
    // "12_" draws "res:header12". A lone "_" has no digits and is drawn as text.
    if (images_ && label.size() > 1 && label.back() == '_' &&
        std::all_of(label.begin(), label.end() - 1, [](char c) { return c >= '0' && c <= '9'; })) {
      constexpr int kImage = 16;
      const int x = cell.left + (cell.width() - kImage) / 2, y = (kHeight - kImage) / 2;
      canvas.bitmap({x, y, x + kImage, y + kImage},
                    "res:header" + label.substr(0, label.size() - 1));
    } else {
      canvas.text(text, qv::ShortenText(label, text.width(), 0), ink,
                  align | host::ui::kAlignVCenter);
    }
    if (dragging_ && static_cast<int>(i) == source_)
      canvas.frame(cell.deflated(1), ink);  // the dragged item
    // The red mark straddles the target's left edge, where the column would be inserted.
    if (dragging_ && static_cast<int>(i) == target_)
      canvas.fill({cell.left - 3, kHeight - 8, cell.left + 3, kHeight}, host::ui::Rgb{255, 0, 0});
  }
}

bool CListTipWnd::Show(const Rect& cell, const std::string& text, int offset, bool appFocused) {
  if (text.empty() || visible_ || !appFocused) return false;
  const int width = qv::TextWidth(text) + 3;
  // A text 47 wide in a cell of 50 needs exactly 50 and gets no tip; one of 48 does.
  if (width <= cell.width()) return false;
  rect_ = {cell.left + offset, cell.top, cell.left + offset + width, cell.bottom};
  text_ = text;
  visible_ = true;
  return true;
}

void CListTipWnd::OnMouseMove(int x, int y) {
  // The right and bottom edges count as outside.
  if (x < rect_.left || x >= rect_.right || y < rect_.top || y >= rect_.bottom) visible_ = false;
}

void CListTipWnd::Draw(Canvas& canvas) const {
  if (!visible_) return;
  canvas.fillFramed(rect_, fromColorRef(qv::GetSysColor(qv::COLOR_INFOBK)), host::ui::Rgb{0, 0, 0});
  canvas.text(rect_, text_, fromColorRef(qv::GetSysColor(qv::COLOR_WINDOWTEXT)),
              host::ui::kAlignLeft | host::ui::kAlignVCenter);
}
