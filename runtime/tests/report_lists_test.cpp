// The editable report list and the check list: hit tests, in-place editors and what they
// report, shortened texts, checks, the cell tip, and the layer pick dialog built on them.
#include <gtest/gtest.h>

#include <functional>

#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/editor/input_source.h"
#include "host/editor/session.h"
#include "host/ui/dialog.h"
#include "runtime/check_list.h"
#include "runtime/edit_report_list.h"
#include "runtime/layer_select_dialog.h"
#include "testing/headless_host.h"

namespace {

using host::ui::Notification;
using host::ui::Notify;

constexpr int kList = 1128;

template <class List>
struct ListDialog : host::ui::Dialog {
  ListDialog() : Dialog(600) {
    auto& report = addReport(kList);
    report.setSize(200, 100);
    report.insertColumn(0, "Name", 60);
    report.insertColumn(1, "Value", 4);
    report.insertColumn(2, "Note", 80);
    for (const char* name : {"alpha", "beta", "a much longer layer name"}) {
      const int row = report.insertItem(report.count(), name);
      report.setItemText(row, 2, "note");
    }
    on(kList, Notify::EndLabelEdit, [this](Notification& n) { ends.push_back(n); });
  }
  std::vector<Notification> ends;
  List list;
};

TEST(EditReportList, HitTestAndWhichCellsEdit) {
  ListDialog<CEditReportList> d;
  ASSERT_TRUE(d.list.SubclassItem(kList, d));
  int column = -1;
  // Rows of 16 pixels below a 20-pixel header; columns 60, 4, 80 wide, both ends inclusive.
  EXPECT_EQ(d.list.HitTestCell(10, 20 + 16 + 3, column), 1);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(d.list.HitTestCell(62, 25, column), 0);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(d.list.HitTestCell(150, 25, column), -1);  // past the columns
  EXPECT_EQ(d.list.HitTestCell(10, 20 + 3 * 16 + 1, column), -1);

  EXPECT_EQ(d.list.EditCell(0, 1), nullptr);  // 4 pixels wide
  EXPECT_EQ(d.list.EditCell(0, 3), nullptr);
  EXPECT_EQ(d.list.EditCell(7, 0), nullptr);
  // Without LVS_EDITLABELS a double click opens nothing.
  d.list.OnLButtonDblClk(100, 25);
  EXPECT_EQ(d.list.Editor(), nullptr);
  d.list.ModifyStyle(0, qv::LVS_EDITLABELS);
  d.list.OnLButtonDblClk(100, 25);
  ASSERT_NE(d.list.Editor(), nullptr);
  EXPECT_EQ(d.list.Editor()->Column(), 2);
  EXPECT_EQ(d.list.Editor()->EditRect(), (host::ui::Rect{68, 20, 145, 36}));
}

TEST(EditReportList, EditorsReportEnterEscapeAndLostFocus) {
  ListDialog<CEditReportList> d;
  ASSERT_TRUE(d.list.SubclassItem(kList, d));
  struct Case {
    int key;  // 0: the focus goes elsewhere (a scroll)
    int endState;
    bool noText;
  };
  for (const Case& c :
       {Case{qv::kEnterKey, 1, false}, Case{qv::kEscapeKey, 2, true}, Case{0, 0, false}}) {
    d.ends.clear();
    CReportCellEdit* editor = d.list.EditCell(1, 0);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Text(), "beta");
    editor->Type("gam");
    editor->OnChar('a');
    if (c.key)
      editor->OnChar(c.key);
    else
      d.list.OnScroll();
    EXPECT_EQ(d.list.Editor(), nullptr);
    ASSERT_EQ(d.ends.size(), 1u);
    EXPECT_EQ(d.ends[0].item, 1);
    EXPECT_EQ(d.ends[0].subItem, 0);
    EXPECT_EQ(d.ends[0].endState, c.endState);
    EXPECT_EQ(d.ends[0].noText, c.noText);
    EXPECT_EQ(d.ends[0].text, c.noText ? "" : "gama");
  }
  // The box grows with its text, up to the list's right edge.
  CReportCellEdit* editor = d.list.EditCell(0, 0);
  editor->Type(std::string(60, 'x'));
  EXPECT_EQ(editor->EditRect().left, 4);
  EXPECT_EQ(editor->EditRect().right, 200);
}

