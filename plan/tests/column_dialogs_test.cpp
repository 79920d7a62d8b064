// The column dialogs run in-process on the scripted presenter: the steel section file made,
// read and written through dialogs 129 and 131, the steel row kept sound, what reaches the
// settings at once and what only through OK, the type picker and the layer dialog.
#include <filesystem>
#include <sstream>
#include <string>

#include "host/ui/list_controls.h"
#include "host/ui/terminal_presenter.h"
#include "plan/column_dialogs.h"
#include "plan/column_settings.h"
#include "plan/steel_data_file.h"
#include "plan/tests/column_fixture.h"
#include "rxSymbolTables.h"
#include "testing/dialog_words.h"

namespace plantest {
namespace {

using host::ui::ComboBox;
using host::ui::ReportList;

// Each test queues its answers on the scripted presenter first and then runs DoModal, which plays
// them in order. The dialog objects stay alive afterwards, so their controls can still be read
// once the dialog has closed.
class ColumnDialogs : public ColumnTest {
 protected:
  // The base set-up loads the plan module first. The settings are then made anew, so a size, row
  // or type chosen in one test does not reach the next.
  void SetUp() override {
    ColumnTest::SetUp();
    columnSettings.remake();
  }
  void TearDown() override { columnSettings.reset(); }
  ColumnSettings& s() { return columnSettings.get(); }
  // This path and the relative one in writeSteel must name the same file, or a test would write
  // one file and check another.
  std::filesystem::path steelFile() const { return install.info() / "Qv9Steel.Dat"; }
  void writeSteel(const std::string& text) const { install.writeFile("Info/Qv9Steel.Dat", text); }
  std::string steelText() const { return qvtest::readBytes(steelFile()); }
  host::ui::ScriptedPresenter& script() { return host.presenter(); }
  // Both checks are needed: failed() tells of a step that went wrong, while a non-zero pending
  // count tells of a dialog or message box that never came. Only the first error is printed.
  void expectScriptDone() {
    EXPECT_FALSE(script().failed()) << (script().errors().empty() ? "" : script().errors()[0]);
    EXPECT_EQ(script().pending(), 0u);
  }
};

TEST_F(ColumnDialogs, AMissingSteelFileIsMadeWithTheDefaultRowsShownAndChosen) {
  // The bytes are taken before the file is removed, so the file the dialog makes can be compared
  // with them whole.
  const std::string shipped = steelText();
  EXPECT_EQ(shipped, defaultSteelDataText());  // the install's file is the program's own
  std::filesystem::remove(steelFile());
  s().columnType = 1;
  s().steelRow = 3;
  script().expectDialog(129).close(2);
  CColumnDrawDlg dialog(s());
  dialog.DoModal();
  expectScriptDone();
  EXPECT_EQ(steelText(), shipped);
  auto* combo = dialog.get<ComboBox>(CColumnDrawDlg::kSteelCombo);
  EXPECT_EQ(combo->count(), 40);
  // Rows count from 0, so row 3 is the fourth default row, after 300 x 150, 300 x 300 and 300 x
  // 305. Its four sizes reach the settings although the dialog is closed with 2, Cancel.
  EXPECT_EQ(combo->curSel(), 3);
  EXPECT_EQ(combo->text(), "340 x 250 x 9 x 14");
  EXPECT_EQ(s().steelH, 340);
  EXPECT_EQ(s().steelB, 250);
  EXPECT_EQ(s().steelT1, 9);
  EXPECT_EQ(s().steelT2, 14);
}

TEST_F(ColumnDialogs, RowsWithBlanksAndDecimalsReadAsWholeNumbers) {
  // The blanks after the commas are skipped and the fraction is dropped on the way to the
  // settings: the web's 6.5 arrives as 6.
  writeSteel(std::string(kSteelDataHeader) + "\n300, 150, 6.5, 9\n");
  s().columnType = 4;
  script().expectDialog(129).close(1);
  CColumnDrawDlg dialog(s());
  EXPECT_EQ(dialog.DoModal(), host::ui::IDOK);
  expectScriptDone();
  EXPECT_EQ(s().steelH, 300);
  EXPECT_EQ(s().steelB, 150);
  EXPECT_EQ(s().steelT1, 6);
  EXPECT_EQ(s().steelT2, 9);
  // Steel only: A and B disabled, the combo shown.
  EXPECT_FALSE(dialog.get<host::ui::Edit>(CColumnDrawDlg::kSizeA)->enabled());
  EXPECT_FALSE(dialog.get<host::ui::Edit>(CColumnDrawDlg::kSizeB)->enabled());
  EXPECT_TRUE(dialog.get<ComboBox>(CColumnDrawDlg::kSteelCombo)->visible());
}

TEST_F(ColumnDialogs, AFileOfAnotherKindIsNeitherReadNorWrittenOver) {
  // The first line is not the header the reader looks for, so the rows below it must not be taken
  // even though they are well formed.
  const std::string other = "//quarvent v9.0 steel data file.\n300,150,6.5,9\n";
  writeSteel(other);
  s().columnType = 1;
  script().expectDialog(129).close(2);
  CColumnDrawDlg draw(s());
  draw.DoModal();
  EXPECT_EQ(draw.get<ComboBox>(CColumnDrawDlg::kSteelCombo)->count(), 0);
  // Dialog 129 just shows an empty combo, but OK in dialog 131 would have to write the file. It is
  // refused with a message box and the dialog stays open, so the script needs a second close, this
  // time with Cancel.
  script()
      .expectDialog(131)
      .close(1)
      .answerMessageBox(host::ui::IDOK, "철골 데이타 파일을 읽지 못하여")
      .close(2);
  CSteelListDlg list(s());
  EXPECT_EQ(list.DoModal(), host::ui::IDCANCEL);
  expectScriptDone();
  EXPECT_EQ(steelText(), other);
}

TEST_F(ColumnDialogs, SteelListOkWritesCommaBlankRowsThatReadBackEqual) {
  std::vector<SteelRow> before;
  ASSERT_EQ(readSteelRows(before), SteelFileRead::kOk);
  // Row 1 is 300 x 300 x 10 x 15 and column 3 is its last size, so the edit turns 15 into 16.
  script().expectDialog(131).editLabel(CSteelListDlg::kList, 1, 3, "16").close(1);
  CSteelListDlg list(s());
  EXPECT_EQ(list.DoModal(), host::ui::IDOK);
  expectScriptDone();
  const std::string text = steelText();
  // The inner find stops at the end of the header and the outer one at the end of the first row.
  // The piece compared is therefore exactly these two lines with their line ends.
  EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
            std::string(kSteelDataHeader) + "\n300, 150, 6.5, 9\n");
  EXPECT_NE(text.find("\n300, 300, 10, 16\n"), std::string::npos);
  std::vector<SteelRow> after;
  ASSERT_EQ(readSteelRows(after), SteelFileRead::kOk);
  // Only the edited cell is changed in the expected rows. The cells are text, so all the others
  // must come back as they were, including 6.5, which the settings would hold as 6.
  before[1][3] = "16";
  EXPECT_EQ(after, before);
  EXPECT_EQ(s().steelRow, 1);  // the edited row became the chosen one
  EXPECT_EQ(s().steelT2, 16);
}

TEST_F(ColumnDialogs, AddAppendsAZeroRowAndChoosesIt) {
  script().expectDialog(131).click(CSteelListDlg::kAdd).close(2);
  CSteelListDlg list(s());
  list.DoModal();
  expectScriptDone();
  auto* rows = list.get<ReportList>(CSteelListDlg::kList);
  // The 40 default rows have indexes 0 to 39, so the added row is 40 and the count 41. The choice
  // of it stays in the settings after Cancel.
  ASSERT_EQ(rows->count(), 41);
  for (int c = 0; c < 4; ++c)
    EXPECT_EQ(rows->itemText(40, c), "0");
  EXPECT_EQ(rows->selectedRow(), 40);
  EXPECT_EQ(s().steelRow, 40);
  EXPECT_EQ(s().steelH, 0);
}

// "추  가" opens the new row's first cell for typing; a height given to that cell was put back
// to "0" by the editor left open, at the next "추  가".
TEST_F(ColumnDialogs, AHeightGivenToAnAddedRowIsKeptAtTheNextAdd) {
  // 324 is the add button and 350 the list. The first click makes row 40, whose height is then
  // typed, and the second makes row 41 while row 40's cell editor may still be open. OK then
  // writes both rows, zeros included.
  script().expectDialog(131).click(324).editLabel(350, 40, 0, "777").click(324).close(1);
  CSteelListDlg dialog(s());
  dialog.DoModal();
  expectScriptDone();
  const auto* rows = dialog.get<ReportList>(CSteelListDlg::kList);
  ASSERT_EQ(rows->count(), 42);
  EXPECT_EQ(rows->itemText(40, 0), "777");
  EXPECT_EQ(rows->itemText(41, 0), "0");
  EXPECT_NE(steelText().find("\n777, 0, 0, 0\n0, 0, 0, 0\n"), std::string::npos) << steelText();
}

TEST_F(ColumnDialogs, DeletingTheChosenLastRowMovesTheChoiceAndTheOnlyRowLeavesNone) {
  // Row 39 is the last of the 40. Once it is deleted the index would point past the end, so the
  // choice has to step back to 38.
  s().steelRow = 39;
  script()
      .expectDialog(131)
      .select(CSteelListDlg::kList, 39)
      .click(CSteelListDlg::kDelete)
      .close(1);
  CSteelListDlg list(s());
  EXPECT_EQ(list.DoModal(), host::ui::IDOK);
  EXPECT_EQ(s().steelRow, 38);
  EXPECT_EQ(list.get<ReportList>(CSteelListDlg::kList)->selectedRow(), 38);

  // The OK above saved the remaining 39 rows, so the file is written again with a single one. The
  // chosen row goes back to 0 as well, because 38 would lie outside that list.
  writeSteel(std::string(kSteelDataHeader) + "\n300,150,6.5,9\n");
  s().steelRow = 0;
  script().expectDialog(131).select(CSteelListDlg::kList, 0).click(CSteelListDlg::kDelete).close(1);
  CSteelListDlg only(s());
  EXPECT_EQ(only.DoModal(), host::ui::IDOK);
  // -1 stands for no chosen row. The file keeps its header line, so it can still be recognised as
  // a steel data file.
  EXPECT_EQ(s().steelRow, -1);
  EXPECT_EQ(steelText(), std::string(kSteelDataHeader) + "\n");
  // With no row to draw, a steel column is refused at OK.
  s().columnType = 1;
  // The refusal leaves dialog 129 open, so after the message box is answered a second close is
  // needed to end it.
  script()
      .expectDialog(129)
      .close(1)
      .answerMessageBox(host::ui::IDOK, "철골 크기를 선택하십시오.")
      .close(2);
  CColumnDrawDlg draw(s());
  EXPECT_EQ(draw.DoModal(), host::ui::IDCANCEL);
  expectScriptDone();
}

TEST_F(ColumnDialogs, TypedSizesOutliveCancelButChecksAndMethodNeedOk) {
  script()
      .expectDialog(129)
      .set(CColumnDrawDlg::kSizeA, "800")
      .set(CColumnDrawDlg::kPositionY, "100")
      .click(CColumnDrawDlg::kFinish)
      .click(CColumnDrawDlg::kWallCut)
      .click(CColumnDrawDlg::kByCentreLines)
      .close(2);
  CColumnDrawDlg cancelled(s());
  cancelled.DoModal();
  EXPECT_EQ(s().sizeA, 800);
  EXPECT_EQ(s().positionY, 100);
  // The finish and wall cut checks start at 1 and the clicks cleared them in the dialog only, so
  // after Cancel the settings still hold 1. The typed 800 and 100 had already been stored.
  EXPECT_EQ(s().finishOn, 1);
  EXPECT_EQ(s().wallCut, 1);
  EXPECT_EQ(s().method, 0);
  script()
      .expectDialog(129)
      .click(CColumnDrawDlg::kFinish)
      .click(CColumnDrawDlg::kByCentreLines)
      .close(1);
  CColumnDrawDlg accepted(s());
  EXPECT_EQ(accepted.DoModal(), host::ui::IDOK);
  expectScriptDone();
  // 800 was typed in the cancelled dialog, not in this one: the second dialog started from it and
  // OK kept it.
  EXPECT_EQ(s().sizeA, 800);
  EXPECT_EQ(s().finishOn, 0);
  EXPECT_EQ(s().method, 1);
}

TEST_F(ColumnDialogs, APickedTypeRefillsTheSteelComboWhateverTheType) {
  // A click on a type in dialog 132 also ends that dialog, so it has no close step of its own and
  // the last close belongs to dialog 129.
  script()
      .expectDialog(129)
      .click(CColumnDrawDlg::kTypePicture)
      .expectDialog(132)
      .click(489)
      .close(2);
  CColumnDrawDlg dialog(s());
  dialog.DoModal();
  expectScriptDone();
  EXPECT_EQ(s().columnType, 0);
  EXPECT_EQ(dialog.get<ComboBox>(CColumnDrawDlg::kSteelCombo)->count(), 40);
  EXPECT_FALSE(dialog.get<ComboBox>(CColumnDrawDlg::kSteelCombo)->visible());
}

TEST_F(ColumnDialogs, ChoosingALayerResetsItsColourToByLayer) {
  // The layer's colour 3 differs from the 5 set on the row, so the two swatches checked at the end
  // can be told apart.
  rxMakeLayer("COLUMN", 3, "CONTINUOUS");
  s().columnLayer.SetColor(5);
  // The first dialog changes nothing. It is run to learn at which index the combo lists the layer,
  // and to have a swatch of the row's own colour.
  script().expectDialog(130).close(1);
  CColumnLayerDlg probe(s());
  probe.DoModal();
  const int index =
      probe.get<ComboBox>(CColumnLayerDlg::kColumnLayer)->findStringExact(-1, "COLUMN");
  ASSERT_GE(index, 0);
  script().expectDialog(130).select(CColumnLayerDlg::kColumnLayer, index).close(1);
  CColumnLayerDlg dialog(s());
  dialog.DoModal();
  expectScriptDone();
  EXPECT_EQ(s().columnLayer.GetLayer(), "COLUMN");
  // 256 is the colour number for ByLayer, so the row now follows the layer's green instead of its
  // own 5.
  EXPECT_EQ(s().columnLayer.GetColor(), 256);
  // The swatch showed the row's own blue, then the green of the chosen layer.
  EXPECT_NE(probe.paint(CColumnLayerDlg::kColumnColor).svg().find("#0000ff"), std::string::npos);
  EXPECT_NE(dialog.paint(CColumnLayerDlg::kColumnColor).svg().find("#00ff00"), std::string::npos);
}

TEST_F(ColumnDialogs, AFileThatCannotBeReadIsReported) {
  std::filesystem::remove(steelFile());
  // A directory in the file's place makes the path exist but not open as a file, which leads to
  // the read error and not to the making of a new file.
  std::filesystem::create_directory(steelFile());
  s().columnType = 1;
  // The box comes while the dialog starts up, before its own steps.
  script()
      .answerMessageBox(host::ui::IDOK, "철골 데이타 파일 읽기 오류\n")
      .expectDialog(129)
      .close(2);
  CColumnDrawDlg dialog(s());
  dialog.DoModal();
  expectScriptDone();
}

TEST_F(ColumnDialogs, LongAndManyRowsReadWithoutLimits) {
  // The field is 300 characters long, 297 zeros and then 300, and the list must show it uncut.
  const std::string longField = std::string(297, '0') + "300";
  std::string text =
      std::string(kSteelDataHeader) + "\n" + longField + ",1,2,3\n" + "400,200,8,13\n\n";
  // With the two rows above, these 250 make 252, as the blank line counts for none. The last has
  // index 251 and height 300 + 249 = 549.
  for (int i = 0; i < 250; ++i)
    text += std::to_string(300 + i) + ",150,6,9\n";
  writeSteel(text);
  s().steelRow = 251;
  script().expectDialog(131).close(2);
  CSteelListDlg list(s());
  list.DoModal();
  expectScriptDone();
  auto* rows = list.get<ReportList>(CSteelListDlg::kList);
  ASSERT_EQ(rows->count(), 252);
  EXPECT_EQ(rows->itemText(0, 0), longField);
  EXPECT_EQ(rows->itemText(1, 1), "200");
  EXPECT_EQ(rows->itemText(1, 2), "8");
  EXPECT_EQ(rows->selectedRow(), 251);
  EXPECT_EQ(rows->itemText(251, 0), "549");
}

TEST_F(ColumnDialogs, AFileThatCannotBeMadeEndsTheStartUp) {
  // The whole folder is removed, not just the file, so the program finds no file and cannot make
  // one either. The dialog still opens and has to be closed, but reports that it did not start up.
  std::filesystem::remove_all(install.info());
  s().columnType = 1;
  script()
      .answerMessageBox(host::ui::IDOK, "철골 데이타 파일 생성 오류\n")
      .expectDialog(129)
      .close(2);
  CColumnDrawDlg dialog(s());
  dialog.DoModal();
  expectScriptDone();
  EXPECT_FALSE(dialog.startedUp());
  EXPECT_FALSE(std::filesystem::exists(steelFile()));
}

// At the terminal the steel combo listed its first column alone (300x150, 300x300 and 300x305
// all read "300"), so a pick changed nothing shown; the number fields took any text given
// whole; the type button read "bitmap 149" once a type was picked.
TEST_F(ColumnDialogs, APersonAtTheTerminalReadsWholeSectionsPicksByThemAndTypesOnlyNumbers) {
  s().columnType = 1;
  // The combo is picked first by index, row 1, and then by its whole text, row 2, so the later
  // pick decides the result. 493 is clicked in the type dialog that 354 opens.
  std::istringstream in(
      "select 353 1\n353 = 300 x 305 x 15 x 15\n342 = 12a\n341 = 1.5\n328 = -30\n"
      "357 = +450\nclick 354\nclick 493\ncancel\n");
  std::ostringstream shown;
  host::ui::TerminalPresenter terminal(in, shown);
  host::ui::setPresenter(&terminal);
  CColumnDrawDlg dialog(s());
  EXPECT_EQ(dialog.DoModal(), host::ui::IDCANCEL);
  // The terminal presenter is a local object, so the scripted one is put back before it goes out
  // of scope.
  host::ui::setPresenter(&script());
  const std::string out = shown.str();
  for (const char* listed :
       {"[353] combo: \"300 x 150 x 6.5 x 9\" (0)", "0: 300 x 150 x 6.5 x 9",
        "1: 300 x 300 x 10 x 15", "2: 300 x 305 x 15 x 15", "39: 912 x 302 x 18 x 34",
        "[354] button \"기둥 유형 선택\" showing \"사각 철골 기둥\""})
    EXPECT_NE(out.find(listed), std::string::npos) << listed << "\n" << out;
  // Each pick is echoed and taken.
  for (const char* echoed : {"353 = 300 x 300 x 10 x 15", "353 = 300 x 305 x 15 x 15", "328 = -30",
                             "357 = +450", "354 showing \"철골\""})
    EXPECT_NE(out.find(echoed), std::string::npos) << echoed << "\n" << out;
  // All these values were stored as they were entered, since the dialog ended with Cancel.
  EXPECT_EQ(s().steelRow, 2);
  EXPECT_EQ(s().steelB, 305);
  EXPECT_EQ(s().steelT1, 15);
  EXPECT_EQ(s().columnType, 4);
  // Letters and a decimal point are refused and change nothing; signs are taken.
  EXPECT_NE(out.find("? 342 = 12a"), std::string::npos) << out;
  EXPECT_NE(out.find("? 341 = 1.5"), std::string::npos) << out;
  // 600 and 300 are the values from before the refused entries.
  EXPECT_EQ(s().sizeA, 600);
  EXPECT_EQ(s().positionX, 300);
  EXPECT_EQ(s().columnAngle, -30);
  EXPECT_EQ(s().sizeB, 450);
}

TEST_F(ColumnDialogs, EveryButtonAndPictureSaysWhatItIsAtTheTerminal) {
  script().expectDialog(129).close(2);
  CColumnDrawDlg dialog(s());
  dialog.DoModal();
  // On failure the controls without words are printed, so the one to be named can be found.
  EXPECT_TRUE(qvtest::wordlessControls(dialog).empty())
      << testing::PrintToString(qvtest::wordlessControls(dialog));
}

// A size typed into row 3 of the steel list was echoed as the selected row 0, which still read
// "300 | 150 | 6.5 | 9": the person could not see the edit had been taken.
TEST_F(ColumnDialogs, ASteelCellTypedAtTheTerminalIsEchoedByItsOwnRow) {
  std::istringstream in("edit 350 3,1 251\ncancel\n");
  std::ostringstream shown;
  host::ui::TerminalPresenter terminal(in, shown);
  host::ui::setPresenter(&terminal);
  // The selected row is 0 and the edited one 3, so an echo of the selection could not pass for the
  // edit. Column 1 of 340 x 250 x 9 x 14 turns from 250 into 251.
  s().steelRow = 0;
  CSteelListDlg list(s());
  EXPECT_EQ(list.DoModal(), host::ui::IDCANCEL);
  host::ui::setPresenter(&script());
  EXPECT_NE(shown.str().find("  350 row 3 = 340 | 251 | 9 | 14\n"), std::string::npos)
      << shown.str();
}

}  // namespace
}  // namespace plantest
