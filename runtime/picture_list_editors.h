// The companions of the picture list (CGfxListControl): the in-place cell
// editors (an edit box and a combo with a drop list), the owner-drawn header
// with its sort arrow, column dragging and fixed columns, and the tip that
// shows the whole text of a cell that does not fit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/ui/canvas.h"

namespace qv {

// Virtual keys the picture list and its editors take.
enum : int {
  kKeyBack = 8,
  kKeyTab = 9,
  kKeyReturn = 13,
  kKeyEscape = 27,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyDelete = 46,
};

// Where an editor that closes asks the list to go next (message 1027's wParam).
enum EditorMove : int {
  kMoveNone = -1,
  kMoveNext = 0,
  kMovePrevious = 1,
  kMoveLeft = 2,
  kMoveRight = 3,
  kMoveRowUp = 4,
  kMoveRowDown = 5,
};

// What a key did to an editor: nothing more, or the end of the edit (cancelled
// or not) and where to move afterwards.
struct EditorAction {
  bool ends = false;
  bool cancel = false;
  int move = kMoveNone;
};

}  // namespace qv

// The shared part of both cell editors: the cell, its starting and current
// text.
class CListCellEditor {
 public:
  static constexpr int kId = 101;
  CListCellEditor(int row, int column, std::string text, const host::ui::Rect& rect);
  virtual ~CListCellEditor() = default;

  virtual qv::EditorAction OnKeyDown(int key, bool shift) = 0;
  // Characters typed: the first replaces the selected text.
  virtual void Type(const std::string& characters) = 0;

  int Row() const { return row_; }
  int Column() const { return column_; }
  const std::string& StartText() const { return start_; }
  const std::string& Text() const { return text_; }
  const host::ui::Rect& EditRect() const { return rect_; }
  // Whether ending now reports: not cancelled, and the text changed.
  bool Reports(bool cancelled) const { return !cancelled && text_ != start_; }

 protected:
  int row_, column_;
  std::string start_, text_;
  host::ui::Rect rect_;
  // The selection as byte offsets into text_; the caret is at selEnd_.
  std::size_t selStart_ = 0, selEnd_ = 0;
  void ReplaceSelection(const std::string& characters);
};

class CListCellEdit : public CListCellEditor {
 public:
  // `growLimit` is the list's right edge: a text wider than the box widens it
  // up to there, or to the text's width when that is further.
  CListCellEdit(int row, int column, std::string text, const host::ui::Rect& rect, int growLimit);

  qv::EditorAction OnKeyDown(int key, bool shift) override;
  void Type(const std::string& characters) override;
  // Caret placement: a click inside puts it at a byte offset, without
  // selection.
  void SetCaret(std::size_t offset);

 private:
  int growLimit_;
};

class CListComboEditor : public CListCellEditor {
 public:
  static constexpr int kMaxDropHeight = 100;
  static int ItemHeight();  // of one choice in the drop list
  // `bottom` is the lowest y the drop list may reach (the bottom of the window
  // it opens in).
  CListComboEditor(int row, int column, std::string text, const host::ui::Rect& rect,
                   std::vector<std::string> choices, bool editable, int bottom);

  qv::EditorAction OnKeyDown(int key, bool shift) override;
  // Drop-list kind: each character picks the next choice starting with it.
  // Editable kind: typed text, completed from the first choice it begins
  // (case-insensitive) with the tail selected.
  void Type(const std::string& characters) override;
  // A click on the drop button opens the drop list, or closes it when open.
  void ClickDropButton();
  // A choice taken from the drop list (message 1026): shown, current when index
  // >= 0.
  void TakeChoice(int index, const std::string& text);

  bool Editable() const { return editable_; }
  int Current() const { return current_; }
  const std::vector<std::string>& Choices() const { return choices_; }
  bool DropOpen() const { return dropOpen_; }
  const host::ui::Rect& DropRect() const { return dropRect_; }
  host::ui::Rect DropButtonRect() const;
  void Draw(host::ui::Canvas& canvas) const;

 private:
  void Show(int index);
  std::vector<std::string> choices_;
  bool editable_;
  int current_ = -1;
  int bottom_;
  bool dropOpen_ = false;
  host::ui::Rect dropRect_;
};

class CListHeaderCtrl {
 public:
  static constexpr int kHeight = 20;
  using MoveCallback = std::function<void(int source, int target)>;

  // Marks the sort column and its direction (the direction bit is set after an
  // ascending sort).
  void SetSortColumn(int column, bool ascending, int columnId);
  int SortColumn() const { return sortColumn_; }
  bool SortAscending() const { return ascending_; }
  unsigned& SortDirectionMask() { return sortDirection_; }
  unsigned& NoArrowMask() { return noArrow_; }
  unsigned& FixedWidthMask() { return fixedWidth_; }
  void SetDragEnabled(bool on) { dragEnabled_ = on; }
  void SetMoveCallback(MoveCallback move) { move_ = std::move(move); }
  // With an image list an item whose text is a number followed by "_" shows
  // that image.
  void SetImageList(bool on) { images_ = on; }

  // The divider right of a column may be dragged unless the column's id is in
  // the fixed mask.
  bool MayTrackDivider(int columnId) const;
  // Column dragging: a press on an item arms it, moves show the drop target,
  // the release moves the column unless it is dropped on itself or on the item
  // right after it.
  void OnButtonDown(int item);
  void OnMouseMove(int item);
  void OnButtonUp();
  bool Dragging() const { return dragging_; }
  int DropTarget() const { return target_; }
  // The column index follows a moved column.
  void ColumnMoved(int source, int target);

  struct Item {
    std::string text;
    int width = 0;
    int align = 0;  // 0 left, 1 right, 2 centre
    int id = 0;
  };
  void Draw(host::ui::Canvas& canvas, const std::vector<Item>& items) const;

 private:
  int sortColumn_ = -1;
  bool ascending_ = false;
  unsigned sortDirection_ = 0, noArrow_ = 0, fixedWidth_ = 0;
  bool dragEnabled_ = true, armed_ = false, dragging_ = false, images_ = false;
  int source_ = -1, target_ = -1;
  MoveCallback move_;
};

class CListTipWnd {
 public:
  // Shown over the cell only when the text is not empty, the tip is hidden, the
  // application has the focus and the text (plus 3) is wider than the cell.
  bool Show(const host::ui::Rect& cell, const std::string& text, int offset, bool appFocused);
  // A mouse move out of the tip, a key or a button press hides it.
  void OnMouseMove(int x, int y);
  void Hide() { visible_ = false; }
  bool IsVisible() const { return visible_; }
  const std::string& Text() const { return text_; }
  const host::ui::Rect& WindowRect() const { return rect_; }
  void Draw(host::ui::Canvas& canvas) const;

 private:
  bool visible_ = false;
  std::string text_;
  host::ui::Rect rect_;
};