// Rows that move while the editor is open: the text goes to the row it was typed for, found
// where it is now, or nowhere once that row is gone; no other row changes.
TEST(EditReportList, TheEditorKeepsToItsRowWhileRowsMove) {
  using Rows = std::vector<std::string>;
  struct Case {
    const char* what;
    std::function<void(host::ui::ReportList&)> move;
    Rows rows;  // the labels after the edit ended
    bool gone;  // the edited row with them
  };
  const Case cases[] = {
      {"a row inserted above", [](auto& l) { l.insertItem(0, "zero"); },
       Rows{"zero", "alpha", "gamma", "a much longer layer name"}, false},
      {"a row deleted above", [](auto& l) { l.deleteItem(0); },
       Rows{"gamma", "a much longer layer name"}, false},
      {"the rows sorted", [](auto& l) { l.sortByColumn(0); },
       Rows{"a much longer layer name", "alpha", "gamma"}, false},
      {"its row deleted", [](auto& l) { l.deleteItem(1); },
       Rows{"alpha", "a much longer layer name"}, true},
      {"the list refilled",
       [](auto& l) {
         l.deleteAllItems();
         for (const char* name : {"alpha", "beta", "a much longer layer name"})
           l.insertItem(l.count(), name);
       },
       Rows{"alpha", "beta", "a much longer layer name"}, true},
  };
  enum End { Enter, Scroll, DoubleClick };
  for (const Case& c : cases) {
    for (End end : {Enter, Scroll, DoubleClick}) {
      SCOPED_TRACE(std::string(c.what) + ", ended by " + std::to_string(end));
      ListDialog<CEditReportList> d;
      ASSERT_TRUE(d.list.SubclassItem(kList, d));
      auto& list = *d.get<host::ui::ReportList>(kList);
      // The dialog stores what the editor reports, as the list dialogs do.
      d.on(kList, Notify::EndLabelEdit, [&](Notification& n) {
        d.ends.push_back(n);
        if (!n.noText) list.setItemText(n.item, n.subItem, n.text);
      });
      d.list.ModifyStyle(0, qv::LVS_EDITLABELS);
      CReportCellEdit* editor = d.list.EditCell(1, 0);
      ASSERT_NE(editor, nullptr);
      editor->Type("gamma");
      c.move(list);
      if (c.gone) {
        EXPECT_EQ(editor->Row(), -1);
      } else {
        EXPECT_EQ(list.itemText(editor->Row(), 0), "beta");
        EXPECT_EQ(editor->EditRect().top, d.list.ItemRect(editor->Row()).top);
      }
      if (end == Enter)
        editor->OnChar(qv::kEnterKey);
      else if (end == Scroll)
        d.list.OnScroll();
      else
        d.list.OnLButtonDblClk(100, 25);  // the note of the first row
      Rows rows;
      for (int r = 0; r < list.count(); ++r)
        rows.push_back(list.itemText(r, 0));
      EXPECT_EQ(rows, c.rows);
      EXPECT_EQ(d.ends.size(), c.gone ? 0u : 1u);
      if (end == DoubleClick) {
        ASSERT_NE(d.list.Editor(), nullptr);
        EXPECT_EQ(d.list.Editor()->Row(), 0);
        EXPECT_EQ(d.list.Editor()->Column(), 2);
      }
    }
  }
}

// Escape writes nothing, wherever its row went.
TEST(EditReportList, EscapeWritesNothingAfterTheRowsMoved) {
  ListDialog<CEditReportList> d;
  ASSERT_TRUE(d.list.SubclassItem(kList, d));
  auto& list = *d.get<host::ui::ReportList>(kList);
  CReportCellEdit* editor = d.list.EditCell(2, 0);
  editor->Type("x");
  list.insertItem(0, "zero");
  editor->OnChar(qv::kEscapeKey);
  ASSERT_EQ(d.ends.size(), 1u);
  EXPECT_EQ(d.ends[0].item, 3);
  EXPECT_TRUE(d.ends[0].noText);
}

// A dialog that keeps its rows sorted moves the edited row when it stores the text. The cell a
// double click opens next is the one clicked, found where that end put it.
TEST(EditReportList, ANewEditOpensOnTheRowAskedForThoughEndingTheLastOneMovedIt) {
  ListDialog<CEditReportList> d;
  ASSERT_TRUE(d.list.SubclassItem(kList, d));
  auto& list = *d.get<host::ui::ReportList>(kList);
  list.setItemText(0, 2, "first");
  d.on(kList, Notify::EndLabelEdit, [&](Notification& n) {
    list.setItemText(n.item, n.subItem, n.text);
    list.sortByColumn(0);
  });
  d.list.EditCell(1, 0)->Type("zeta");
  CReportCellEdit* next = d.list.EditCell(0, 2);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(list.itemText(next->Row(), 0), "alpha");
  EXPECT_EQ(next->Text(), "first");
  EXPECT_EQ(list.itemText(2, 0), "zeta");
}

