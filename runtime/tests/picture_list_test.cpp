// The picture list through a dialog: sorting, in-place editors and what they
// report, moving between cells, categories, the header, the cell tip and the
// painted rows.
#include <gtest/gtest.h>

#include <map>

#include "host/ui/dialog.h"
#include "host/ui/scripted_presenter.h"
#include "host/ui/tests/presenter_guard.h"
#include "runtime/column_dialogs.h"
#include "runtime/picture_list_ctrl.h"
#include "runtime/system_colors.h"

namespace {

using host::ui::Notification;
using host::ui::Notify;

constexpr int kGfxList = 1210;
// Columns: 0 name (edit), 1 kind (drop list), 2 price (currency, edit), 3 count
// (numeric, drop-down), 4 note (neither sortable nor editable).
constexpr int kName = 0, kKind = 1, kPrice = 2, kCount = 3, kNote = 4;

struct GfxRow {
  std::string name, kind, price, count, note;
};

struct GfxListDialog : host::ui::Dialog {
  explicit GfxListDialog(std::vector<GfxRow> rows =
                             {
                                 {"beta", "door", "1.200", "12", "n"},
                                 {"Alpha", "wall", "950", "3", "n"},
                                 {"gamma", "door", "80", "100", "a rather long note text"},
                             })
      : Dialog(700), data(std::move(rows)) {
    addReport(kGfxList).setSize(300, 120);
    on(kGfxList, Notify::EndLabelEdit, [this](Notification& n) { ends.push_back(n); });
    on(kGfxList, Notify::DoubleClick, [this](Notification& n) { doubleClicks.push_back(n); });
    onMessage(qv::kMsgRowsSorted, [this](std::uintptr_t w, std::intptr_t) {
      sorted.push_back(int(w));
      return 0;
    });
    EXPECT_TRUE(list.SubclassItem(kGfxList, *this));
    CListColumnSet& set = list.CreateColumnSet();
    const int sortable = qv::kColumnSortable;
    set.AddColumn(kName, "Name", nullptr, 0, 80, sortable | qv::kColumnEdit);
    set.AddColumn(kKind, "Kind", nullptr, 0, 60, sortable | qv::kColumnDropList);
    set.AddColumn(kPrice, "Price", nullptr, 1, 60,
                  sortable | qv::kColumnCurrency | qv::kColumnEdit);
    set.AddColumn(kCount, "Count", nullptr, 1, 50,
                  sortable | qv::kColumnNumeric | qv::kColumnDropDown);
    set.AddColumn(kNote, "Note", nullptr, 0, 40, 0);
    const int ids[] = {kName, kKind, kPrice, kCount, kNote};
    set.SetDefaultColumns(5, ids);
    list.ApplyColumnSet();
    list.SetTextCallback([this](int, int column, std::intptr_t item) {
      const GfxRow& r = data[std::size_t(item)];
      const std::string* fields[] = {&r.name, &r.kind, &r.price, &r.count, &r.note};
      return *fields[column];
    });
    list.SetCellQueryCallback([this](qv::GfxCellQuery& q) {
      queries.push_back(q.purpose);
      if (q.purpose == qv::GfxCellQuery::kOpenEditor) {
        q.choices = choices;
        return openAnswer;
      }
      if (q.purpose == qv::GfxCellQuery::kStoreText) return q.text == "refused" ? 0 : 1;
      return 0;
    });
    for (std::size_t i = 0; i < data.size(); ++i)
      list.InsertItemWithData(int(i), std::intptr_t(i));
  }
  std::vector<std::string> Column(int column) const {
    std::vector<std::string> out;
    for (int r = 0; r < list.Window()->count(); ++r)
      out.push_back(list.GetCellText(r, column));
    return out;
  }
  // The middle of a cell in client coordinates.
  int X(int column) const { return list.CellRect(0, column).left + 10; }
  int Y(int row) const { return list.CellRect(row, 0).top + 5; }

