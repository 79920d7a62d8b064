// The column chooser and column format dialogs through the scripted presenter.
#include "runtime/column_dialogs.h"

#include <gtest/gtest.h>

#include <sstream>

#include "host/ui/scripted_presenter.h"
#include "host/ui/terminal_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace {

using ChooserDlg = CColumnChooserDlg;
using FormatDlg = CColumnFormatDlg;

CListColumnSet columns() {
  CListColumnSet set;
  set.AddColumn(0, "", nullptr, 0, 0, 0);  // the hidden first column: no label
  set.AddColumn(1, "Layer", nullptr, 0, 60, qv::kColumnEdit);
  set.AddColumn(2, "Colour", nullptr, 0, 40, qv::kColumnDropList);
  set.AddColumn(5, "", nullptr, 2, 20, qv::kColumnImage, 1, "그림");
  set.AddColumn(6, "Linetype", nullptr, 0, 30, 0);
  const int ids[] = {0, 1, 2};
  set.SetDefaultColumns(3, ids);
  return set;
}

std::vector<std::string> items(const host::ui::Dialog& d, int id) {
  std::vector<std::string> out;
  const auto* list = d.get<host::ui::ListBox>(id);
  for (int i = 0; i < list->count(); ++i)
    out.push_back(list->itemText(i));
  return out;
}

TEST(ColumnChooser, MovesColumnsAndRefusesAnEmptyChoice) {
  host::ui::ScriptedPresenter p;
  host::ui::PresenterGuard guard(p);
  CListColumnSet set = columns();
  p.expectDialog(ChooserDlg::kIdd)
      .select(ChooserDlg::kShown, 0)
      .select(ChooserDlg::kShown, 1)
      .click(ChooserDlg::kRemove)
      .click(host::ui::IDOK)
      .answerMessageBox(host::ui::IDOK, "설정된 컬럼이 없습니다.")
      .doubleClick(ChooserDlg::kHidden, 1)  // "Layer" in the sorted hidden list
      .select(ChooserDlg::kHidden, 1)       // "Linetype"
      .click(ChooserDlg::kAdd)
      .select(ChooserDlg::kShown, 1)
      .click(ChooserDlg::kUp)
      .click(host::ui::IDOK);
  ChooserDlg dialog(set);
  EXPECT_EQ(dialog.DoModal(), host::ui::IDOK);
  EXPECT_TRUE(p.errors().empty()) << p.errors().front();
  EXPECT_EQ(p.pending(), 0u);
  EXPECT_EQ(set.Shown(), (std::vector<int>{0, 6, 1}));
}

TEST(ColumnChooser, StartsWithLabelledColumnsAndButtonsOff) {
  host::ui::ScriptedPresenter p;
  host::ui::PresenterGuard guard(p);
  CListColumnSet set = columns();
  p.expectDialog(ChooserDlg::kIdd).close(host::ui::IDCANCEL);
  ChooserDlg dialog(set);
  EXPECT_EQ(dialog.DoModal(), host::ui::IDCANCEL);
  // The unlabelled first column is in neither list; an image column shows its description.
  EXPECT_EQ(items(dialog, ChooserDlg::kHidden), (std::vector<std::string>{"Linetype", "그림"}));
  EXPECT_EQ(items(dialog, ChooserDlg::kShown), (std::vector<std::string>{"Layer", "Colour"}));
  for (int id : {int(ChooserDlg::kAdd), int(ChooserDlg::kRemove), int(ChooserDlg::kUp),
                 int(ChooserDlg::kDown), int(host::ui::IDOK)})
    EXPECT_FALSE(dialog.control(id)->enabled()) << id;
  EXPECT_EQ(set.Shown(), columns().Shown());
}

TEST(ColumnFormat, EditsTheCopyAndAppliesItOnOK) {
  host::ui::ScriptedPresenter p;
  host::ui::PresenterGuard guard(p);
  CListColumnSet set = columns();
  p.expectDialog(FormatDlg::kIdd)
      .select(FormatDlg::kFormat, 1)  // Numeric
      .select(FormatDlg::kFormat, 0)  // then Text: neither flag
      .set(FormatDlg::kLabel, "레이어")
      .click(FormatDlg::kRight)
      .set(FormatDlg::kWidth, "1025")
      .click(host::ui::IDOK)
      .answerMessageBox(host::ui::IDOK)
      .set(FormatDlg::kWidth, "10")
      .select(FormatDlg::kColumns, 1)
      .select(FormatDlg::kFormat, 2)  // Colour: Valute
      .click(host::ui::IDOK);
  FormatDlg dialog(set);
  EXPECT_EQ(dialog.DoModal(), host::ui::IDOK);
  EXPECT_TRUE(p.errors().empty()) << p.errors().front();
  const auto& layer = set.Columns()[1];
  EXPECT_EQ(layer.text, "레이어");
  EXPECT_EQ(layer.align, 1);
  EXPECT_EQ(layer.width, 10 * FormatDlg::CharWidth());
  EXPECT_EQ(layer.kind & (qv::kColumnNumeric | qv::kColumnCurrency), 0);
  EXPECT_EQ(set.Columns()[2].kind & qv::kColumnCurrency, qv::kColumnCurrency);
  EXPECT_EQ(items(dialog, FormatDlg::kColumns), (std::vector<std::string>{"레이어", "Colour"}));
}

TEST(ColumnFormat, CancelKeepsTheSet) {
  host::ui::ScriptedPresenter p;
  host::ui::PresenterGuard guard(p);
  CListColumnSet set = columns();
  p.expectDialog(FormatDlg::kIdd).set(FormatDlg::kLabel, "X").close(host::ui::IDCANCEL);
  FormatDlg dialog(set);
  EXPECT_EQ(dialog.DoModal(), host::ui::IDCANCEL);
  EXPECT_EQ(set.Columns()[1].text, "Layer");
}

// At the terminal the format dialog's list and drop list show their captions, so that a person
// names them by what they read.
TEST(ColumnFormat, ThePersonNamesTheListAndTheFormatBoxByTheirCaptions) {
  std::istringstream in("select 213 1\nselect Format 2\nok\n");
  std::ostringstream out;
  host::ui::TerminalPresenter person(in, out);
  host::ui::PresenterGuard guard(person);
  CListColumnSet set = columns();
  FormatDlg dialog(set);
  EXPECT_EQ(dialog.DoModal(), host::ui::IDOK);
  const std::string shown = out.str();
  EXPECT_NE(shown.find("static \"Free &fields:\"\n  [213] list"), std::string::npos) << shown;
  EXPECT_NE(shown.find("static \"&Format:\"\n  [220] combo"), std::string::npos) << shown;
  EXPECT_EQ(set.Columns()[2].kind & qv::kColumnCurrency, qv::kColumnCurrency) << shown;
}

}  // namespace
