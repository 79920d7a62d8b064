// Controls holding rows: combo box, list box and report list (a list view in report mode).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/ui/control.h"

namespace host::ui {

// Strings with item data and one selection, shared by combo and list boxes.
class ItemList : public Control {
 public:
  ItemList(int id, std::string kind, bool sorted) : Control(id, std::move(kind)), sorted_(sorted) {}

  int addString(const std::string& s);  // sorted boxes insert in order (ignoring case)
  int insertString(int index, const std::string& s);  // -1 appends
  bool deleteString(int index);
  void resetContent();
  int count() const { return static_cast<int>(items_.size()); }
  std::string itemText(int index) const;
  void setItemData(int index, std::intptr_t data);
  std::intptr_t itemData(int index) const;
  int curSel() const { return curSel_; }
  virtual void setCurSel(int index);  // -1 clears; no notification
  // First item after `start` (-1: from the top, wrapping) starting with `prefix`, ignoring case.
  int findString(int start, const std::string& prefix) const;
  int findStringExact(int start, const std::string& text) const;
  // Selects the first item starting with `prefix`; its index or -1.
  int selectString(int start, const std::string& prefix);

  // Multiple selection (list boxes): each item selected on its own; a user's pick toggles
  // the item and makes it the caret (curSel).
  void setMultipleSelection(bool on) { multiple_ = on; }
  bool multipleSelection() const { return multiple_; }
  bool isSelected(int index) const;
  void setSel(int index, bool on);  // -1: every item
  std::vector<int> selectedItems() const;

  ControlView view() const override;
  bool userSelect(int index) override;  // fires SelChanged

 private:
  struct Item {
    std::string text;
    std::intptr_t data = 0;
    bool selected = false;
  };
  int find(int start, const std::string& text, bool exact) const;
  bool sorted_;
  bool multiple_ = false;
  std::vector<Item> items_;
  int curSel_ = -1;
};

enum class ComboStyle { DropDown, DropDownList };

class ComboBox : public ItemList {
 public:
  ComboBox(int id, ComboStyle style, bool sorted = false)
      : ItemList(id, "combo", sorted), style_(style), edit_(id) {}
  ComboStyle style() const { return style_; }
  // The edit part; a drop-down list shows the selected item. Set, the caret goes to its end.
  std::string text() const override;
  void setText(const std::string& text) override;
  // The item's text goes into the edit part, all of it selected.
  void setCurSel(int index) override;
  // The edit part's selection in characters, as an edit's (setEditSel(0, -1) selects all).
  int editSelStart() const { return edit_.selStart(); }
  int editSelEnd() const { return edit_.selEnd(); }
  void setEditSel(int start, int end) { edit_.setSel(start, end); }

  ControlView view() const override;  // label: the shown text, value: the selected index
  // Typing: a drop-down takes any text (Changed); a drop-down list selects the item of that text.
  bool userSet(const std::string& value) override;
  // A drop-down's edit part types at its caret, in place of its selection, as an edit does.
  bool userKey(const KeyEvent& key) override;
  // What subclasses the edit part (a shared control's helper) sees each key before the edit
  // does, and answers true when it took the key (a character it refuses), so that the edit
  // never sees it.
  using KeyFilter = std::function<bool(const KeyEvent&)>;
  void setKeyFilter(KeyFilter filter) { keyFilter_ = std::move(filter); }
  // Given the focus, a drop-down selects its whole text, so that typing replaces it.
  void focusGained() override;

 private:
  ComboStyle style_;
  Edit edit_;  // the edit part, alone: its notifications are the combo's to send
  KeyFilter keyFilter_;
};

class ListBox : public ItemList {
 public:
  ListBox(int id, bool sorted = false) : ItemList(id, "list", sorted) {}
  std::string text() const override { return itemText(curSel()); }
  bool userSet(const std::string& value) override;  // selects the item of that text
  bool userDoubleClick(int index) override;
};

class ReportList : public Control {
 public:
  explicit ReportList(int id) : Control(id, "report") {}

  int insertColumn(int column, const std::string& title, int width = 100);
  int columnCount() const { return static_cast<int>(columns_.size()); }
  const std::string& columnTitle(int column) const;
  int columnWidth(int column) const;  // 0 for no such column
  void setColumnWidth(int column, int width);
  // The list-view column format: 0 left, 1 right, 2 centre.
  int columnFormat(int column) const;
  void setColumnFormat(int column, int format);
  bool deleteColumn(int column);
  // A number the owner keeps with a column (a column id).
  int columnData(int column) const;
  void setColumnData(int column, int data);

  // A row past the end appends; a sorted list puts the row by its label, whatever the row.
  int insertItem(int row, const std::string& text);
  bool deleteItem(int row);
  void deleteAllItems();
  int count() const { return static_cast<int>(rows_.size()); }
  bool setItemText(int row, int column, const std::string& text);
  std::string itemText(int row, int column) const;
  void setItemData(int row, std::intptr_t data);
  std::intptr_t itemData(int row) const;
  // The list-view item state bits (state image index in bits 12 to 15, cut, drop-highlight...);
  // they travel with their row when rows are sorted. State images 1 and 2 are the check box,
  // unchecked and checked.
  static constexpr unsigned kStateImageMask = 0xF000;
  unsigned itemState(int row, unsigned mask = ~0u) const;
  void setItemState(int row, unsigned state, unsigned mask);
  int findItem(const std::string& text) const;  // first row with that label, or -1
  // A number of the row's own, which it keeps while rows are inserted or deleted before it and
  // while the rows are sorted, and which no other row of the list ever gets: whoever holds on
  // to a row (an editor open on one of its cells) finds it again by it. 0 for no such row.
  std::uint64_t rowKey(int row) const;
  // Where the row of that number is now; -1 once it was deleted or the rows were cleared.
  int rowOfKey(std::uint64_t key) const;
  // The text a cell shows: the owner's when it gives the list's texts (a list whose cells ask
  // their owner), else the cell's own.
  using CellTextSource = std::function<std::string(int row, int column)>;
  void setCellTextSource(CellTextSource source) { shownText_ = std::move(source); }
  std::string shownText(int row, int column) const;
  // The words the listing gives a cell where they differ from its text (a picture cell whose
  // text numbers an image names the image); empty words fall back to the text.
  void setCellWords(CellTextSource words) { words_ = std::move(words); }