  std::vector<GfxRow> data;
  std::vector<std::string> choices{"door", "wall", "window"};
  int openAnswer = 1;
  std::vector<Notification> ends, doubleClicks;
  std::vector<int> sorted, queries;
  CGfxListControl list;
};

TEST(GfxList, SortsByTextNumberAndCurrencyValue) {
  struct Case {
    int column;
    bool ascending;
    std::vector<std::string> names;
  };
  for (const Case& c : {
           Case{kName, true, {"Alpha", "beta", "gamma"}},  // ignoring case
           Case{kName, false, {"gamma", "beta", "Alpha"}},
           // "1.200" is one thousand two hundred: after 950.
           Case{kPrice, true, {"gamma", "Alpha", "beta"}},
           Case{kCount, true, {"Alpha", "beta", "gamma"}},  // 3 < 12 < 100, not as texts
           Case{kCount, false, {"gamma", "beta", "Alpha"}},
       }) {
    GfxListDialog d;
    d.list.Sort(c.column, c.ascending);
    EXPECT_EQ(d.Column(kName), c.names) << c.column << c.ascending;
    EXPECT_EQ(d.sorted, std::vector<int>{c.column});
    EXPECT_EQ(d.list.Header().SortColumn(), c.column);
    // The rows keep their own item data.
    for (int r = 0; r < 3; ++r)
      EXPECT_EQ(d.data[std::size_t(d.list.Window()->itemData(r))].name, c.names[std::size_t(r)]);
  }
}

TEST(GfxList, HeaderClicksAlternateAndSkipUnsortableColumns) {
  GfxListDialog d;
  d.list.OnHeaderClick(kNote);  // no sort flag: nothing happens
  EXPECT_TRUE(d.sorted.empty());
  EXPECT_EQ(d.list.Header().SortColumn(), -1);
  d.list.OnHeaderClick(kName);
  EXPECT_EQ(d.Column(kName), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
  EXPECT_TRUE(d.list.Header().SortAscending());
  d.list.OnHeaderClick(kName);
  EXPECT_EQ(d.Column(kName), (std::vector<std::string>{"gamma", "beta", "Alpha"}));
  EXPECT_FALSE(d.list.Header().SortAscending());
  // Without the header-sort style a click sorts nothing.
  d.list.ModifyListStyle(qv::kGfxSortOnHeader, 0);
  d.list.OnHeaderClick(kName);
  EXPECT_EQ(d.sorted.size(), 2u);
  // The header menu offers sorting only for sortable columns.
  EXPECT_EQ(d.list.HeaderMenu(kName).front().second, "Sort ascending");
  EXPECT_EQ(d.list.HeaderMenu(kNote).front().first, CGfxListControl::kCmdCustomize);
  d.list.OnHeaderCommand(CGfxListControl::kCmdSortAscending, kCount);
  EXPECT_EQ(d.Column(kCount), (std::vector<std::string>{"3", "12", "100"}));
}

TEST(GfxList, DoubleClickFocusesFirstThenOpensTheColumnsEditor) {
  GfxListDialog d;
  d.list.OnLButtonDblClk(d.X(kName), d.Y(1));
  EXPECT_EQ(d.list.Editor(), nullptr);  // only focused
  EXPECT_EQ(d.list.FocusedRow(), 1);
  d.list.OnLButtonDblClk(d.X(kName), d.Y(1));
  auto* edit = dynamic_cast<CListCellEdit*>(d.list.Editor());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Text(), "Alpha");
  // Over the cell: left + 6, top + 4, width - 12, bottom - 2.
  const host::ui::Rect cell = d.list.CellRect(1, kName);
  EXPECT_EQ(edit->EditRect(), (host::ui::Rect{cell.left + 6, cell.top + 4, cell.left + 6 + 80 - 12,
                                              cell.bottom - 2}));

  struct Case {
    int column;
    bool combo, editable;
  };
  for (const Case& c : {Case{kKind, true, false}, Case{kCount, true, true}}) {
    d.list.OnLButtonDblClk(d.X(c.column), d.Y(1));
    auto* combo = dynamic_cast<CListComboEditor*>(d.list.Editor());
    ASSERT_NE(combo, nullptr) << c.column;
    EXPECT_EQ(combo->Editable(), c.editable);
  }
  d.list.SetFocus();
  d.list.OnLButtonDblClk(d.X(kNote), d.Y(1));  // no editor kind
  EXPECT_EQ(d.list.Editor(), nullptr);
  d.openAnswer = 0;  // the owner refuses the combo
  d.list.OnLButtonDblClk(d.X(kKind), d.Y(1));
  EXPECT_EQ(d.list.Editor(), nullptr);
}

TEST(GfxList, AScriptsCellClicksReachTheListAsAPersonsWould) {
  GfxListDialog d;
  std::vector<std::pair<int, int>> rightClicks;
  d.on(kGfxList, Notify::RightClick, [&](Notification& n) {
    rightClicks.push_back({n.item, n.subItem});
  });
  host::ui::PointerEvent dbl;
  dbl.doubleClick = true;
  ASSERT_TRUE(d.clickCell(std::to_string(kGfxList), 1, kName, dbl));
  auto* edit = dynamic_cast<CListCellEdit*>(d.list.Editor());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Text(), "Alpha");
  d.list.EditorKey(host::ui::VK_ESCAPE);
  host::ui::PointerEvent right;
  right.right = true;
  ASSERT_TRUE(d.clickCell(std::to_string(kGfxList), 2, kPrice, right));
  EXPECT_EQ(d.list.FocusedRow(), 2);
  EXPECT_EQ(rightClicks, (std::vector<std::pair<int, int>>{{2, kPrice}}));
  // Below the last row is no cell.
  host::ui::PointerEvent below;
  below.x = d.X(kName);
  below.y = d.Y(3);
  EXPECT_FALSE(d.point(std::to_string(kGfxList), below));
}

