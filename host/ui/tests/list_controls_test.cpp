#include "host/ui/list_controls.h"

#include "host/ui/dialog.h"

#include <gtest/gtest.h>

namespace host::ui {
namespace {

TEST(ItemList, SortedInsertionAndSearchesIgnoreCaseAndWrap) {
  ComboBox c(1, ComboStyle::DropDown, true);
  for (const char* s : {"wall", "Door", "window", "arch", "Wall2"})
    c.addString(s);
  EXPECT_EQ(c.view().items, (std::vector<std::string>{"arch", "Door", "wall", "Wall2", "window"}));
  struct Case {
    int start;
    const char* text;
    int prefix, exact;
  };
  const Case cases[] = {
      {-1, "WA", 2, -1},  {2, "wa", 3, -1},  {3, "wa", 2, -1},  // wraps past the end
      {-1, "wall", 2, 2}, {2, "WALL", 3, 2}, {-1, "x", -1, -1}, {-1, "", 0, -1},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(c.findString(k.start, k.text), k.prefix) << k.start << " " << k.text;
    EXPECT_EQ(c.findStringExact(k.start, k.text), k.exact) << k.start << " " << k.text;
  }
}

TEST(ItemList, TheSelectionFollowsInsertsAndDeletes) {
  ListBox l(1);
  for (const char* s : {"a", "b", "c"})
    l.addString(s);
  l.setCurSel(1);
  l.insertString(0, "z");
  EXPECT_EQ(l.curSel(), 2);
  l.deleteString(0);
  EXPECT_EQ(l.text(), "b");
  l.deleteString(1);
  EXPECT_EQ(l.curSel(), -1);
  l.setItemData(0, 77);
  EXPECT_EQ(l.itemData(0), 77);
}

TEST(ComboBox, DropDownTakesAnyTextAndDropDownListOnlyItsItems) {
  ComboBox free(1, ComboStyle::DropDown), fixed(2, ComboStyle::DropDownList);
  for (ComboBox* c : {&free, &fixed}) {
    c->addString("1:100");
    c->addString("1:50");
  }
  EXPECT_TRUE(free.userSet("1:75"));
  EXPECT_EQ(free.text(), "1:75");
  EXPECT_EQ(free.curSel(), -1);
  EXPECT_FALSE(fixed.userSet("1:75"));
  EXPECT_TRUE(fixed.userSet("1:50"));
  EXPECT_EQ(fixed.text(), "1:50");
  EXPECT_EQ(fixed.view().value, "1");
}

TEST(ReportList, SortsStablyNumbersAsNumbersAndKeepsTheSelectedRow) {
  ReportList r(1);
  r.insertColumn(0, "Name");
  r.insertColumn(1, "Size");
  for (auto [n, s] : {std::pair{"b", "10"}, {"a", "9"}, {"c", "10"}, {"d", "x"}}) {
    int row = r.insertItem(r.count(), n);
    r.setItemText(row, 1, s);
    r.setItemData(row, n[0]);
  }
  r.selectRow(0);  // "b"
  r.sortByColumn(1);
  std::vector<std::string> order;
  for (int i = 0; i < r.count(); ++i)
    order.push_back(r.itemText(i, 0));
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(r.itemText(r.selectedRow(), 0), "b");
  r.sortItems([](std::intptr_t x, std::intptr_t y) { return x > y; });
  EXPECT_EQ(r.itemText(0, 0), "d");
  EXPECT_EQ(r.itemText(r.selectedRow(), 0), "b");
  EXPECT_FALSE(r.userEditLabel(0, 0, "q"));  // label editing is off
  EXPECT_EQ(r.findItem("c"), 1);
}

TEST(ReportList, TheSortedStyleKeepsRowsInLabelOrderIgnoringCase) {
  ReportList r(1);
  r.insertColumn(0, "Name");
  r.insertItem(0, "0");
  r.insertItem(0, "WORK");
  r.setSortAscending(true);  // sorts what it holds
  // Whatever row it is given, a row goes by its label, after the equal ones.
  struct Case {
    const char* label;
    int row;
  } cases[] = {{"CEN", 0}, {"wal", 99}, {"DOOR", 0}, {"Cen", 0}, {"WALL-SPACE", 1}};
  for (const Case& c : cases) {
    const int row = r.insertItem(c.row, c.label);
    EXPECT_EQ(r.itemText(row, 0), c.label);
  }
  std::vector<std::string> order;
  for (int i = 0; i < r.count(); ++i)
    order.push_back(r.itemText(i, 0));
  EXPECT_EQ(order,
            (std::vector<std::string>{"0", "CEN", "Cen", "DOOR", "wal", "WALL-SPACE", "WORK"}));
  r.selectRow(r.findItem("DOOR"));
  r.insertItem(0, "A");
  EXPECT_EQ(r.itemText(r.selectedRow(), 0), "DOOR");  // the selection follows its row
}

// A row is found again by its key wherever inserts, deletes and sorts have put it; a deleted or
// cleared row's key finds nothing, and no later row takes it over.
TEST(ReportList, ARowKeepsItsKeyWhereverItMoves) {
  ReportList r(1);
  r.insertColumn(0, "Name");
  for (const char* name : {"b", "d", "c"})
    r.insertItem(r.count(), name);
  const std::uint64_t b = r.rowKey(0), d = r.rowKey(1), c = r.rowKey(2);
  EXPECT_NE(b, 0u);
  EXPECT_NE(b, d);
  EXPECT_NE(d, c);
  EXPECT_EQ(r.rowKey(3), 0u);
  EXPECT_EQ(r.rowOfKey(0), -1);
  auto at = [&](std::uint64_t key) { return r.itemText(r.rowOfKey(key), 0); };

  r.insertItem(0, "a");  // above every row
  EXPECT_EQ(r.rowOfKey(d), 2);
  r.sortByColumn(0, false);  // d c b a
  EXPECT_EQ(r.rowOfKey(d), 0);
  EXPECT_EQ(r.rowOfKey(b), 2);
  r.setSortAscending(true);  // a b c d
  EXPECT_EQ(r.rowOfKey(b), 1);
  r.deleteItem(0);
  EXPECT_EQ(at(b), "b");
  EXPECT_EQ(at(c), "c");
  r.deleteItem(r.rowOfKey(c));
  EXPECT_EQ(r.rowOfKey(c), -1);
  EXPECT_EQ(at(d), "d");

  r.deleteAllItems();
  r.insertItem(0, "b");  // the same label, but another row
  EXPECT_EQ(r.rowOfKey(b), -1);
  EXPECT_NE(r.rowKey(0), b);
}

TEST(ReportList, ACellEditingHelperTakesLabelEditsKeysAndTypingUnlessTheListEditsItsLabels) {
  ReportList r(1);
  r.insertColumn(0, "Name");
  r.insertItem(0, "a");
  std::vector<std::string> seen;
  bool open = false;
  r.setCellEditing(
      {[&](int row, int column, const std::string& text) {
         seen.push_back(std::to_string(row) + "," + std::to_string(column) + " " + text);
         return true;
       },
       [&](const KeyEvent& key) { return open && (seen.push_back(keyName(key)), true); },
       [&](const std::string& text) { return open && (seen.push_back(text), true); }});
  KeyEvent enter;
  enter.key = VK_RETURN;
  EXPECT_FALSE(r.userKey(enter));  // no editor open: the dialog's Enter
  EXPECT_FALSE(r.userSet("x"));
  EXPECT_TRUE(r.userEditLabel(0, 0, "b"));
  open = true;
  EXPECT_TRUE(r.userSet("c"));
  EXPECT_TRUE(r.userKey(enter));
  EXPECT_EQ(seen, (std::vector<std::string>{"0,0 b", "c", "Enter"}));
  EXPECT_EQ(r.itemText(0, 0), "a");  // the helper stores what it edits
  r.setEditLabels(true);
  EXPECT_TRUE(r.userEditLabel(0, 0, "d"));
  EXPECT_EQ(r.itemText(0, 0), "d");
  EXPECT_EQ(seen.size(), 3u);
}

// A helper that keeps its own selection, header and editor hears what a person does to the list
// before the dialog does (a row picked, a header clicked), after it for a double click on a cell,
// and as the focus leaves the list.
TEST(ReportList, AHelperHearsPicksHeaderClicksDoubleClicksAndTheFocusLeaving) {
  Dialog d(100, "Rows");
  ReportList& r = d.addReport(1000);
  d.addEdit(1001, "Other");
  r.insertColumn(0, "Name");
  r.insertColumn(1, "Size");
  r.insertItem(0, "a");
  r.insertItem(1, "b");
  std::vector<std::string> heard;
  auto tell = [&](const std::string& what) { heard.push_back(what); };
  r.setRowChosen([&](int row) { tell("chosen " + std::to_string(row)); });
  r.setColumnClicked([&](int column) { tell("header " + std::to_string(column)); });
  r.setCellDoubleClicked([&](int row, int column) {
    tell("double " + std::to_string(row) + "," + std::to_string(column));
  });
  r.setFocusLost([&] { tell("left"); });
  d.on(1000, Notify::SelChanged,
       [&](Notification& n) { tell("dialog sel " + std::to_string(n.item)); });
  d.on(1000, Notify::ColumnClick,
       [&](Notification& n) { tell("dialog column " + std::to_string(n.subItem)); });
  d.on(1000, Notify::DoubleClick,
       [&](Notification& n) { tell("dialog double " + std::to_string(n.item)); });
  EXPECT_TRUE(d.select("1000", 1));
  EXPECT_TRUE(d.clickColumn("1000", 1));
  PointerEvent twice;
  twice.doubleClick = true;
  EXPECT_TRUE(d.clickCell("1000", 1, 1, twice));
  EXPECT_TRUE(d.focus("1001"));
  EXPECT_EQ(heard,
            (std::vector<std::string>{"chosen 1", "dialog sel 1", "header 1", "dialog column 1",
                                      "dialog double 1", "double 1,1", "left"}));
}

}  // namespace
}  // namespace host::ui
