// Combo, list and report list behaviour: ordering, searching, selection and label editing.
#include "host/ui/list_controls.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace host::ui {
namespace {

std::string lower(std::string s) {
  // Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
  // the negative values a plain char may hold.
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string joined(const std::vector<std::string>& parts, char sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Empty parts still get their separator, so {"a", "", "c"} gives two separators in a row and
    // each part keeps its position.
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

// Inserts `item` at `index` (at the end where out of range); `selected` stays on its item.
template <class T>
int insertAt(std::vector<T>& items, int index, T item, int& selected) {
  if (index < 0 || index > static_cast<int>(items.size())) index = static_cast<int>(items.size());
  items.insert(items.begin() + index, std::move(item));
  // With item 2 selected, an insert at 1 moves the selection to 3 and one at 3 leaves it at 2. No
  // selection (-1) stays -1, because `index` is at least 0 by now.
  if (selected >= index) ++selected;
  return index;
}

// Erases the item at `index`; a selection of it goes, one of a later item stays on that item.
template <class T>
bool eraseAt(std::vector<T>& items, int index, int& selected) {
  if (index < 0 || index >= static_cast<int>(items.size())) return false;
  items.erase(items.begin() + index);
  // With row 2 selected, erasing 2 clears the selection, erasing 0 moves it to 1 and erasing 3
  // leaves it alone.
  if (selected == index)
    selected = -1;
  else if (selected > index)
    --selected;
  return true;
}

// Where a sorted list puts `text`: after every item whose text, ignoring case, is not greater,
// so that equal texts keep the order they came in.
template <class TextAt>
int sortedPlace(int count, const std::string& text, TextAt textAt) {
  const std::string key = lower(text);
  int at = 0;
  // Stops at the first greater item, so it relies on the items being in order already. Adding "b"
  // to "a", "B", "c" passes "a" and "B" and gives 2.
  while (at < count && lower(textAt(at)) <= key)
    ++at;
  return at;
}

}  // namespace

int ItemList::addString(const std::string& s) {
  if (!sorted_) return insertString(-1, s);
  return insertString(sortedPlace(count(), s, [this](int i) { return itemText(i); }), s);
}

// Takes the index as given, in a sorted box too; only addString looks for the ordered place. The
// new item starts unselected with data 0.
int ItemList::insertString(int index, const std::string& s) {
  return insertAt(items_, index, Item{s, 0, false}, curSel_);
}

bool ItemList::deleteString(int index) {
  return eraseAt(items_, index, curSel_);
}

void ItemList::resetContent() {
  items_.clear();
  // Virtual, so a combo's own setCurSel runs; given -1 it leaves the text of the edit part as it
  // was.
  setCurSel(-1);
}

std::string ItemList::itemText(int index) const {
  return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)].text : "";
}

void ItemList::setItemData(int index, std::intptr_t data) {
  if (index >= 0 && index < count()) items_[static_cast<std::size_t>(index)].data = data;
}

std::intptr_t ItemList::itemData(int index) const {
  return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)].data : 0;
}

void ItemList::setCurSel(int index) {
  // An index out of range clears the selection just as -1 does; it is not clamped to the nearest
  // item.
  curSel_ = index >= 0 && index < count() ? index : -1;
}

int ItemList::find(int start, const std::string& text, bool exact) const {
  const std::string key = lower(text);
  const int n = count();
  for (int k = 1; k <= n; ++k) {
    // Visits every item once, beginning after `start` and ending with `start` itself. With 3
    // items, start 1 tries 2, 0, 1 and start -1 tries 0, 1, 2. An empty list never enters the
    // loop, so the remainder is never taken by zero.
    int i = ((start < 0 ? -1 : start) + k) % n;
    std::string item = lower(items_[static_cast<std::size_t>(i)].text);
    // An item shorter than the key compares unequal here, and an empty prefix matches the first
    // item tried.
    if (exact ? item == key : item.compare(0, key.size(), key) == 0) return i;
  }
  return -1;
}