TEST(GfxList, EditorsReportOnlyChangedTexts) {
  GfxListDialog d;
  d.list.SelectRow(0);
  // Escape: no report, the cell unchanged.
  ASSERT_NE(d.list.EditCell(0, kName), nullptr);
  d.list.EditorType("delta");
  d.list.EditorKey(qv::kKeyEscape);
  EXPECT_EQ(d.list.Editor(), nullptr);
  EXPECT_TRUE(d.ends.empty());
  EXPECT_EQ(d.list.GetCellText(0, kName), "beta");
  // Ending with the starting text reports nothing.
  d.list.EditCell(0, kName);
  d.list.EditorType("beta");
  d.list.EditorKey(qv::kKeyReturn);
  EXPECT_TRUE(d.ends.empty());
  // A change is stored and reported, whether ended by Enter or by losing the
  // focus.
  d.list.EditCell(0, kName);
  d.list.EditorType("delta");
  d.list.EditorLosesFocus();
  ASSERT_EQ(d.ends.size(), 1u);
  EXPECT_EQ(d.ends[0].text, "delta");
  EXPECT_EQ(d.ends[0].item, 0);
  EXPECT_EQ(d.ends[0].subItem, kName);
  EXPECT_EQ(d.list.GetCellText(0, kName), "delta");
  // A text the owner does not take goes back to the owner's.
  d.list.EditCell(0, kName);
  d.list.EditorType("refused");
  d.list.EditorKey(qv::kKeyDown);
  EXPECT_EQ(d.list.GetCellText(0, kName), "beta");
  EXPECT_TRUE(d.list.HasFocus());
}

TEST(GfxList, AnEditStoresIntoEverySelectedRow) {
  GfxListDialog d;
  d.list.ModifyListStyle(0, qv::kGfxEditAllSelected);
  d.list.SelectRow(0);
  d.list.SelectRow(2, true);
  d.list.EditCell(2, kPrice);
  d.list.EditorType("7");
  d.list.EditorKey(qv::kKeyReturn);
  EXPECT_EQ(d.Column(kPrice), (std::vector<std::string>{"7", "950", "7"}));
  d.list.ModifyListStyle(qv::kGfxEditAllSelected, 0);
  d.list.EditCell(2, kPrice);
  d.list.EditorType("8");
  d.list.EditorKey(qv::kKeyReturn);
  EXPECT_EQ(d.Column(kPrice), (std::vector<std::string>{"7", "950", "8"}));
}