  int selectedRow() const { return selected_; }
  void selectRow(int row);  // -1 clears; no notification
  void setFullRowSelect(bool on) { fullRow_ = on; }
  bool fullRowSelect() const { return fullRow_; }
  void setEditLabels(bool on) { editLabels_ = on; }
  bool editLabels() const { return editLabels_; }
  // The no-header style: the column titles are nowhere shown, listed or drawn.
  void setHeaderShown(bool on) { headerShown_ = on; }
  bool headerShown() const { return headerShown_; }
  // The sorted-ascending style: rows are kept in the order of their labels, ignoring case, as a
  // sorted list box keeps its items (a row inserted goes after the equal ones). Set, it sorts the
  // rows held.
  void setSortAscending(bool on);
  bool sortAscending() const { return sortAscending_; }

  // Stable sort by a column's text (numbers compare as numbers); the selection follows its row.
  void sortByColumn(int column, bool ascending = true);
  using RowLess = std::function<bool(std::intptr_t dataA, std::intptr_t dataB)>;
  void sortItems(const RowLess& less);  // by item data, as a compare callback would

  // label: column titles (none without a header), items: the cells as shown (shownText)
  // joined by '\t'
  ControlView view() const override;
  // Fires SelChanged; a helper that keeps its own selection and focus takes the row first
  // (setRowChosen), so the row a script or the terminal picks is the one a click picks.
  bool userSelect(int row) override;
  using RowChosen = std::function<void(int row)>;
  void setRowChosen(RowChosen chosen) { chosen_ = std::move(chosen); }
  bool userDoubleClick(int row) override;
  // Fires ColumnClick; a helper that owns the header (and sorts by it) takes the click first.
  bool userColumnClick(int column) override;
  using ColumnClicked = std::function<void(int column)>;
  void setColumnClicked(ColumnClicked clicked) { columnClicked_ = std::move(clicked); }
  // After the dialog was told of a double click on a cell, a helper that edits cells in place
  // opens its editor there (a row double-clicked as a whole: column 0).
  using CellDoubleClicked = std::function<void(int row, int column)>;
  void setCellDoubleClicked(CellDoubleClicked clicked) { doubleClicked_ = std::move(clicked); }
  // Needs editLabels (or a cell editing helper, below); BeginLabelEdit then EndLabelEdit,
  // either may refuse.
  bool userEditLabel(int row, int column, const std::string& text) override;
  // A click on a cell (the click's point is not used). With a cell locator the click goes to
  // the pointer at the middle of the cell; otherwise the row is selected (SelChanged) and the
  // dialog gets ItemClick, DoubleClick or RightClick with the row and the column.
  bool userCell(int row, int column, const PointerEvent& click);
  // Where a cell is drawn, for a list whose helper takes the pointer (see setPointerHandler).
  using CellLocator = std::function<Rect(int row, int column)>;
  void setCellLocator(CellLocator locate) { locate_ = std::move(locate); }

  // A helper that edits cells in place with its own editor takes the label edits of a list
  // that does not edit its labels itself (it opens its editor, types the text and ends it), and
  // the keys and typed text that reach the list (its open editor's). Each answers whether it
  // took the action.
  struct CellEditing {
    std::function<bool(int row, int column, const std::string& text)> edit;
    std::function<bool(const KeyEvent& key)> key;
    std::function<bool(const std::string& text)> type;
  };
  void setCellEditing(CellEditing editing) { editing_ = std::move(editing); }
  // What that helper does when the focus leaves the list (its open editor ends).
  void setFocusLost(std::function<void()> lost) { lost_ = std::move(lost); }
  void focusLost() override {
    if (lost_) lost_();
  }
  bool userKey(const KeyEvent& key) override;
  bool userSet(const std::string& value) override;

 private:
  struct Row {
    std::vector<std::string> cells;
    std::intptr_t data = 0;
    unsigned state = 0;
    std::uint64_t key = 0;
  };
  void sortRows(const std::function<bool(const Row&, const Row&)>& less);
  struct Column {
    std::string title;
    int width;
    int format = 0;
    int data = 0;
  };
  std::vector<Column> columns_;
  std::vector<Row> rows_;
  int selected_ = -1;
  std::uint64_t lastKey_ = 0;
  bool fullRow_ = false;
  bool editLabels_ = false;
  bool headerShown_ = true;
  bool sortAscending_ = false;
  CellLocator locate_;
  CellEditing editing_;
  RowChosen chosen_;
  std::function<void()> lost_;
  ColumnClicked columnClicked_;
  CellDoubleClicked doubleClicked_;
  CellTextSource shownText_;
  CellTextSource words_;
};

}  // namespace host::ui