TEST(EditReportList, ShortenedTextsAndHighlightedRows) {
  EXPECT_EQ(qv::ShortenText("abc", 100, 4), "abc");
  EXPECT_EQ(qv::ShortenText("", 1, 4), "");
  EXPECT_EQ(qv::ShortenText("abcdefgh", 4 + 3 * 6 + 18, 4), "abc...");
  EXPECT_EQ(qv::ShortenText("W", 2, 4), "W...");  // one character stays
  EXPECT_EQ(qv::ShortenText("가나다", 4 + 12 + 18, 4), "가...");

  ListDialog<CEditReportList> d;
  ASSERT_TRUE(d.list.SubclassItem(kList, d));
  d.get<host::ui::ReportList>(kList)->selectRow(2);
  const std::string svg = d.paint(kList).svg();
  // The selected row is highlighted across its columns; its long label is shortened.
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"52\" width=\"144\" height=\"16\" fill=\"#0a246a\"/>"),
            std::string::npos);
  EXPECT_NE(
      svg.find(
          "fill=\"#ffffff\" text-anchor=\"start\" dominant-baseline=\"central\">a much...</text>"),
      std::string::npos);
}

TEST(CheckList, MultipleAndSingleChecks) {
  ListDialog<CCheckListCtrl> d;
  ASSERT_TRUE(d.list.SubclassItem(kList, d));
  CCheckListCtrl& l = d.list;
  l.OnLButtonDown(10, 25);
  EXPECT_EQ(l.GetNextChecked(-1), -1);  // no check boxes yet
  l.SetStateImageList(16);
  for (int row = 0; row < 3; ++row)
    l.SetUnchecked(row);
  l.OnLButtonDown(10, 25);
  l.OnLButtonDown(10, 20 + 2 * 16 + 2);
  EXPECT_EQ(l.GetNextChecked(-1), 0);
  EXPECT_EQ(l.GetNextChecked(0), 2);
  l.OnLButtonDown(10, 25);
  EXPECT_EQ(l.GetNextChecked(-1), 2);
  // A row with another state image takes no part.
  d.get<host::ui::ReportList>(kList)->setItemState(1, 0x3000, qv::LVIS_STATEIMAGEMASK);
  l.OnLButtonDown(10, 20 + 16 + 2);
  EXPECT_FALSE(l.IsChecked(1));
  // Single mode: a click leaves only that row checked.
  l.SetMultiCheck(false);
  l.CheckAll();
  l.OnLButtonDown(10, 25);
  EXPECT_EQ(l.GetNextChecked(-1), 0);
  EXPECT_EQ(l.GetNextChecked(0), -1);
}

TEST(CheckList, EscapeInTheCellEditorCancels) {
  ListDialog<CCheckListCtrl> d;
  ASSERT_TRUE(d.list.SubclassItem(kList, d));
  CReportCellEdit* editor = d.list.EditCell(0, 2);
  ASSERT_NE(editor, nullptr);
  editor->Type(std::string(40, 'y'));
  EXPECT_EQ(editor->EditRect().right, 145);  // this editor does not grow
  editor->OnChar(qv::kEscapeKey);
  ASSERT_EQ(d.ends.size(), 1u);
  EXPECT_TRUE(d.ends[0].noText);
  EXPECT_EQ(d.ends[0].endState, 2);
}

TEST(CheckList, TipOnlyForCellsThatDoNotFit) {
  ListDialog<CCheckListCtrl> d;
  ASSERT_TRUE(d.list.SubclassItem(kList, d));
  CCheckListCtrl& l = d.list;
  l.OnMouseMove(10, 25);  // "alpha" fits its cell
  EXPECT_FALSE(l.Tip().IsVisible());
  l.OnMouseMove(10, 20 + 2 * 16 + 4);
  ASSERT_TRUE(l.Tip().IsVisible());
  EXPECT_EQ(l.Tip().Text(), "a much longer layer name");
  EXPECT_EQ(l.Tip().WindowRect().top, 20 + 3 * 16);  // one row below the cell
  l.OnMouseMove(12, 20 + 2 * 16 + 6);                // the same cell: not drawn again
  EXPECT_EQ(l.Tip().ShowCount(), 1);
  l.Tip().OnMouseMove();
  EXPECT_FALSE(l.Tip().IsVisible());
  l.OnMouseMove(10, 99);
  EXPECT_FALSE(l.Tip().IsVisible());
}

class LayerSelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"WALL", "DOOR", "TEXT"}) {
      auto layer = std::make_unique<host::db::LayerTableRecord>();
      layer->setName(name);
      layer->setLinetypeId(host_.db().continuousLinetype());
      layerIds_.push_back(
          host::db::addRecordTo(host_.db(), host_.db().layerTableId(), std::move(layer)));
    }
  }
  host::db::ObjectId lineOn(int layer) {
    auto line = std::make_unique<host::db::Line>(host::geom::Point3d(0, 0, 0),
                                                 host::geom::Point3d(10, 0, 0));
    line->setLayer(layerIds_[std::size_t(layer)]);
    host::db::ObjectId id;
    EXPECT_EQ(host_.db().appendEntity(std::move(line), id), host::ErrorStatus::eOk);
    return id;
  }
  qvtest::HeadlessHost host_;
  std::vector<host::db::ObjectId> layerIds_;
};

TEST_F(LayerSelectTest, ChecksByClickAndByPickedEntity) {
  lineOn(1);  // DOOR
  auto& p = host_.presenter();
  p.expectDialog(CLayerSelectDlg::kIdd)
      .select(CLayerSelectDlg::kList, 0)
      .click(CLayerSelectDlg::kPickCheck)
      .click(host::ui::IDOK);
  CLayerSelectDlg dialog;
  dialog.SetInitialLayer("벽 레이어", 0);
  // The pick answers from the outer input: a point on the line.
  host::editor::QueueInput input{host::editor::InputToken::typed("5,0")};
  host_.session().pushInput(input);
  EXPECT_EQ(dialog.DoModal(), host::ui::IDOK);
  host_.session().popInput();
  EXPECT_EQ(input.prompts().front(), "\n개체 선택: ");
  EXPECT_TRUE(p.errors().empty()) << p.errors().front();
  std::vector<std::string> picked;
  dialog.GetPickedLayers(picked);
  EXPECT_EQ(picked, (std::vector<std::string>{"0", "DOOR"}));
  EXPECT_EQ(dialog.title(), "벽 레이어");
}

TEST_F(LayerSelectTest, ALayerNotOfferedShowsTheErrorBox) {
  lineOn(2);  // TEXT, not offered
  auto& p = host_.presenter();
  p.expectDialog(CLayerSelectDlg::kIdd)
      .click(CLayerSelectDlg::kPickCheck)
      .answerMessageBox(host::ui::IDOK, "[TEXT] 레이어가 없습니다.")
      .click(host::ui::IDOK);
  CLayerSelectDlg dialog;
  dialog.SetLayerNames({"WALL", "DOOR"});
  host::editor::QueueInput input{host::editor::InputToken::typed("5,0")};
  host_.session().pushInput(input);
  EXPECT_EQ(dialog.DoModal(), host::ui::IDOK);
  host_.session().popInput();
  EXPECT_TRUE(p.errors().empty()) << p.errors().front();
  std::vector<std::string> picked;
  dialog.GetPickedLayers(picked);
  EXPECT_TRUE(picked.empty());
}

TEST_F(LayerSelectTest, ModeTenOffersNoButtonsAndOneCheck) {
  auto& p = host_.presenter();
  p.expectDialog(CLayerSelectDlg::kIdd)
      .select(CLayerSelectDlg::kList, 1)
      .select(CLayerSelectDlg::kList, 2)
      .close(host::ui::IDOK);
  CLayerSelectDlg dialog;
  dialog.SetLayerNames({"WALL", "DOOR", "TEXT"});
  dialog.SetInitialLayer("", 10);
  EXPECT_EQ(dialog.DoModal(), host::ui::IDOK);
  for (int id : {CLayerSelectDlg::kPickCheck, CLayerSelectDlg::kPickUncheck,
                 CLayerSelectDlg::kCheckAll, CLayerSelectDlg::kUncheckAll})
    EXPECT_FALSE(dialog.control(id)->visible());
  std::vector<std::string> picked;
  dialog.GetPickedLayers(picked);
  EXPECT_EQ(picked, (std::vector<std::string>{"WALL"}));  // listed DOOR, TEXT, WALL
}

}  // namespace