TEST(GfxList, EditorKeysMoveBetweenCells) {
  GfxListDialog d;
  d.list.SelectRow(0);
  // Tab: the next editable cell rightward (the note column is skipped),
  // wrapping to the next row.
  d.list.EditCell(0, kPrice);
  d.list.EditorKey(qv::kKeyTab);
  ASSERT_NE(d.list.Editor(), nullptr);
  EXPECT_EQ(d.list.Editor()->Column(), kCount);
  d.list.EditorKey(qv::kKeyTab);
  ASSERT_NE(d.list.Editor(), nullptr);
  EXPECT_EQ(d.list.Editor()->Row(), 1);
  EXPECT_EQ(d.list.Editor()->Column(), kName);
  EXPECT_EQ(d.list.FocusedRow(), 1);
  // Shift+Tab goes back to the previous row's last editable cell.
  d.list.EditorKey(qv::kKeyTab, true);
  ASSERT_NE(d.list.Editor(), nullptr);
  EXPECT_EQ(d.list.Editor()->Row(), 0);
  EXPECT_EQ(d.list.Editor()->Column(), kCount);
  d.list.SetFocus();
  // Tab in the last editable cell of the last row closes the editor and opens
  // nothing.
  d.list.SelectRow(2);
  d.list.EditCell(2, kCount);
  d.list.EditorKey(qv::kKeyTab);
  EXPECT_EQ(d.list.Editor(), nullptr);

  // The edit box: Left at the caret's start and Right at its end move the
  // focused column.
  auto* edit = dynamic_cast<CListCellEdit*>(d.list.EditCell(2, kPrice));
  ASSERT_NE(edit, nullptr);
  d.list.EditorKey(qv::kKeyLeft);  // clears the selection, caret at the start
  ASSERT_NE(d.list.Editor(), nullptr);
  d.list.EditorKey(qv::kKeyLeft);
  EXPECT_EQ(d.list.Editor(), nullptr);
  EXPECT_EQ(d.list.FocusedColumn(), kKind);
  ASSERT_NE(d.list.EditCell(2, kPrice), nullptr);
  d.list.EditorType("12");
  d.list.EditorKey(qv::kKeyRight);
  EXPECT_EQ(d.list.Editor(), nullptr);
  EXPECT_EQ(d.list.FocusedColumn(), kCount);
  EXPECT_EQ(d.list.GetCellText(2, kPrice), "12");
}

TEST(GfxList, EditBoxGrowsWithItsText) {
  CListCellEdit edit(0, 0, "", {10, 0, 40, 16}, 200);
  edit.Type("abc");
  EXPECT_EQ(edit.EditRect().right, 40);  // 18 + 5 fits in 30
  edit.Type("defg");
  EXPECT_EQ(edit.EditRect().right, 200);  // to the list's right edge
  edit.Type(std::string(40, 'x'));
  EXPECT_EQ(edit.EditRect().right,
            10 + 47 * 6 + 5);  // further than the edge: the text's width
  edit.Type("\b\b");
  EXPECT_EQ(edit.Text().size(), 45u);
}