int ItemList::findString(int start, const std::string& prefix) const {
  return find(start, prefix, false);
}

int ItemList::findStringExact(int start, const std::string& text) const {
  return find(start, text, true);
}

int ItemList::selectString(int start, const std::string& prefix) {
  int i = findString(start, prefix);
  // A miss leaves the current selection in place instead of clearing it.
  if (i >= 0) setCurSel(i);
  return i;
}

ControlView ItemList::view() const {
  ControlView v = Control::view();
  for (const Item& item : items_)
    v.items.push_back(item.text);
  v.value = std::to_string(curSel_);
  return v;
}

bool ItemList::isSelected(int index) const {
  if (index < 0 || index >= count()) return false;
  // The per-item flags count only in multiple selection; otherwise curSel_ alone decides, whatever
  // setSel has stored.
  return multiple_ ? items_[std::size_t(index)].selected : index == curSel_;
}

void ItemList::setSel(int index, bool on) {
  for (int i = 0; i < count(); ++i)
    if (index == -1 || i == index) items_[std::size_t(i)].selected = on;
}

std::vector<int> ItemList::selectedItems() const {
  std::vector<int> out;
  for (int i = 0; i < count(); ++i)
    if (isSelected(i)) out.push_back(i);
  return out;
}

bool ItemList::userSelect(int index) {
  if (index < 0 || index >= count()) return false;
  // The flag and the caret both change before the notification, so a handler that asks for the
  // selection sees the new state. Picking the same item twice turns it on and off again.
  if (multiple_) items_[std::size_t(index)].selected = !items_[std::size_t(index)].selected;
  // Virtual: in a combo this also copies the item's text into the edit part before the dialog
  // hears of the change.
  setCurSel(index);
  notify(Notify::SelChanged, index);
  return true;
}

std::string ComboBox::text() const {
  return style_ == ComboStyle::DropDownList ? itemText(curSel()) : edit_.text();
}

void ComboBox::setText(const std::string& text) {
  // A drop-down list can show only its items, so text that matches none of them gives -1 and
  // clears the selection.
  if (style_ == ComboStyle::DropDownList)
    setCurSel(findStringExact(-1, text));
  else
    edit_.setText(text);
}

void ComboBox::setCurSel(int index) {
  ItemList::setCurSel(index);
  // Clearing the selection must not touch the edit part, which may hold text that is no item's.
  if (curSel() < 0) return;
  edit_.setText(itemText(curSel()));
  edit_.selectAll();
}

bool ComboBox::userKey(const KeyEvent& key) {
  if (style_ == ComboStyle::DropDownList) return false;
  // The filter runs before the edit part; a key it takes counts as handled, with no change of text
  // and no notification.
  if (keyFilter_ && keyFilter_(key)) return true;
  const std::string before = edit_.text();
  if (!edit_.userKey(key)) return false;
  // Keys that only move the caret or the selection leave the text equal, so they keep the selected
  // item and send no Changed.
  if (edit_.text() != before) {
    // Text that was typed no longer stands for the selected item, so the selection goes before the
    // dialog is told.
    ItemList::setCurSel(-1);
    notify(Notify::Changed);
  }
  return true;
}

void ComboBox::focusGained() {
  if (style_ == ComboStyle::DropDown) edit_.selectAll();
}

ControlView ComboBox::view() const {
  ControlView v = ItemList::view();
  v.label = text();
  return v;
}

bool ComboBox::userSet(const std::string& value) {
  if (style_ == ComboStyle::DropDownList) {
    int i = findStringExact(-1, value);
    return i >= 0 && userSelect(i);
  }
  // The selection is dropped even when the new text equals an item's; the text is not looked up in
  // the list.
  edit_.setText(value);
  ItemList::setCurSel(-1);
  notify(Notify::Changed);
  return true;
}

bool ListBox::userSet(const std::string& value) {
  int i = findStringExact(-1, value);
  return i >= 0 && userSelect(i);
}

