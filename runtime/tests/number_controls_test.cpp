// The digit edit, the number combo's completion and the column combo's table, look-up and rows.
#include <gtest/gtest.h>

#include <sstream>

#include "host/ui/dialog.h"
#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"
#include "host/ui/tests/presenter_guard.h"
#include "runtime/column_combo.h"
#include "runtime/digit_edit.h"

namespace {

constexpr int kEdit = 1001, kCombo = 1002;

struct NumberDialog : host::ui::Dialog {
  NumberDialog() : Dialog(300) {
    addEdit(kEdit);
    auto& combo = addCombo(kCombo, host::ui::ComboStyle::DropDown);
    combo.addString("10");
    combo.addString("150");
    combo.addString("2");
  }
  CDigitEdit digits;
  CNumberComboBox number;
  CColumnComboBox columns;
};

TEST(DigitEdit, TakesDigitsAndSignsOnly) {
  NumberDialog dialog;
  ASSERT_TRUE(dialog.digits.SubclassItem(kEdit, dialog));
  for (char c : std::string("-12"))
    EXPECT_TRUE(dialog.digits.OnChar(c));
  for (char c : std::string(".a "))
    EXPECT_FALSE(dialog.digits.OnChar(c));
  EXPECT_EQ(dialog.itemText(kEdit), "-12");
  EXPECT_EQ(dialog.digits.Beeps(), 3);
  EXPECT_TRUE(dialog.digits.OnChar(qv::VK_BACK));
  EXPECT_EQ(dialog.itemText(kEdit), "-1");
}

TEST(NumberComboBox, CompletesTypedDigitsUntilDeleting) {
  NumberDialog dialog;
  ASSERT_TRUE(dialog.number.SubclassItem(kCombo, dialog));
  CNumberComboBox& n = dialog.number;
  ASSERT_TRUE(n.TypeChar('1'));
  EXPECT_EQ(n.EditText(), "10");
  EXPECT_EQ(n.SelStart(), 1);
  EXPECT_EQ(n.SelEnd(), 2);
  // Backspace takes the completed tail and completes nothing.
  ASSERT_TRUE(n.TypeChar(qv::VK_BACK));
  EXPECT_EQ(n.EditText(), "1");
  // The next digit replaces nothing selected and completes again.
  ASSERT_TRUE(n.TypeChar('5'));
  EXPECT_EQ(n.EditText(), "150");
  EXPECT_EQ(n.SelStart(), 2);
  EXPECT_FALSE(n.TypeChar('.'));
  EXPECT_EQ(n.Beeps(), 1);
  // Delete takes the character after the caret and completes nothing either.
  ASSERT_TRUE(n.TypeChar(qv::VK_BACK));
  ASSERT_TRUE(n.TypeChar(qv::VK_BACK));
  EXPECT_EQ(n.EditText(), "1");
  n.PressDelete();
  EXPECT_EQ(n.EditText(), "1");
  ASSERT_TRUE(n.TypeChar('5'));
  // No item begins with the text: it stays as typed.
  ASSERT_TRUE(n.TypeChar('9'));
  EXPECT_EQ(n.EditText(), "159");
  EXPECT_EQ(dialog.itemText(kCombo), "159");
}

TEST(NumberComboBox, ScriptedTextIsCompleted) {
  host::ui::ScriptedPresenter presenter;
  host::ui::PresenterGuard guard(presenter);
  presenter.expectDialog(300).set(kCombo, "15").close(host::ui::IDOK);
  NumberDialog dialog;
  ASSERT_TRUE(dialog.number.SubclassItem(kCombo, dialog));
  EXPECT_EQ(dialog.doModal(), host::ui::IDOK);
  EXPECT_EQ(dialog.number.EditText(), "150");
  EXPECT_EQ(dialog.itemText(kCombo), "150");
}

// Keys typed into the combo through the dialog, as a person types them: the combo holds 150
// (all of it selected once it has the focus), each completion leaves its proposed tail
// selected in the window, so the next key replaces only that tail.
TEST(NumberComboBox, KeysTypedIntoTheWindowGiveWhatWasTyped) {
  struct Case {
    const char* keys;
    const char* text;
    int beeps;
  } cases[] = {
      {"1 5 0", "150", 0},         // 1 proposes 10, 5 replaces its 0: 150
      {"1 2", "12", 0},            // no item begins with 12: as typed
      {"1 Backspace", "1", 0},     // Backspace takes the proposed tail and completes nothing
      {"1 5 Backspace", "15", 0},  // likewise after the second completion
      {"1 Delete 5", "150", 0},    // Delete too; the next digit completes again
      {"1 Right 5", "105", 0},     // Right takes the proposal, the next digit goes after it
      {"1 a . 5", "150", 2},       // refused characters beep and change nothing
      {"- 1", "-1", 0},            // a sign is a number's own
      {"Backspace Backspace 2", "2", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    host::ui::ScriptedPresenter presenter;
    host::ui::PresenterGuard guard(presenter);
    std::string script = "#dialog 300\n#focus 1002\n";
    std::istringstream keys(c.keys);
    for (std::string key; keys >> key;)
      script += "#key " + key + "\n";
    script += "#close 1\n";
    std::istringstream lines(script);
    for (std::string line, error; std::getline(lines, line);)
      ASSERT_TRUE(host::ui::applyDirective(presenter, line, error)) << line << error;
    NumberDialog dialog;
    ASSERT_TRUE(dialog.number.SubclassItem(kCombo, dialog));
    dialog.get<host::ui::ComboBox>(kCombo)->setCurSel(1);
    EXPECT_EQ(dialog.doModal(), host::ui::IDOK);
    EXPECT_FALSE(presenter.failed()) << presenter.errors().front();
    EXPECT_EQ(dialog.itemText(kCombo), c.text);
    EXPECT_EQ(dialog.number.EditText(), c.text);
    EXPECT_EQ(dialog.number.Beeps(), c.beeps);
  }
}

struct ColumnDialog : host::ui::Dialog {
  ColumnDialog() : Dialog(301) { addCombo(kCombo, host::ui::ComboStyle::DropDownList); }
  CColumnComboBox columns;
};

void fill(CColumnComboBox& c, int rows, int columns) {
  for (int r = 0; r < rows; ++r)
    for (int col = 0; col < columns; ++col)
      c.SetItemText("r" + std::to_string(r) + "c" + std::to_string(col), col, r);
}

TEST(ColumnComboBox, RowsColumnsAndLookUp) {
  ColumnDialog dialog;
  CColumnComboBox& c = dialog.columns;
  ASSERT_TRUE(c.SubclassItem(kCombo, dialog));
  c.Reset(4, 0, 0, CColumnComboBox::kEtchedMode, 0);
  fill(c, 6, 4);
  EXPECT_EQ(dialog.get<host::ui::ComboBox>(kCombo)->count(), 6);
  EXPECT_EQ(c.GetRowText(3, 2), "r3c2");
  EXPECT_EQ(c.GetRowText(-1, 0), "");
  std::string text;
  EXPECT_EQ(c.GetItemText(5, text, 3), 4);
  EXPECT_EQ(text, "r5c3");
  EXPECT_EQ(c.GetLastRow(), 5);

  // An earlier column wins over an earlier row.
  c.SetItemText("X", 0, 6);
  c.SetItemText("Y", 1, 6);
  c.SetItemText("Z", 0, 7);
  c.SetItemText("X", 2, 7);
  EXPECT_EQ(c.SelectByText("X", -1), 6);
  EXPECT_EQ(c.SelectByText("X", 7), 7);
  EXPECT_EQ(c.SelectByText("none", -1), -1);

  // Reset keeps the texts; new strings start again at row 0.
  c.Reset(4, 0, 0, CColumnComboBox::kEtchedMode, 0);
  EXPECT_EQ(c.GetItemText(3, text, 1), 4);
  EXPECT_EQ(c.AddString("again"), 0);
  EXPECT_EQ(c.GetItemText(0, text, 0), 5);
  EXPECT_EQ(text, "again");
}

TEST(ColumnComboBox, TableGrowsPastTheOldLimits) {
  ColumnDialog dialog;
  CColumnComboBox& c = dialog.columns;
  ASSERT_TRUE(c.SubclassItem(kCombo, dialog));
  c.Reset(12, 0, 0, 0, 0);
  fill(c, 250, 12);  // the original kept 10 columns of 200 rows and wrote past them
  std::string text;
  EXPECT_EQ(c.GetItemText(249, text, 11), 7);
  EXPECT_EQ(text, "r249c11");
  EXPECT_EQ(c.GetRowText(230, 11), "r230c11");
  EXPECT_EQ(c.SelectByText("r240c11", -1), 240);
}

TEST(ColumnComboBox, SelectionAndCheckMarksPaint) {
  host::ui::ScriptedPresenter presenter;
  host::ui::PresenterGuard guard(presenter);
  presenter.expectDialog(301).select(kCombo, 1).close(host::ui::IDOK);
  ColumnDialog dialog;
  CColumnComboBox& c = dialog.columns;
  ASSERT_TRUE(c.SubclassItem(kCombo, dialog));
  c.Reset(2, 0, 1, CColumnComboBox::kEtchedMode, 0);
  fill(c, 2, 2);
  EXPECT_EQ(dialog.doModal(), host::ui::IDOK);
  EXPECT_EQ(c.GetCurrentRow(), 1);  // the close-up took the picked row
  host::ui::Canvas canvas(200, 40);
  c.DrawItem(canvas, 1, {0, 20, 200, 40}, 0, CColumnComboBox::ODS_SELECTED);
  const std::string svg = canvas.svg();
  // Highlight from left + 1 to right - 2, both cells' texts, a tick in the box at the right.
  EXPECT_NE(svg.find("<rect x=\"1\" y=\"20\" width=\"197\" height=\"20\" fill=\"#0a246a\"/>"),
            std::string::npos);
  EXPECT_NE(svg.find(">r1c0</text>"), std::string::npos);
  EXPECT_NE(svg.find(">r1c1</text>"), std::string::npos);
  EXPECT_NE(svg.find("stroke=\"#000000\"/>"), std::string::npos);
  EXPECT_EQ(c.GetColumnWidth(0), 4 * 6 + 12);  // row 0's text width + 12
}

}  // namespace