TEST(GfxList, ComboChoicesKeysAndDropList) {
  const std::vector<std::string> kinds{"door", "wall", "window", "Wood"};
  CListComboEditor pick(0, 1, "wall", {0, 40, 60, 56}, kinds, false, 400);
  EXPECT_EQ(pick.Current(), 1);
  pick.OnKeyDown(qv::kKeyDown, false);
  EXPECT_EQ(pick.Text(), "window");
  pick.Type("w");  // the next choice starting with 'w', wrapping: back to "wall"
  EXPECT_EQ(pick.Text(), "wall");
  pick.OnKeyDown(qv::kKeyUp, false);
  pick.OnKeyDown(qv::kKeyUp, false);  // not before the first
  EXPECT_EQ(pick.Text(), "door");
  EXPECT_TRUE(pick.OnKeyDown(qv::kKeyEscape, false).cancel);
  EXPECT_EQ(pick.OnKeyDown(qv::kKeyRight, false).move, qv::kMoveRight);

  // The drop list: (choices + 1) rows of 16 under the editor, or above it near
  // the bottom.
  pick.ClickDropButton();
  ASSERT_TRUE(pick.DropOpen());
  EXPECT_EQ(pick.DropRect(), (host::ui::Rect{0, 56, 60, 56 + 80}));
  pick.TakeChoice(2, "window");
  EXPECT_FALSE(pick.DropOpen());
  EXPECT_EQ(pick.Current(), 2);
  CListComboEditor low(0, 1, "", {0, 100, 60, 116}, kinds, false, 150);
  low.ClickDropButton();
  EXPECT_EQ(low.DropRect(), (host::ui::Rect{0, 20, 60, 100}));
  low.ClickDropButton();
  EXPECT_FALSE(low.DropOpen());
  CListComboEditor none(0, 1, "", {0, 0, 60, 16}, {}, false, 400);
  none.ClickDropButton();
  EXPECT_FALSE(none.DropOpen());
  // Many choices: at most 100 pixels.
  CListComboEditor many(0, 1, "", {0, 0, 60, 16}, std::vector<std::string>(20, "x"), false, 400);
  many.ClickDropButton();
  EXPECT_EQ(many.DropRect().height(), CListComboEditor::kMaxDropHeight);

  // The editable kind completes what is typed from the first choice it begins.
  CListComboEditor typing(0, 3, "", {0, 0, 60, 16}, kinds, true, 400);
  typing.Type("wi");
  EXPECT_EQ(typing.Text(), "window");
  typing.Type("\b");  // erases the completed tail
  EXPECT_EQ(typing.Text(), "wi");
  typing.Type("x");
  EXPECT_EQ(typing.Text(), "wix");
}

TEST(GfxList, HeaderMovesColumnsButNeverTheFirst) {
  GfxListDialog d;
  d.list.Sort(kPrice, true);
  CListHeaderCtrl& h = d.list.Header();
  auto drag = [&](int from, int to) {
    h.OnButtonDown(from);
    h.OnMouseMove(to);
    h.OnButtonUp();
  };
  auto titles = [&] {
    std::string out;
    for (int c = 0; c < d.list.Window()->columnCount(); ++c)
      out += d.list.Window()->columnTitle(c) + " ";
    return out;
  };
  drag(1, 1);  // on itself
  drag(1, 2);  // just right of itself
  drag(0, 3);  // the first column stays
  drag(3, 0);  // nothing goes before it
  EXPECT_EQ(titles(), "Name Kind Price Count Note ");
  drag(1, 4);  // Kind before Note
  EXPECT_EQ(titles(), "Name Price Count Kind Note ");
  EXPECT_EQ(d.list.GetColumnSubItem(3), kKind);
  EXPECT_EQ(h.SortColumn(), 1);  // the sort column index follows Price
  EXPECT_EQ(d.list.GetCellText(1, 3),
            "wall");  // texts come from the owner again
  // A fixed-width column's divider cannot be dragged; no column but the first
  // gets narrower than 16 pixels.
  h.FixedWidthMask() = 1u << kKind;
  EXPECT_FALSE(d.list.OnHeaderResize(3, 100));
  EXPECT_EQ(d.list.Window()->columnWidth(3), 60);
  EXPECT_TRUE(d.list.OnHeaderResize(1, 3));
  EXPECT_EQ(d.list.Window()->columnWidth(1), 16);
  EXPECT_TRUE(d.list.OnHeaderResize(0, 3));
  EXPECT_EQ(d.list.Window()->columnWidth(0), 3);
}