bool ListBox::userDoubleClick(int index) {
  // The row is selected first, so the dialog gets SelChanged before DoubleClick, and an index out
  // of range sends neither.
  if (!userSelect(index)) return false;
  notify(Notify::DoubleClick, index);
  return true;
}

int ReportList::insertColumn(int column, const std::string& title, int width) {
  if (column < 0 || column > columnCount()) column = columnCount();
  columns_.insert(columns_.begin() + column, Column{title, width});
  for (Row& r : rows_)
    if (static_cast<int>(r.cells.size()) > column) r.cells.insert(r.cells.begin() + column, "");
  return column;
}

const std::string& ReportList::columnTitle(int column) const {
  // Unlike the other column getters, which answer 0, this throws std::out_of_range for a column
  // that does not exist, since there is no title to refer to.
  return columns_.at(static_cast<std::size_t>(column)).title;
}

int ReportList::columnWidth(int column) const {
  return column >= 0 && column < columnCount() ? columns_[std::size_t(column)].width : 0;
}

void ReportList::setColumnWidth(int column, int width) {
  if (column >= 0 && column < columnCount()) columns_[std::size_t(column)].width = width;
}

int ReportList::columnFormat(int column) const {
  return column >= 0 && column < columnCount() ? columns_[std::size_t(column)].format : 0;
}

void ReportList::setColumnFormat(int column, int format) {
  if (column >= 0 && column < columnCount()) columns_[std::size_t(column)].format = format;
}

int ReportList::columnData(int column) const {
  return column >= 0 && column < columnCount() ? columns_[std::size_t(column)].data : 0;
}

void ReportList::setColumnData(int column, int data) {
  if (column >= 0 && column < columnCount()) columns_[std::size_t(column)].data = data;
}

bool ReportList::deleteColumn(int column) {
  if (column < 0 || column >= columnCount()) return false;
  columns_.erase(columns_.begin() + column);
  // Cells after the erased one shift left with their columns. A row too short to hold a cell for
  // this column needs no change.
  for (Row& r : rows_)
    if (static_cast<int>(r.cells.size()) > column) r.cells.erase(r.cells.begin() + column);
  return true;
}

unsigned ReportList::itemState(int row, unsigned mask) const {
  return row >= 0 && row < count() ? rows_[std::size_t(row)].state & mask : 0;
}

void ReportList::setItemState(int row, unsigned state, unsigned mask) {
  if (row < 0 || row >= count()) return;
  unsigned& s = rows_[std::size_t(row)].state;
  // Only the bits in `mask` change: state 0x1002 set to 0x2000 under mask 0xF000 becomes 0x2002.
  s = (s & ~mask) | (state & mask);
}

int ReportList::insertItem(int row, const std::string& text) {
  // The caller's row is ignored in a sorted list, so use the returned index, not the one passed
  // in, to fill the other cells.
  if (sortAscending_) row = sortedPlace(count(), text, [this](int i) { return itemText(i, 0); });
  // The increment comes first, so keys start at 1 and 0 stays free to mean no row.
  return insertAt(rows_, row, Row{{text}, 0, 0, ++lastKey_}, selected_);
}

void ReportList::setSortAscending(bool on) {
  sortAscending_ = on;
  // Turning the style off leaves the rows in the order they have; only later inserts are affected.
  if (!on) return;
  sortRows([](const Row& a, const Row& b) {
    return lower(a.cells.empty() ? "" : a.cells[0]) < lower(b.cells.empty() ? "" : b.cells[0]);
  });
}

bool ReportList::deleteItem(int row) {
  return eraseAt(rows_, row, selected_);
}

void ReportList::deleteAllItems() {
  rows_.clear();
  // lastKey_ is deliberately not reset with the rows: a key held from before the clearing must not
  // match a row added later.
  selected_ = -1;
}

