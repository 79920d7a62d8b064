// The parking dialogs on the scripted presenter: the stall size file made, read and written
// through dialogs 133 and 136, what reaches the settings at once and what only through OK, the
// kind picker, the checked cells of the size list and the layer dialog.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/editor/resource_store.h"
#include "host/os/codepage.h"
#include "host/ui/list_controls.h"
#include "host/ui/terminal_presenter.h"
#include "plan/parking_data_file.h"
#include "plan/parking_dialogs.h"
#include "plan/tests/parking_fixture.h"
#include "rxSymbolTables.h"
#include "testing/dialog_words.h"

namespace plantest {
namespace {

using host::ui::ComboBox;
using host::ui::ReportList;

// Each test starts from the default settings in s, which the dialogs change in place, so a value
// read from s after DoModal() is what the dialog left there. The script steps are queued before
// the dialog runs and are used up in that order, across nested dialogs too.
class ParkingDialogs : public ParkingTest {
 protected:
  void SetUp() override {
    ParkingTest::SetUp();
    s = defaults();
  }
  std::filesystem::path dataFile() const { return install.info() / "Qv9Parking.Dat"; }
  // The bytes come back as stored, with Korean text in CP949, so an expected string has to go
  // through cp949() before it is compared.
  std::string dataText() const { return qvtest::readBytes(dataFile()); }
  void writeData(const std::string& text) const {
    install.writeFile("Info/Qv9Parking.Dat", cp949(text));
  }
  static std::string cp949(const std::string& utf8) {
    std::string bytes;
    host::os::utf8ToCp949(utf8, bytes);
    return bytes;
  }
  host::ui::ScriptedPresenter& script() { return host.presenter(); }
  // Both checks are needed: failed() tells of a step that went wrong, while pending() finds steps
  // still queued, such as an answer to a message box that did not appear.
  void expectScriptDone() {
    EXPECT_FALSE(script().failed()) << (script().errors().empty() ? "" : script().errors()[0]);
    EXPECT_EQ(script().pending(), 0u);
  }
  ParkingSettings s;
};

TEST_F(ParkingDialogs, AMissingFileIsMadeWithTheFourDefaultRowsAndRowZeroApplied) {
  // The install's file is byte for byte what the program writes.
  EXPECT_EQ(dataText(), cp949(defaultParkingDataText()));
  std::filesystem::remove(dataFile());
  // These values all differ from row 0 of the default file (type 0, 2300, 5000, stop 0), so the
  // checks at the end cannot pass unless the row was applied.
  s.drawType = 1, s.stallWidth = 1, s.stallLength = 1, s.stopLength = 9;
  // Closing with 2 is Cancel, so the size found in s afterwards got there without OK.
  script().expectDialog(133).close(2);
  CParkingDrawDlg dialog(s);
  dialog.DoModal();
  expectScriptDone();
  EXPECT_EQ(dataText(), cp949("//QUARVENT v9.0 Parking Data File.\n"
                              "A유형, 자동차1, 2300, 5000, 0, 0, 0\n"
                              "B유형, 자동차2, 2300, 5000, 0, 0, 0\n"
                              "A유형, 자동차1, 2300, 5000, 1700, 100, 750\n"
                              "B유형, 자동차2, 2300, 5000, 1700, 100, 750\n"));
  auto* combo = dialog.get<ComboBox>(CParkingDrawDlg::kSize);
  EXPECT_EQ(combo->count(), 4);
  EXPECT_EQ(combo->curSel(), 0);
  EXPECT_EQ(s.drawType, 0);
  EXPECT_EQ(s.stallWidth, 2300);
  EXPECT_EQ(s.stallLength, 5000);
  EXPECT_EQ(s.stopLength, 0);
}

// The size combo listed the type alone, so rows 0 and 2 both read "A유형" at the terminal and
// a pick between them changed nothing shown.
TEST_F(ParkingDialogs, APersonAtTheTerminalReadsWholeSizeRowsAndSeesAPickEchoed) {
  const std::string size = std::to_string(CParkingDrawDlg::kSize);
  // Rows 0 and 2 share type, name, width and length and differ in their last three values, so
  // picking row 2 shows whether the whole row is printed.
  std::istringstream in("select " + size + " 2\ncancel\n");
  std::ostringstream shown;
  host::ui::TerminalPresenter terminal(in, shown);
  // The presenter is shared by all dialogs, so the terminal stands in for the scripted one just
  // while this dialog runs.
  host::ui::setPresenter(&terminal);
  CParkingDrawDlg dialog(s);
  EXPECT_EQ(dialog.DoModal(), host::ui::IDCANCEL);
  // The scripted presenter goes back before any check, because the terminal is a local object and
  // must not stay installed after the test ends.
  host::ui::setPresenter(&script());
  const std::string out = shown.str();
  // The first three strings are lines of the printed list, index first. The last is the echo of
  // the pick, with the control's number before the equals sign.
  for (const std::string& listed :
       std::vector<std::string>{"0: A유형 | 자동차1 | 2300 | 5000 | 0 | 0 | 0",
                                "1: B유형 | 자동차2 | 2300 | 5000 | 0 | 0 | 0",
                                "2: A유형 | 자동차1 | 2300 | 5000 | 1700 | 100 | 750",
                                size + " = A유형 | 자동차1 | 2300 | 5000 | 1700 | 100 | 750"})
    EXPECT_NE(out.find(listed), std::string::npos) << listed << "\n" << out;
  // The dialog was cancelled, yet the picked row stays: a size choice goes to the settings at
  // once.
  EXPECT_EQ(s.sizeIndex, 2);
  EXPECT_EQ(s.stopLength, 1700);
}

TEST_F(ParkingDialogs, ASizeIndexPastTheLastRowAppliesNoRow) {
  // The default file has rows 0 to 3, so 4 is the first index without a row. The width of 2500
  // occurs in no row and would be lost if one were applied.
  s.sizeIndex = 4;
  s.stallWidth = 2500;
  script().expectDialog(133).close(1);
  CParkingDrawDlg dialog(s);
  EXPECT_EQ(dialog.DoModal(), host::ui::IDOK);
  expectScriptDone();
  EXPECT_EQ(dialog.get<ComboBox>(CParkingDrawDlg::kSize)->curSel(), -1);
  EXPECT_EQ(s.stallWidth, 2500);  // OK without a chosen row keeps the size
}

TEST_F(ParkingDialogs, ABTypeRowTurnsAClosedKindIntoADoubleOpenRow) {
  // Kinds 2, 3 and 4 are the closed ones. Row 3 is of B type, which has open kinds alone, so each
  // of them must fall back to kind 1.
  for (int kind : {2, 3, 4}) {
    SCOPED_TRACE(kind);
    s.kind = kind;
    script().expectDialog(133).select(CParkingDrawDlg::kSize, 3).close(2);
    CParkingDrawDlg dialog(s);
    dialog.DoModal();
    expectScriptDone();
    EXPECT_EQ(s.kind, 1);
    EXPECT_EQ(s.drawType, 1);
    EXPECT_EQ(s.sizeIndex, 3);
    EXPECT_EQ(s.stopLength, 1700);
    EXPECT_EQ(s.stopDepth, 100);
    EXPECT_EQ(s.stopOffset, 750);
    EXPECT_EQ(parkingPictureBitmap(s.kind, s.drawType), 165);
    // s belongs to the fixture and keeps what the dialog wrote, so it is reset before the next
    // kind is tried.
    s = defaults();
  }
}

TEST_F(ParkingDialogs, TheParallelKindStandsAtNinetyDegreesWithItsSizeSwapped) {
  // Starting at angle index 0 makes the later 2, which is 90 degrees, a change forced by the kind
  // and not a value left over.
  s.angleIndex = 0;
  // The kind picker's last picture, then OK.
  script().expectDialog(133).click(CParkingDrawDlg::kPicture).expectDialog(137).click(481).close(1);
  CParkingDrawDlg dialog(s);
  EXPECT_EQ(dialog.DoModal(), host::ui::IDOK);
  expectScriptDone();
  EXPECT_EQ(s.kind, 4);
  EXPECT_EQ(s.angleIndex, 2);
  EXPECT_EQ(s.diagonal, 1);
  // Row 0 is 2300 wide and 5000 long. For the parallel kind the two change places, because the
  // stall's long side lies along the row.
  EXPECT_EQ(s.stallWidth, 5000);
  EXPECT_EQ(s.stallLength, 2300);
  EXPECT_FALSE(dialog.get<ComboBox>(CParkingDrawDlg::kAngle)->enabled());
  EXPECT_EQ(dialog.get<ComboBox>(CParkingDrawDlg::kAngle)->text(), "90 도");
}

// The pictures 477 to 481 stand for kinds 0 to 4 in order. B type leaves the two open kinds
// visible, the same rule that turns a closed kind into kind 1 when a B type row is picked.
TEST_F(ParkingDialogs, TheKindPickerShowsOnlyOpenRowsForBTypeAndCloseKeepsTheKind) {
  s.drawType = 1;
  s.kind = 1;
  // Closing without clicking a picture must leave the kind as it was, even though the dialog
  // returns OK.
  script().expectDialog(137).close(1);
  CParkingTypeDlg types(s);
  EXPECT_EQ(types.DoModal(), host::ui::IDOK);
  expectScriptDone();
  EXPECT_EQ(s.kind, 1);
  EXPECT_TRUE(types.control(477)->visible());
  EXPECT_TRUE(types.control(478)->visible());
  for (int id : {479, 480, 481})
    EXPECT_FALSE(types.control(id)->visible()) << id;
}

TEST_F(ParkingDialogs, CancelKeepsSizeAngleAlignmentAndStyleButNotWhatWaitsForOk) {
  // The four lists write to the settings as soon as a pick is made. The side button, the numbering
  // box and the step field are worked as well, but they wait for OK, which this run does not give.
  script()
      .expectDialog(133)
      .select(CParkingDrawDlg::kSize, 2)
      .select(CParkingDrawDlg::kAngle, 4)
      .select(CParkingDrawDlg::kAlignment, 1)
      .select(CParkingDrawDlg::kNumberStyle, 0)
      .click(CParkingDrawDlg::kBottomRight)
      .click(CParkingDrawDlg::kNumbering)
      .set(CParkingDrawDlg::kStep, "3")
      .close(2);
  CParkingDrawDlg cancelled(s);
  cancelled.DoModal();
  expectScriptDone();
  EXPECT_EQ(s.sizeIndex, 2);
  EXPECT_EQ(s.stopLength, 1700);
  EXPECT_EQ(s.angleIndex, 4);
  EXPECT_EQ(s.alignment, 1);
  EXPECT_EQ(s.numberStyle, 0);
  // The bottom right button was clicked, but Cancel dropped it, so the side is still 0.
  EXPECT_EQ(s.side, 0);
  EXPECT_EQ(s.diagonal, 0);

  // The second dialog opens on the settings the cancelled one left, so the side has to be clicked
  // again before OK can store it.
  script()
      .expectDialog(133)
      .click(CParkingDrawDlg::kBottomRight)
      .set(CParkingDrawDlg::kStart, "12")
      .set(CParkingDrawDlg::kStep, "2000")
      .close(1);
  CParkingDrawDlg accepted(s);
  EXPECT_EQ(accepted.DoModal(), host::ui::IDOK);
  expectScriptDone();
  EXPECT_EQ(s.side, 1);
  EXPECT_EQ(s.startNumber, 12);
  EXPECT_EQ(s.numberStep, 1000);  // the spin's range ends at 1000
}

TEST_F(ParkingDialogs, TextHeightZeroPassesAndAMarkDiameterOfZeroIsRefused) {
  // Each field is checked as it is set, before the dialog closes. Height 0 is accepted, diameter 0
  // brings up the message and 8 is then taken, and height -1 brings up the same message.
  script()
      .expectDialog(136)
      .set(CParkingSetupDlg::kHeight, "0")
      .set(CParkingSetupDlg::kDiameter, "0")
      .answerMessageBox(host::ui::IDOK, "양의 값을 입력하세요")
      .set(CParkingSetupDlg::kDiameter, "8")
      .set(CParkingSetupDlg::kHeight, "-1")
      .answerMessageBox(host::ui::IDOK, "양의 값을 입력하세요")
      .close(2);
  CParkingSetupDlg setup(s);
  setup.DoModal();
  expectScriptDone();
  // The refused -1 leaves the 0 accepted before it in the settings, although the field itself ends
  // up empty. The diameter of 8 is kept in spite of Cancel.
  EXPECT_EQ(s.numberText.GetSize(), 0);
  EXPECT_EQ(s.markDiameter, 8);
  EXPECT_EQ(setup.itemText(CParkingSetupDlg::kHeight), "");
}

// The columns are 0 for the type, 1 for the name and 2 to 6 for the sizes A to E. The pointer in
// refusal separates three outcomes, so null and the empty string must not be mixed up.
struct CellCase {
  int row, column;
  const char* text;
  const char* refusal;  // "" accepted; nullptr refused without a message
};

// Each size is tested on both sides of its limit where the row has one. With C at 1700, A is
// refused at 1699 and taken at 1700; with B at 5000, E is refused at 5001 and taken at 5000. A
// name may not hold a comma because the comma separates the fields of the data file.
TEST_F(ParkingDialogs, CellEditsAreCheckedAgainstTheirRow) {
  // Rows 2 (A with a wheel stop) and 3 (B: A 2300, B 5000, C 1700, D 100, E 750).
  const CellCase cases[] = {
      {3, 0, "A유형", nullptr},
      {3, 2, "0", "A의 길이는 0보다 커야 합니다."},
      {3, 2, "1699", "A의 길이는 C의 길이보다 커야 합니다."},
      {3, 2, "1700", ""},
      {3, 3, "-5", "B의 길이는 0보다 커야 합니다."},
      {3, 3, "99", "B의 길이는 D의 길이보다 커야 합니다."},
      {2, 4, "10", "A유형일 경우에는 값을 입력할 수 없습니다."},
      {2, 6, "10", "A유형일 경우에는 값을 입력할 수 없습니다."},
      {3, 4, "2301", "C의 길이는 A의 길이보다 작아야 합니다."},
      {3, 5, "5001", "D의 길이는 B의 길이보다 작아야 합니다."},
      {3, 6, "5001", "E의 길이는 B의 길이보다 작아야 합니다."},
      {3, 6, "5000", ""},
      {3, 1, "큰 차", "이름에는 빈칸이나 쉼표를 쓸 수 없습니다."},
      {3, 1, "소형,차", "이름에는 빈칸이나 쉼표를 쓸 수 없습니다."},
      {3, 1, "소형차", ""},
  };
  // A new dialog is opened and cancelled for each case. An accepted edit therefore stays out of
  // the file, and the next case is checked against the same original rows.
  for (const CellCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.column << " " << c.text);
    script().expectDialog(136).editLabel(CParkingSetupDlg::kList, c.row, c.column, c.text);
    // An answer is queued just for refusals that carry a message. Queuing one for the silent
    // refusal would leave it pending and fail the script check.
    if (c.refusal && *c.refusal) script().answerMessageBox(host::ui::IDOK, c.refusal);
    script().close(2);
    CParkingSetupDlg setup(s);
    setup.DoModal();
    expectScriptDone();
    auto* list = setup.get<ReportList>(CParkingSetupDlg::kList);
    // The null test has to come first, since the second half reads the character that refusal
    // points to.
    const bool accepted = c.refusal && !*c.refusal;
    // One comparison covers both outcomes: an accepted cell must hold the new text and a refused
    // one must not.
    EXPECT_EQ(list->itemText(c.row, c.column) == c.text, accepted);
  }
}

TEST_F(ParkingDialogs, SaveWritesTheListAndTakesTheCurrentRowCancelLeavesTheFile) {
  const std::string before = dataText();
  // The added row gets index 4, after the four default rows, and is made the selected one. Cancel
  // must drop both the row and the selection, so the file and sizeIndex stay as they were.
  script()
      .expectDialog(136)
      .click(CParkingSetupDlg::kTypeB)
      .click(CParkingSetupDlg::kAdd)
      .select(CParkingSetupDlg::kList, 4)
      .close(1)  // the hidden default button does nothing
      .close(2);
  CParkingSetupDlg cancelled(s);
  EXPECT_EQ(cancelled.DoModal(), host::ui::IDCANCEL);
  expectScriptDone();
  EXPECT_EQ(dataText(), before);
  EXPECT_EQ(s.sizeIndex, 0);

  // No close step follows the Save click, because a successful save ends the dialog with OK by
  // itself.
  script()
      .expectDialog(136)
      .click(CParkingSetupDlg::kAdd)
      .editLabel(CParkingSetupDlg::kList, 4, 1, "경차")
      .editLabel(CParkingSetupDlg::kList, 4, 2, "2000")
      .select(CParkingSetupDlg::kList, 4)
      .click(CParkingSetupDlg::kSave);
  CParkingSetupDlg saved(s);
  EXPECT_EQ(saved.DoModal(), host::ui::IDOK);
  expectScriptDone();
  // The new row takes B as 5000 and zeros for C, D and E from the dialog, and the script changes
  // just its name and width. Comparing with the earlier bytes also proves that the four old rows
  // are written back unchanged.
  EXPECT_EQ(dataText(), before + cp949("A유형, 경차, 2000, 5000, 0, 0, 0\n"));
  EXPECT_EQ(s.sizeIndex, 4);

  // The drawing dialog's "S" reloads its combo with the saved row chosen.
  s.sizeIndex = 0;
  // The two dialogs are nested: Save ends the set-up dialog, and the last step then cancels the
  // drawing dialog below it.
  script()
      .expectDialog(133)
      .click(CParkingDrawDlg::kSetup)
      .expectDialog(136)
      .select(CParkingSetupDlg::kList, 4)
      .click(CParkingSetupDlg::kSave)
      .close(2);
  CParkingDrawDlg draw(s);
  draw.DoModal();
  expectScriptDone();
  EXPECT_EQ(draw.get<ComboBox>(CParkingDrawDlg::kSize)->count(), 5);
  EXPECT_EQ(draw.get<ComboBox>(CParkingDrawDlg::kSize)->curSel(), 4);
  // The width of the saved row is in the settings although the drawing dialog was cancelled, since
  // a size goes there without waiting for OK.
  EXPECT_EQ(s.stallWidth, 2000);
}

TEST_F(ParkingDialogs, DeletingTheLastRowMovesTheCurrentRowBack) {
  // Row 3 is the last of four. Once it is deleted, index 3 would point past the end, so the
  // current row, the selection in the list and the saved index must all become 2.
  s.sizeIndex = 3;
  script()
      .expectDialog(136)
      .select(CParkingSetupDlg::kList, 3)
      .click(CParkingSetupDlg::kDelete)
      .click(CParkingSetupDlg::kSave);
  CParkingSetupDlg setup(s);
  EXPECT_EQ(setup.DoModal(), host::ui::IDOK);
  expectScriptDone();
  EXPECT_EQ(setup.CurrentRow(), 2);
  EXPECT_EQ(s.sizeIndex, 2);
  EXPECT_EQ(setup.get<ReportList>(CParkingSetupDlg::kList)->selectedRow(), 2);
  std::vector<ParkingRow> rows;
  // The file is read again from disk, so the count shows what Save wrote and not what the list
  // still holds.
  ASSERT_EQ(readParkingRows(rows), ParkingFileRead::kOk);
  EXPECT_EQ(rows.size(), 3u);
}

TEST_F(ParkingDialogs, AFileOfAnotherKindIsNeitherReadNorWrittenOver) {
  // The first line differs from the real header by one blank before the line end. No message is
  // scripted for opening the drawing dialog: the file is passed over silently and the combo stays
  // empty.
  const std::string other = "//QUARVENT v9.0 Parking Data File. \nA유형, 자동차1, 2300, 5000\n";
  writeData(other);
  script().expectDialog(133).close(2);
  CParkingDrawDlg draw(s);
  draw.DoModal();
  EXPECT_EQ(draw.get<ComboBox>(CParkingDrawDlg::kSize)->count(), 0);
  // Save is refused with a message and the dialog stays open, so the script still has to cancel
  // it. Writing here would replace a file the program could not read.
  script()
      .expectDialog(136)
      .click(CParkingSetupDlg::kSave)
      .answerMessageBox(host::ui::IDOK, "주차장 데이타 파일을 읽지 못하여")
      .close(2);
  CParkingSetupDlg setup(s);
  EXPECT_EQ(setup.DoModal(), host::ui::IDCANCEL);
  expectScriptDone();
  EXPECT_EQ(dataText(), cp949(other));
}

TEST_F(ParkingDialogs, MissingUnreadableAndUnmakeableFilesAreReported) {
  std::filesystem::remove(dataFile());
  // The set-up dialog reports a missing file before it opens and does not make one, whereas the
  // drawing dialog writes the default rows.
  script()
      .answerMessageBox(host::ui::IDOK, "주차장 데이터 파일이 없습니다.")
      .expectDialog(136)
      .close(2);
  CParkingSetupDlg setup(s);
  setup.DoModal();
  expectScriptDone();

  // A directory under the file's name exists but cannot be read as a file, which gives the read
  // error. It can be made here because the set-up dialog left the name free.
  std::filesystem::create_directory(dataFile());
  script()
      .answerMessageBox(host::ui::IDOK, "주차장 데이타 파일 읽기 오류\n")
      .expectDialog(133)
      .close(2);
  CParkingDrawDlg unreadable(s);
  unreadable.DoModal();
  expectScriptDone();

  // With the whole folder gone the drawing dialog finds no file and cannot make one either, so the
  // message is the one for creating it.
  std::filesystem::remove_all(install.info());
  script()
      .answerMessageBox(host::ui::IDOK, "주차장 데이타 파일 생성 오류\n")
      .expectDialog(133)
      .close(2);
  CParkingDrawDlg unmakeable(s);
  unmakeable.DoModal();
  expectScriptDone();
  EXPECT_FALSE(std::filesystem::exists(dataFile()));
}

TEST_F(ParkingDialogs, LongAndManyRowsReadWithoutOverrun) {
  // Row 0 has a name of 300 characters and row 1 follows it with sizes of its own. If the long
  // name spilled over, row 1 would not read as 2500 by 4900. Both rows also leave out the blanks
  // after the commas.
  std::string text = std::string(kParkingDataHeader) + "\nA유형," + std::string(300, 'x') +
                     ",2400,5100,0,0,0\nB유형,짧은행,2500,4900,0,0,0\n";
  for (int i = 0; i < 250; ++i)
    text += "A유형, 행" + std::to_string(i) + ", 2300, 5000, 0, 0, 0\n";
  writeData(text);
  s.sizeIndex = 1;
  script().expectDialog(133).close(2);
  CParkingDrawDlg draw(s);
  draw.DoModal();
  expectScriptDone();
  // The file has 2 + 250 = 252 rows. The combo stops at 200, while the set-up list below shows
  // them all.
  EXPECT_EQ(draw.get<ComboBox>(CParkingDrawDlg::kSize)->count(), 200);
  EXPECT_EQ(s.drawType, 1);
  EXPECT_EQ(s.stallWidth, 2500);
  EXPECT_EQ(s.stallLength, 4900);

  // This is the index of the last row in the file, beyond what the combo holds, and the set-up
  // dialog must still select it.
  s.sizeIndex = 251;
  script().expectDialog(136).close(2);
  CParkingSetupDlg setup(s);
  setup.DoModal();
  expectScriptDone();
  auto* list = setup.get<ReportList>(CParkingSetupDlg::kList);
  ASSERT_EQ(list->count(), 252);
  EXPECT_EQ(list->itemText(0, 1), std::string(300, 'x'));
  EXPECT_EQ(list->itemText(1, 3), "4900");
  EXPECT_EQ(list->selectedRow(), 251);
}

// Sizes read with atoi drew 23,000 stalls 1 mm wide from "1e308" and nothing from 2147483647,
// without a word: a size out of range refuses the file, naming the line and the field.
TEST_F(ParkingDialogs, ASizeOutOfRangeRefusesTheFileNamingLineAndField) {
  const struct {
    const char* row;
    const char* said;
  } cases[] = {
      {"A유형, 자동차, 1e308, 5000, 0, 0, 0",
       "2번째 줄의 3번째 값 \"1e308\"은(는) 0에서 100000 사이의 정수여야"},
      {"A유형, 자동차, 2147483647, 5000, 0, 0, 0", "2번째 줄의 3번째 값 \"2147483647\""},
      {"B유형, 자동차, 2300, 5000, -1, 0, 0", "2번째 줄의 5번째 값 \"-1\""},
      {"A유형, 자동차, 2300, 5000", "2번째 줄의 값이 4개 있습니다: 7개여야 합니다."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const std::string text = std::string(kParkingDataHeader) + "\n" + c.row + "\n";
    writeData(text);
    script().answerMessageBox(host::ui::IDOK, c.said).expectDialog(133).close(2);
    CParkingDrawDlg draw(s);
    draw.DoModal();
    expectScriptDone();
    // One bad row is enough to refuse the file, so the combo lists nothing. The bytes stay as
    // written and the default rows do not replace them.
    EXPECT_EQ(draw.get<ComboBox>(CParkingDrawDlg::kSize)->count(), 0);
    EXPECT_EQ(dataText(), cp949(text));
  }
}

TEST_F(ParkingDialogs, LayerDialogTakesALayerAndAColourAndShowsNoColourForADeletedLayer) {
  // No layer of this name exists in the drawing, as if it had been deleted after the settings were
  // stored. Colour 256 means BYLAYER and is still shown as words.
  s.stallLayer = LayerColorPair("GONE", 256);
  script().expectDialog(135).click(CParkingLayerDlg::kTextColor).answerColor(1).close(1);
  CParkingLayerDlg dialog(s);
  dialog.DoModal();
  expectScriptDone();
  EXPECT_EQ(s.textLayer.GetColor(), 1);
  EXPECT_EQ(dialog.itemText(CParkingLayerDlg::kTextText), "RED");
  EXPECT_EQ(dialog.itemText(CParkingLayerDlg::kStallText), "BYLAYER");
  // No swatch colour for the missing layer: the face colour, not the RGB of -1.
  const std::string svg = dialog.paint(CParkingLayerDlg::kStallColor).svg();
  EXPECT_NE(svg.find("<rect x=\"5\" y=\"4\" width=\"55\" height=\"15\" fill=\"#d4d0c8\""),
            std::string::npos)
      << svg;
  EXPECT_NE(dialog.paint(CParkingLayerDlg::kTextColor).svg().find("#ff0000"), std::string::npos);

  // The index is looked up in the dialog already run, because the script for the second one has to
  // be queued before that dialog opens.
  const int index =
      dialog.get<ComboBox>(CParkingLayerDlg::kMarkLayer)->findStringExact(-1, stallLayer);
  script().expectDialog(135).select(CParkingLayerDlg::kMarkLayer, index).close(1);
  CParkingLayerDlg again(s);
  again.DoModal();
  expectScriptDone();
  EXPECT_EQ(s.markLayer.GetLayer(), stallLayer);
  // Picking a layer must leave the colour of the pair alone, so it stays at BYLAYER.
  EXPECT_EQ(s.markLayer.GetColor(), 256);
}

TEST_F(ParkingDialogs, EveryButtonAndPictureSaysWhatItIsAtTheTerminal) {
  // The dialog is run once so that its controls are filled in as a person would meet them, and the
  // failure message lists those without words.
  script().expectDialog(133).close(2);
  CParkingDrawDlg dialog(s);
  dialog.DoModal();
  EXPECT_TRUE(qvtest::wordlessControls(dialog).empty())
      << testing::PrintToString(qvtest::wordlessControls(dialog));
}

// At the terminal the type picker's pictures and the draw dialog's picture after a pick are
// named by what they show, not as "bitmap 161".
TEST_F(ParkingDialogs, APersonReadsTheParkingKindsByName) {
  host::editor::ResourceModuleScope resources("Qv90Draw1");
  // The first click opens the kind picker from the picture, the second picks kind 2 and closes the
  // picker, and cancel then goes to the drawing dialog.
  std::istringstream in("click 449\nclick 479\ncancel\n");
  std::ostringstream shown;
  host::ui::TerminalPresenter terminal(in, shown);
  host::ui::setPresenter(&terminal);
  CParkingDrawDlg dialog(s);
  EXPECT_EQ(dialog.DoModal(), host::ui::IDCANCEL);
  host::ui::setPresenter(&script());
  const std::string out = shown.str();
  for (const char* said :
       {"[477] button showing \"A형 한쪽 열린 주차\"", "[481] button showing \"A형 평행 주차\"",
        "449 showing \"A형 한쪽 닫힌 주차\""})
    EXPECT_NE(out.find(said), std::string::npos) << said << "\n" << out;
  EXPECT_EQ(out.find("bitmap 1"), std::string::npos) << out;
}

// The set-up dialog's hidden default button was listed as "[1] defbutton" and "ok" answered
// "OK did not close the dialog"; a size typed into row 2 was echoed as the selected row 0.
TEST_F(ParkingDialogs, TheSetupDialogReadsWholeAtTheTerminal) {
  // The edit command names the list, then row 2 and column 2, which is size A. The ok command must
  // leave the dialog open with an explanation, so cancel is needed to end it.
  std::istringstream in("edit 456 2,2 2400\nok\ncancel\n");
  std::ostringstream shown;
  host::ui::TerminalPresenter terminal(in, shown);
  host::ui::setPresenter(&terminal);
  CParkingSetupDlg setup(s);
  EXPECT_EQ(setup.DoModal(), host::ui::IDCANCEL);
  host::ui::setPresenter(&script());
  const std::string out = shown.str();
  EXPECT_EQ(out.find("[1] defbutton"), std::string::npos) << out;
  EXPECT_EQ(out.find("OK did not close"), std::string::npos) << out;
  for (const std::string& said :
       {std::string("  456 row 2 = A유형 | 자동차1 | 2400 | 5000 | 1700 | 100 | 750\n"),
        std::string("? Enter (ok) does not close this dialog; its buttons: ")})
    EXPECT_NE(out.find(said), std::string::npos) << said << "\n" << out;
}

}  // namespace
}  // namespace plantest