TEST(GfxList, HeaderPaintsSortArrowAndImageItems) {
  CListHeaderCtrl h;
  std::vector<CListHeaderCtrl::Item> items{{"Name", 80, 0, 0}, {"3_", 40, 2, 1}};
  host::ui::Canvas plain(200, 20);
  h.Draw(plain, items);
  EXPECT_NE(plain.svg().find(">3_</text>"),
            std::string::npos);  // no image list: a text
  h.SetImageList(true);
  h.SetSortColumn(0, true, 0);
  host::ui::Canvas pictured(200, 20);
  h.Draw(pictured, items);
  const std::string svg = pictured.svg();
  EXPECT_EQ(svg.find(">3_</text>"), std::string::npos);
  EXPECT_NE(svg.find("res:header3"), std::string::npos);
  // The sort arrow takes six space widths on the right: its point up for
  // ascending.
  EXPECT_NE(svg.find("<line x1=\"58.5\" y1=\"14.5\" x2=\"66.5\" y2=\"14.5\""), std::string::npos)
      << svg;
  EXPECT_NE(svg.find("x2=\"62.5\" y2=\"6.5\""), std::string::npos);
  h.NoArrowMask() = 1u;
  host::ui::Canvas noArrow(200, 20);
  h.Draw(noArrow, items);
  EXPECT_EQ(noArrow.svg().find("<line x1=\"58.5\""), std::string::npos);
}

TEST(GfxList, HeaderMenuRunsTheColumnChooser) {
  host::ui::ScriptedPresenter p;
  host::ui::PresenterGuard guard(p);
  GfxListDialog d;
  // The usual layout: an unlabelled first column that the chooser always keeps.
  CListColumnSet& set = d.list.CreateColumnSet();
  set.AddColumn(0, "", nullptr, 0, 0, 0);
  set.AddColumn(kKind, "Kind", nullptr, 0, 60, 0);
  set.AddColumn(kNote, "Note", nullptr, 0, 40, 0);
  const int ids[] = {0, kKind, kNote};
  set.SetDefaultColumns(3, ids);
  d.list.ApplyColumnSet();
  d.list.Window()->setColumnWidth(1, 77);  // the user's width, read back before the dialog
  p.expectDialog(CColumnChooserDlg::kIdd)
      .select(CColumnChooserDlg::kShown, 1)  // Note
      .click(CColumnChooserDlg::kRemove)
      .click(host::ui::IDOK);
  d.list.OnHeaderCommand(CGfxListControl::kCmdCustomize, 0);
  EXPECT_TRUE(p.errors().empty()) << p.errors().front();
  ASSERT_EQ(d.list.Window()->columnCount(), 2);
  EXPECT_EQ(d.list.Window()->columnTitle(1), "Kind");
  EXPECT_EQ(d.list.Window()->columnWidth(1), 77);
  // Cancel leaves the columns as they are.
  p.expectDialog(CColumnChooserDlg::kIdd).click(host::ui::IDCANCEL);
  d.list.OnHeaderCommand(CGfxListControl::kCmdCustomize, 0);
  EXPECT_EQ(d.list.Window()->columnCount(), 2);
}

TEST(GfxList, CategoryHeadingsToggleAndKeepSortedRows) {
  GfxListDialog d(std::vector<GfxRow>{});
  CListCategorySet& cats = d.list.CreateCategorySet();
  d.data = {{"beta", "door", "1", "1", ""},
            {"alpha", "wall", "2", "2", ""},
            {"gamma", "door", "3", "3", ""},
            {"Aleph", "door", "4", "4", ""}};
  const int doors = cats.AddCategory("door"), walls = cats.AddCategory("wall");
  cats.SetCallbacks(
      [&](CListCategorySet& set, std::intptr_t item) {
        set.Put(d.data[std::size_t(item)].kind == "door" ? doors : walls, item);
      },
      nullptr, [&](std::intptr_t item) { return d.data[std::size_t(item)].name; });
  for (int i = 0; i < 4; ++i)
    d.list.InsertItemWithData(i, i);
  ASSERT_EQ(d.list.Window()->count(), 6);
  EXPECT_TRUE(d.list.IsHeadingRow(0));
  d.list.Sort(kName, true);
  EXPECT_EQ(d.Column(kName), (std::vector<std::string>{"Category: door (3 개)", "Aleph", "beta",
                                                       "gamma", "Category: wall (1 개)", "alpha"}));
  // A click on a heading's first column collapses it; a double click on another
  // column expands.
  d.list.OnLButtonDown(d.X(kName), d.Y(0));
  EXPECT_EQ(d.list.Window()->count(), 3);
  d.list.OnLButtonDblClk(d.X(kKind), d.Y(0));
  EXPECT_EQ(d.list.Window()->count(), 6);
  // An edit reaches every row of the same item.
  d.list.SelectRow(2);
  d.list.EditCell(2, kPrice);
  d.list.EditorType("9");
  d.list.EditorKey(qv::kKeyReturn);
  EXPECT_EQ(d.list.GetCellText(2, kPrice), "9");
}

