// The wall type file: created with its default rows, read through a wrong header, rows split
// on commas and blanks; the set-up dialog's checks before it writes, and the typed finish
// thickness of the wall dialog.
#include "walls/wall_data_file.h"
#include "host/os/codepage.h"
#include "testing/dialog_words.h"
#include "walls/tests/wall_fixture.h"
#include "walls/wall_dialogs.h"
#include "walls/wall_settings.h"

namespace walltest {
namespace {

using qv::DataFileRead;
using qv::walls::kWallDataHeader;
using qv::walls::SplitWallRow;
using qv::walls::SplitWallRowPlain;
using qv::walls::WallDrawDialog;
using qv::walls::wallRowShape;
using qv::walls::wallSettings;
using qv::walls::WallSettings;

const char* const kDefault =
    "//QUARVENT v9.0 Wall Data File.\n"
    "조적조   , 350, 150, 50, 150\n"
    "조적조   , 300, 125, 50, 125\n"
    "콘크리트, 250, 250, 0, 0\n"
    "콘크리트, 200, 200, 0, 0\n"
    "콘크리트, 180, 180, 0, 0\n"
    "콘크리트, 150, 150, 0, 0\n"
    "콘크리트, 120, 120, 0, 0\n"
    "콘크리트, 100, 100, 0, 0\n"
    "콘크리트, 80, 80, 0, 0\n";

// The file as its users' tools see it: code page 949 bytes.
std::string cp949(const std::string& utf8) {
  std::string bytes;
  host::os::utf8ToCp949(utf8, bytes);
  return bytes;
}

class WallDataFile : public WallDrawTest {
 protected:
  std::string file() { return install.readFile("Info/Qv9Wall.Dat"); }
};

TEST_F(WallDataFile, CreatedWithTheDefaultRowsWhenTheDialogOpens) {
  ASSERT_EQ(file(), "");
  run("#dialog 129\n#close 2\nwallDraw\n");
  EXPECT_EQ(file(), cp949(kDefault));
}

TEST_F(WallDataFile, RowsSplitOnCommasAndBlanks) {
  install.writeFile("Info/Qv9Wall.Dat",
                    "//QUARVENT v9.0 Wall Data File.\r\nA,200,100,0\nB , 999 , 100, 0, 0\n");
  std::vector<std::vector<std::string>> rows;
  ASSERT_EQ(qv::readHeaderedDataFile(install.info() / "Qv9Wall.Dat", kWallDataHeader, rows),
            DataFileRead::kOk);
  ASSERT_EQ(rows.size(), 2u);
  std::string name, a, b, c, d;
  SplitWallRowPlain(rows[0], name, a, b, c, d);
  EXPECT_EQ(name, "A");
  EXPECT_EQ(d, "");
  SplitWallRow(rows[1], name, a, b, c, d);
  EXPECT_EQ(name, "B              ");
  EXPECT_EQ(a, "999 ");
  SplitWallRow({"조적조", "350"}, name, a, b, c, d);
  EXPECT_EQ(name, "조적조         ");  // 15 bytes of code page 949
}

TEST_F(WallDataFile, WrongHeaderLoadsNothing) {
  for (const char* header :
       {"//QUARVENT v9.0 Wall Data File. ", "//quarvent v9.0 wall data file."}) {
    install.writeFile("Info/Qv9Wall.Dat", std::string(header) + "\nA, 200, 200, 0, 0\n");
    std::vector<std::vector<std::string>> rows;
    std::string detail;
    EXPECT_EQ(
        qv::readHeaderedDataFile(install.info() / "Qv9Wall.Dat", kWallDataHeader, rows, &detail),
        DataFileRead::kWrongHeader);
    EXPECT_TRUE(rows.empty());
    EXPECT_NE(detail.find("Qv9Wall.Dat: 첫 줄이 \"//QUARVENT v9.0 Wall Data File.\"이 아닙니다."),
              std::string::npos)
        << detail;
  }
}

// The wall command tells why it offers no wall type: the file and what is wrong with it; the
// file is left as it was.
TEST_F(WallDataFile, TheWallCommandNamesAFileWithAWrongHeader) {
  const std::string text = "//old header\nMine, 200, 200, 0, 0\n";
  install.writeFile("Info/Qv9Wall.Dat", text);
  // The box comes while the dialog starts up, before its own steps.
  run("#msgbox ok Qv9Wall.Dat: 첫 줄이\n#dialog 129\n#close 2\nwallDraw\n");
  bool named = false;
  for (const std::string& entry : host.presenter().log())
    named = named || (entry.find("벽체 데이타 파일 읽기 오류") != std::string::npos &&
                      entry.find("Qv9Wall.Dat") != std::string::npos);
  EXPECT_TRUE(named);
  EXPECT_EQ(file(), text);
}

// Rows read with atoi drew walls from "1e308" or -99999 and dropped a name's second word: a row
// out of shape refuses the file, naming the file, the line and the field.
TEST_F(WallDataFile, ARowOutOfShapeRefusesTheFileNamingLineAndField) {
  const struct {
    const char* row;
    const char* said;
  } cases[] = {
      {"A, 200, -99999, 0, 0", "3번째 줄의 3번째 값 \"-99999\"은(는) 0에서 100000 사이의 정수여야"},
      {"A, 200, 2147483647, 0, 0", "3번째 줄의 3번째 값 \"2147483647\""},
      {"A, 200, 1e308, 0, 0", "3번째 줄의 3번째 값 \"1e308\""},
      {"A, 200, 200, 0, 0, 7", "3번째 줄의 값이 6개 있습니다: 5개여야 합니다."},
      {"큰 벽, 200, 200, 0, 0", "3번째 줄의 값이 6개 있습니다"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    install.writeFile("Info/Qv9Wall.Dat",
                      std::string(kWallDataHeader) + "\nB, 100, 100, 0, 0\n" + c.row + "\n");
    std::vector<std::vector<std::string>> rows;
    std::string detail;
    EXPECT_EQ(qv::readHeaderedDataFile(install.info() / "Qv9Wall.Dat", kWallDataHeader, rows,
                                       &detail, &wallRowShape()),
              DataFileRead::kError);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(detail.rfind((install.info() / "Qv9Wall.Dat").string() + ": ", 0), 0u) << detail;
    EXPECT_NE(detail.find(c.said), std::string::npos) << detail;
  }
  // Blank lines hold no row; numbers at the ends of the range stand.
  install.writeFile("Info/Qv9Wall.Dat", std::string(kWallDataHeader) +
                                            "\n\nA, 100000, 100000, 0, 0\n  \r\nB, 2, +1, 0, 1\n");
  std::vector<std::vector<std::string>> rows;
  EXPECT_EQ(qv::readHeaderedDataFile(install.info() / "Qv9Wall.Dat", kWallDataHeader, rows, nullptr,
                                     &wallRowShape()),
            DataFileRead::kOk);
  EXPECT_EQ(rows.size(), 2u);
}

// One row of four fields emptied the whole wall type list and the set-up dialog refused to save:
// a missing thickness reads as 0, and the set-up dialog's own check judges the row.
TEST_F(WallDataFile, AShortRowReadsWithItsMissingThicknessesAsZero) {
  install.writeFile("Info/Qv9Wall.Dat",
                    std::string(kWallDataHeader) + "\nA, 200, 200, 0, 0\nB, 150, 150, 0\n");
  run("#dialog 129\n#click 646\n#dialog 132\n#close 1\n#close 2\nwallDraw\n");
  EXPECT_EQ(file(),
            cp949(std::string(kWallDataHeader) + "\nA, 200, 200, 0, 0\nB, 150, 150, 0, 0\n"));
  // A row missing its middle layer's pair is read, then refused at OK by the row check.
  install.writeFile("Info/Qv9Wall.Dat", std::string(kWallDataHeader) + "\nC, 300, 150, 50\n");
  run("#dialog 129\n#click 646\n#dialog 132\n#close 1\n#msgbox ok 1번째 벽체가 잘못 구성되었습니다."
      "\n#close 2\n#close 2\nwallDraw\n");
  EXPECT_EQ(file(), cp949(std::string(kWallDataHeader) + "\nC, 300, 150, 50\n"));
}

// The set-up dialog's OK without an edit rewrote such a file with less than it had.
TEST_F(WallDataFile, SetupLeavesAFileWithABadRowAsItIs) {
  const std::string text = std::string(kWallDataHeader) + "\nMine, 200, 200, 0, 0, 9\n";
  install.writeFile("Info/Qv9Wall.Dat", text);
  // Each dialog reports the row while it starts up, before its own steps.
  run("#msgbox ok 2번째 줄의 값이 6개\n#dialog 129\n#click 646\n#msgbox ok 2번째 줄의 값이 6개\n"
      "#dialog 132\n#close 1\n#msgbox ok 저장하지 않습니다\n#close 2\n#close 2\nwallDraw\n");
  EXPECT_EQ(file(), cp949(text));
}

// A file that did not load is never written back over (its rows would be lost).
TEST_F(WallDataFile, SetupRefusesToWriteOverAFileThatDidNotLoad) {
  const std::string text = "//old header\nMine, 200, 200, 0, 0\n";
  install.writeFile("Info/Qv9Wall.Dat", text);
  run("#msgbox ok 첫 줄이\n#dialog 129\n#click 646\n#msgbox ok 첫 줄이\n#dialog 132\n#click 628\n"
      "#close 1\n#msgbox ok 저장하지 않습니다\n#close 2\n#close 2\nwallDraw\n");
  EXPECT_EQ(file(), text);
}

TEST_F(WallDataFile, SetupChecksRowsAndNamesBeforeWriting) {
  run("#dialog 129\n#close 2\nwallDraw\n");
  const std::string before = file();
  struct Case {
    const char* edits;
    const char* message;
  } cases[] = {
      {"#edit 630 2,3 50\n", "3번째 벽체가 잘못 구성되었습니다."},
      {"#edit 630 4,2 0\n", "5번째 벽체가 잘못 구성되었습니다."},
      {"#edit 630 1,0 큰 벽\n", "2번째 벽체의 이름에 빈칸이나 쉼표를 쓸 수 없습니다."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    run(std::string("#dialog 129\n#click 646\n#dialog 132\n") + c.edits + "#close 1\n#msgbox ok " +
        c.message + "\n#close 2\n#close 2\nwallDraw\n");
    EXPECT_EQ(file(), before);
  }
  // Editing B recomputes A; the total itself cannot be edited.
  run("#dialog 129\n#click 646\n#dialog 132\n#edit 630 3,2 210\n#edit 630 3,1 5\n"
      "#msgbox ok 수정이 안됩니다\n#close 1\n#close 2\nwallDraw\n");
  EXPECT_NE(file().find(cp949("콘크리트, 210, 210, 0, 0\n")), std::string::npos);
}

TEST_F(WallDataFile, TypedFinishThicknessIsKeptForTheNextRun) {
  run(WallDialog(5, 1, "#set 648 30\n") + "wallDraw\n0,0\n1000,0\n\n");
  int finishes = 0;
  for (const Seg& s : lines())
    if (s.layer == "FINISH") ++finishes;
  EXPECT_EQ(finishes, 1);
  // The next run offers +30 and keeps it selected.
  freshDrawing();
  run("#dialog 129\n#close 1\nwallDraw\n0,0\n1000,0\n\n");
  EXPECT_TRUE(SameLines(lines(),
                        {{"FINISH", {0, 30}, {1000, 30}},
                         {"WAL", {0, 0}, {1000, 0}},
                         {"WAL", {0, -150}, {1000, -150}}},
                        1e-6));
}

TEST_F(WallDataFile, EveryButtonAndPictureOfTheWallDialogSaysWhatItIsAtTheTerminal) {
  WallSettings* settings = &wallSettings.get();
  ASSERT_NE(settings, nullptr);
  host.presenter().expectDialog(129).close(2);
  WallDrawDialog dialog(*settings);
  dialog.doModal();
  EXPECT_TRUE(qvtest::wordlessControls(dialog).empty())
      << testing::PrintToString(qvtest::wordlessControls(dialog));
}

}  // namespace
}  // namespace walltest