bool ReportList::setItemText(int row, int column, const std::string& text) {
  // Column 0 is accepted even without any columns, because a row has its label from the moment it
  // is inserted.
  if (row < 0 || row >= count() || column < 0 || column >= std::max(1, columnCount())) return false;
  auto& cells = rows_[static_cast<std::size_t>(row)].cells;
  // Rows hold only as many cells as were set. Writing column 3 of a row with one cell grows it to
  // four, with 1 and 2 empty.
  if (static_cast<int>(cells.size()) <= column) cells.resize(static_cast<std::size_t>(column) + 1);
  cells[static_cast<std::size_t>(column)] = text;
  return true;
}

std::string ReportList::itemText(int row, int column) const {
  if (row < 0 || row >= count() || column < 0) return "";
  const auto& cells = rows_[static_cast<std::size_t>(row)].cells;
  return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)] : "";
}

void ReportList::setItemData(int row, std::intptr_t data) {
  if (row >= 0 && row < count()) rows_[static_cast<std::size_t>(row)].data = data;
}

std::intptr_t ReportList::itemData(int row) const {
  return row >= 0 && row < count() ? rows_[static_cast<std::size_t>(row)].data : 0;
}

int ReportList::findItem(const std::string& text) const {
  for (int i = 0; i < count(); ++i)
    if (itemText(i, 0) == text) return i;
  return -1;
}

std::uint64_t ReportList::rowKey(int row) const {
  return row >= 0 && row < count() ? rows_[static_cast<std::size_t>(row)].key : 0;
}

int ReportList::rowOfKey(std::uint64_t key) const {
  // Compares keys rather than positions, so the answer stays right after sorting, inserting and
  // deleting. Key 0 is turned away before the search.
  for (int i = 0; key != 0 && i < count(); ++i)
    if (rows_[static_cast<std::size_t>(i)].key == key) return i;
  return -1;
}

std::string ReportList::shownText(int row, int column) const {
  if (row < 0 || row >= count() || column < 0) return "";
  // A text source replaces the stored cell entirely: an empty answer from it is shown as empty,
  // with no fallback to itemText.
  return shownText_ ? shownText_(row, column) : itemText(row, column);
}

void ReportList::selectRow(int row) {
  selected_ = row >= 0 && row < count() ? row : -1;
}

void ReportList::sortRows(const std::function<bool(const Row&, const Row&)>& less) {
  // Sorts row indices instead of the rows, so that the old position of each row is still known
  // when the selection has to be moved.
  std::vector<std::size_t> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return less(rows_[a], rows_[b]); });
  std::vector<Row> sorted;
  int selected = -1;
  for (std::size_t i = 0; i < order.size(); ++i) {
    // order[i] is the old index of the row now at i. With order {2, 0, 1} and row 0 selected, the
    // selection becomes 1.
    if (static_cast<int>(order[i]) == selected_) selected = static_cast<int>(i);
    // Moving rows out is possible only now that sorting is over, since the comparison reads rows_
    // by the old indices.
    sorted.push_back(std::move(rows_[order[i]]));
  }
  rows_ = std::move(sorted);
  selected_ = selected;
}

void ReportList::sortByColumn(int column, bool ascending) {
  auto cell = [column](const Row& r) {
    // A row that has no cell for this column sorts as if the cell were empty.
    return column < static_cast<int>(r.cells.size()) ? r.cells[static_cast<std::size_t>(column)]
                                                     : std::string();
  };
  auto less = [&](const Row& a, const Row& b) {
    std::string x = cell(a), y = cell(b);
    double dx = 0, dy = 0;
    if (parseDouble(x, dx) && parseDouble(y, dy)) return ascending ? dx < dy : dy < dx;
    x = lower(x), y = lower(y);
    return ascending ? x < y : y < x;
  };
  sortRows(less);
}

void ReportList::sortItems(const RowLess& less) {
  // `less` sees only the item data, and rows it calls equal keep their present order. It must be a
  // strict ordering, false for equal values, as std::stable_sort requires.
  sortRows([&](const Row& a, const Row& b) { return less(a.data, b.data); });
}