TEST(GfxList, CellTipShowsTextsThatDoNotFit) {
  GfxListDialog d;
  d.list.OnMouseMove(d.X(kNote), d.Y(0));
  EXPECT_FALSE(d.list.Tip().IsVisible());  // "n" fits
  d.list.OnMouseMove(d.X(kNote), d.Y(2));
  ASSERT_TRUE(d.list.Tip().IsVisible());
  EXPECT_EQ(d.list.Tip().Text(), "a rather long note text");
  const host::ui::Rect cell = d.list.CellRect(2, kNote);
  EXPECT_EQ(d.list.Tip().WindowRect(),
            (host::ui::Rect{cell.left + 6, cell.top, cell.left + 6 + 23 * 6 + 3, cell.bottom}));
  d.list.OnKeyDown('A');
  EXPECT_FALSE(d.list.Tip().IsVisible());
  d.list.OnMouseMove(d.X(kNote), d.Y(2));
  d.list.OnMouseMove(5, 5);  // out of the tip
  EXPECT_FALSE(d.list.Tip().IsVisible());
  // Not while a button is down, nor without the style or the application's
  // focus.
  d.list.OnMouseMove(d.X(kNote), d.Y(2), true);
  EXPECT_FALSE(d.list.Tip().IsVisible());
  d.list.SetAppFocused(false);
  d.list.OnMouseMove(d.X(kNote), d.Y(2));
  EXPECT_FALSE(d.list.Tip().IsVisible());
}

TEST(GfxList, KeysMoveTheFocusedColumnAndEnterActs) {
  GfxListDialog d;
  d.list.OnLButtonDown(d.X(kName), d.Y(1));
  d.list.OnKeyDown(qv::kKeyLeft);
  EXPECT_EQ(d.list.FocusedColumn(), kName);  // not before the first
  for (int i = 0; i < 6; ++i)
    d.list.OnKeyDown(qv::kKeyRight);
  EXPECT_EQ(d.list.FocusedColumn(), kNote);  // nor after the last
  d.list.OnKeyDown(qv::kKeyLeft);
  d.list.OnKeyDown(qv::kKeyReturn);  // style 0x800 and 0x1000
  ASSERT_EQ(d.doubleClicks.size(), 1u);
  EXPECT_EQ(d.doubleClicks[0].item, 1);
  ASSERT_NE(d.list.Editor(), nullptr);
  EXPECT_EQ(d.list.Editor()->Column(), kCount);
  // A double click inside an editor reaches the owner too.
  d.list.EditorDoubleClick();
  ASSERT_EQ(d.doubleClicks.size(), 2u);
  EXPECT_EQ(d.doubleClicks[1].subItem, kCount);
}

TEST(GfxList, PaintsRowsHeaderAndTheEmptyListText) {
  GfxListDialog empty(std::vector<GfxRow>{});
  std::string svg = empty.paint(kGfxList).svg();
  EXPECT_NE(svg.find(qv::kGfxEmptyListText), std::string::npos);
  EXPECT_NE(svg.find(">Name</text>"), std::string::npos);

  GfxListDialog d;
  d.list.SelectRow(1);
  d.list.Sort(kName, true);  // Alpha first, selected
  svg = d.paint(kGfxList).svg();
  EXPECT_EQ(svg.find(qv::kGfxEmptyListText), std::string::npos);
  // The selected row is highlighted to the client's right edge (style 0x1).
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"20\" width=\"300\" height=\"17\" "
                     "fill=\"#0a246a\"/>"),
            std::string::npos)
      << svg;
  // Currency column right-aligned; the long note shortened.
  EXPECT_NE(svg.find("text-anchor=\"end\" dominant-baseline=\"central\">1.200</text>"),
            std::string::npos);
  EXPECT_NE(svg.find("a...</text>"), std::string::npos);
}

}  // namespace