ControlView ReportList::view() const {
  ControlView v = Control::view();
  std::vector<std::string> titles;
  for (const Column& c : columns_)
    titles.push_back(c.title);
  if (headerShown_) v.label = joined(titles, '\t');
  for (int r = 0; r < count(); ++r) {
    std::vector<std::string> cells;
    // Without columns each row is still listed by its label.
    for (int c = 0; c < std::max(1, columnCount()); ++c) {
      std::string words = words_ ? words_(r, c) : std::string();
      cells.push_back(words.empty() ? shownText(r, c) : words);
    }
    v.items.push_back(joined(cells, '\t'));
  }
  // The state images 1 and 2 are the list view's unchecked and checked boxes.
  bool boxes = false;
  for (const Row& row : rows_) {
    // The image index sits in bits 12 to 15: state 0x2000 gives image 2 and a check of 1, 0x1000
    // gives 0, and any other image gives -1 for no box.
    const unsigned image = (row.state & kStateImageMask) >> 12;
    v.checks.push_back(image == 1 || image == 2 ? int(image) - 1 : -1);
    boxes = boxes || v.checks.back() >= 0;
  }
  // If no row has a box the list is emptied; otherwise it keeps one entry per row, in step with
  // the items.
  if (!boxes) v.checks.clear();
  v.value = std::to_string(selected_);
  return v;
}

bool ReportList::userSelect(int row) {
  if (row < 0 || row >= count()) return false;
  selected_ = row;
  // The helper adopts the row before the dialog is notified, so a handler finds both in agreement.
  if (chosen_) chosen_(row);
  notify(Notify::SelChanged, row);
  return true;
}

bool ReportList::userDoubleClick(int row) {
  if (!userSelect(row)) return false;
  notify(Notify::DoubleClick, row);
  // The helper comes after the notification, so its editor opens once the dialog's handler has
  // finished.
  if (doubleClicked_) doubleClicked_(row, 0);
  return true;
}

bool ReportList::userCell(int row, int column, const PointerEvent& click) {
  if (row < 0 || row >= count() || column < 0 || column >= std::max(1, columnCount())) return false;
  // Only the point is replaced; the button and the double-click flag travel on. A cell from x 10
  // to 50 is clicked at 30. Selection and notifications are then left to the pointer's path.
  if (locate_) {
    Rect r = locate_(row, column);
    PointerEvent at = click;
    at.x = (r.left + r.right) / 2;
    at.y = (r.top + r.bottom) / 2;
    return userPoint(at);
  }
  // Clicking the row that is already selected sends no second SelChanged, only the click itself.
  if (row != selected_) userSelect(row);
  if (click.right) {
    notify(Notify::RightClick, row, column);
    return true;
  }
  notify(Notify::ItemClick, row, column);
  if (click.doubleClick) {
    notify(Notify::DoubleClick, row, column);
    if (doubleClicked_) doubleClicked_(row, column);
  }
  return true;
}

bool ReportList::userColumnClick(int column) {
  if (column < 0 || column >= columnCount()) return false;
  if (columnClicked_) columnClicked_(column);
  // The item is -1 because a header click belongs to no row.
  notify(Notify::ColumnClick, -1, column);
  return true;
}

bool ReportList::userEditLabel(int row, int column, const std::string& text) {
  // The helper gets the request before the range checks below, so it has to judge the row and
  // column itself.
  if (!editLabels_ && editing_.edit) return editing_.edit(row, column, text);
  if (!editLabels_ || row < 0 || row >= count() || column < 0 ||
      column >= std::max(1, columnCount()))
    return false;
  // BeginLabelEdit carries the old text and EndLabelEdit the new one. A refusal of either still
  // returns true: the action was handled, though the cell stays unchanged.
  if (notify(Notify::BeginLabelEdit, row, column, itemText(row, column)).refuse) return true;
  if (!notify(Notify::EndLabelEdit, row, column, text).refuse) setItemText(row, column, text);
  return true;
}

bool ReportList::userKey(const KeyEvent& key) {
  // Without a helper, or when it declines, the key is reported as not taken.
  return editing_.key && editing_.key(key);
}

bool ReportList::userSet(const std::string& value) {
  return editing_.type && editing_.type(value);
}

}  // namespace host::ui
