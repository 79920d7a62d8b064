// The list editor page: rows added with the first free code, the system's rows kept, unsaved
// edits asked about, new lists made as copies, the default list written for every reader, and
// values that would shift the file's columns refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/db/database.h"
#include "host/db/linetype_table_record.h"
#include "host/os/codepage.h"
#include "layers/layer_control_sheet.h"
#include "layers/tests/layer_control_fixture.h"
#include "runtime/lah_table.h"

namespace layerstest {
namespace {

using qv::layerconv::CLayerControlDlg;
using qv::layerconv::CLayerEditDlg;
using qv::layerconv::LayerListRow;
namespace fs = std::filesystem;

class LayerEditPage : public LayerControlTest {
 protected:
  void SetUp() override {
    LayerControlTest::SetUp();
    std::vector<LayerListRow> rows;
    for (const char* code : {"C01", "C02", "C03", "C04", "C05", "C07", "C12", "C30"})
      rows.push_back({code, "설명", std::string("L") + code, "", "CONTINUOUS", 3});
    writeList("Default.LAH", rows);
    writeList("floor.lah", {{"C04", "바닥", "FLOOR", "", "CONTINUOUS", 4}});
  }
  // The sheet on its edit page, the steps given, then closed with `code`.
  std::string edit(const std::string& steps, const char* close = "1") {
    return play("#dialog 도면층 제어기\n#select 12320 1\n" + steps + "#close " + close +
                "\nLayerConv\n");
  }
  std::vector<LayerListRow> list(const std::string& name) {
    return qv::layerconv::ReadLayerList(name, false);
  }
};

TEST_F(LayerEditPage, ANewRowTakesTheFirstFreeCodeAndSavesOnOK) {
  edit("#click 1010\n");
  const auto rows = list("Default");
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows.back().code, "C06");
  EXPECT_EQ(rows.back().layer, "New");
  EXPECT_EQ(rows.back().color, 7);
  EXPECT_EQ(rows.back().linetype, "CONTINUOUS");
}

// The linetype cell's drop button shows the drawing's linetypes and a click on one takes it;
// the sheet lets the list keep the focus, so the open editor takes the keys (a letter picks
// the next choice beginning with it, Enter ends the edit).
TEST_F(LayerEditPage, TheLinetypeDropButtonShowsTheChoicesAndTheEditorTakesKeys) {
  host::db::SymbolTable* table = nullptr;
  ASSERT_EQ(host.db().open(table, host.db().linetypeTableId(), host::db::OpenMode::kForWrite),
            host::ErrorStatus::eOk);
  for (const char* name : {"DASHED", "HIDDEN"}) {
    auto record = std::make_unique<host::db::LinetypeTableRecord>();
    record->setName(name);
    host::db::ObjectId id;
    ASSERT_EQ(table->add(std::move(record), id), host::ErrorStatus::eOk);
  }
  table->close();
  // Row 0's linetype cell ends at the list's right edge (480), its drop button the last 16
  // pixels; the drop list opens under the editor (row 0: 20 to 37), a choice 16 pixels high
  // from 36: CONTINUOUS, DASHED, HIDDEN.
  edit(
      "#dblclick 1015 0,5\n#point 1015 472 28\n#point 1015 420 76\n#key Enter\n"
      "#dblclick 1015 1,5\n#key Shift+d\n#key Enter\n");
  const auto rows = list("Default");
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].linetype, "HIDDEN");
  EXPECT_EQ(rows[1].linetype, "DASHED");
}

TEST_F(LayerEditPage, TheSystemsRowsCannotBeDeleted) {
  edit("#select 1015 6\n#click 1011\n#msgbox ok\n#select 1015 7\n#click 1011\n");
  EXPECT_EQ(boxes("도면층중에 C29번 이하 코드는 삭제할 수 없습니다."), 1);
  const auto rows = list("Default");
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows.back().code, "C12");
}

TEST_F(LayerEditPage, SwitchingListsAsksAboutUnsavedEditsAndNoDropsThem) {
  const std::string before = install.readFile("Default.LAH");
  edit(
      "#edit 1015 0,2 새 설명\n#set 1014 FLOOR\n#msgbox no 변경된 사항을 저장하시겠습니까?\n"
      "#set 1014 DEFAULT\n");
  EXPECT_EQ(boxes("변경된 사항을 저장하시겠습니까?\nDEFAULT.LAH"), 1);
  EXPECT_EQ(install.readFile("Default.LAH"), before);
  // Yes writes the edit.
  edit("#edit 1015 0,3 WALL\n#set 1014 FLOOR\n#msgbox yes\n");
  EXPECT_EQ(list("Default")[0].layer, "WALL");
}

TEST_F(LayerEditPage, ANewListIsACopyOfTheCurrentOneUnderItsWholeName) {
  edit(
      "#click 1013\n#dialog 147\n#set 1016 floor2.lah\n#close 1\n"
      "#click 1013\n#dialog 147\n#set 1016 DEF\n#close 1\n"
      "#click 1013\n#dialog 147\n#set 1016 default\n#close 1\n#msgbox ok\n"
      "#click 1013\n#dialog 147\n#set 1016 ..\\x\n#close 1\n#msgbox ok\n");
  EXPECT_EQ(install.readFile("FLOOR2.LAH"), install.readFile("Default.LAH"));
  // Made from FLOOR2, which is a copy of DEFAULT too.
  EXPECT_EQ(install.readFile("DEF.LAH"), install.readFile("Default.LAH"));
  EXPECT_EQ(boxes("이미 존재하는 도면층 목록입니다."), 1);
  EXPECT_EQ(boxes("입력된 내용이 없습니다."), 1);  // ".." leaves no name
  EXPECT_EQ(qv::layerconv::layerListNames(),
            (std::vector<std::string>{"DEF", "DEFAULT", "FLOOR", "FLOOR2"}));
}

TEST_F(LayerEditPage, MakeDefaultWritesBothDefaultTablesAndSelectsDefault) {
  CLayerControlDlg sheet;
  host.presenter()
      .expectDialog("도면층 제어기")
      .select(host::ui::PropertySheet::kTabId, 1)
      .set(CLayerEditDlg::kListCombo, "FLOOR")
      .click(CLayerEditDlg::kMakeDefault)
      .close(host::ui::IDOK);
  sheet.doModal();
  EXPECT_FALSE(host.presenter().failed()) << ::testing::PrintToString(host.presenter().errors());
  const std::string floor = install.readFile("floor.lah");
  EXPECT_EQ(install.readFile("Default.LAH"), floor);
  EXPECT_EQ(install.readFile("Info/Default.lah"), floor);
  EXPECT_EQ(qv::findLahRow(*qv::readLahTable(qv::infoLahPath()), "C04")->layer, "FLOOR");
  EXPECT_EQ(sheet.editPage().listName(), "DEFAULT");
  EXPECT_FALSE(sheet.editPage().control(CLayerEditDlg::kMakeDefault)->enabled());
}

TEST_F(LayerEditPage, CancelDropsEditsAndAColourCellIsPickedInTheColourDialog) {
  const std::string before = install.readFile("Default.LAH");
  edit("#click 1010\n#dblclick 1015 0,4\n#color 5\n", "2");
  EXPECT_EQ(install.readFile("Default.LAH"), before);
  edit("#dblclick 1015 0,4\n#color 5\n");
  EXPECT_EQ(list("Default")[0].color, 5);
}

// A value longer than its column was written whole and shifted the file's later columns.
TEST_F(LayerEditPage, AValueLongerThanItsColumnIsRefused) {
  const std::string before = install.readFile("Default.LAH");
  edit(
      "#edit 1015 0,3 ABCDEFGHIJKLMNOPQRST\n#msgbox ok\n"
      "#edit 1015 0,2 가나다라마바사아가나다라마바사아가\n#msgbox ok\n");
  EXPECT_EQ(boxes("도면층 이름은 15바이트(한글 7자)를 넘을 수 없습니다."), 1);
  EXPECT_EQ(boxes("설명은 33바이트(한글 16자)를 넘을 수 없습니다."), 1);
  EXPECT_EQ(install.readFile("Default.LAH"), before);
}

// Save dropped the lines the reader skipped, made a comment line a row, and wrote a colour of
// ten digits back as another number.
TEST_F(LayerEditPage, LinesThatAreNoRowAreKeptAsTheyWereAndSaidSo) {
  using qv::layerconv::formatLayerListLine;
  const std::string c01 = formatLayerListLine({"C01", "중심선", "CEN", "", "CENTER", 1});
  const std::string c02 = formatLayerListLine({"C02", "벽선", "WAL", "", "CONTINUOUS", 2});
  std::string badColor = formatLayerListLine({"C03", "창호", "WIN", "", "CONTINUOUS", 1});
  badColor.replace(badColor.find(" 1 "), 11, " 9999999999");
  std::string comment;
  host::os::utf8ToCp949("; 손으로 적은 설명: 이 목록은 3층용입니다\r\n", comment);
  const std::string longLine = "C09" + std::string(5000, 'x') + "\r\n";
  const std::string kept = "\r\n" + comment + longLine + badColor;
  install.writeFile("Default.LAH", c01 + kept + c02);

  const std::string out = edit("#click 1010\n");
  const auto rows = list("Default");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].code, "C01");
  EXPECT_EQ(rows[1].code, "C02");
  EXPECT_EQ(install.readFile("Default.LAH"), c01 + kept + c02 + formatLayerListLine(rows[2]));
  EXPECT_NE(out.find("DEFAULT.LAH: 2번째 줄 외 3줄은 도면층 줄로 읽을 수 없어 그대로 두었습니다."),
            std::string::npos)
      << out;
}

// A row kept in UTF-8 within a code page 949 list was written back as '?' bytes.
TEST_F(LayerEditPage, ARowKeptInUtf8IsReadAsItsTextOrKeptAsItWasAndNamed) {
  // A first row in code page 949 makes the file one of that code page; in ASCII, one of UTF-8.
  const std::string korean = qv::layerconv::formatLayerListLine({"C01", "벽", "A", "", "", 1});
  const std::string ascii = qv::layerconv::formatLayerListLine({"C01", "", "A", "", "", 1});
  const std::string wall = "C04벽체선" + std::string(27, ' ') + "WALL" + std::string(11, ' ') +
                           "2" + std::string(11, ' ') + "CONTINUOUS";
  const std::string emoji = "C04벽체😀" + std::string(25, ' ') + "WALL" + std::string(11, ' ') + "2";
  const char* kept = "DEFAULT.LAH: 2번째 줄은 도면층 줄로 읽을 수 없어 그대로 두었습니다.";
  struct Case {
    const char* name;
    std::string first, utf8Row;
    std::string savedRow;  // the row's bytes after a save
    const char* note;      // "" when the row is read
  } cases[] = {
      {"a row code page 949 holds, its bytes kept", korean, wall, wall + "\r\n", ""},
      {"a row it cannot hold", korean, emoji, emoji + "\r\n", kept},
      {"the same in a file of UTF-8", ascii, emoji, emoji + "\r\n", kept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    install.writeFile("Default.LAH", c.first + c.utf8Row + "\r\n");
    const std::string out = edit("#click 1010\n");
    const std::string saved = install.readFile("Default.LAH");
    EXPECT_EQ(saved.substr(0, c.first.size() + c.savedRow.size()), c.first + c.savedRow) << out;
    EXPECT_EQ(saved.find('?'), std::string::npos);
    EXPECT_EQ(list("Default").size(), *c.note ? 2u : 3u);
    if (*c.note) {
      EXPECT_NE(out.find(c.note), std::string::npos) << out;
    }
  }
}

// A list saved a typed character code page 949 lacks as '?' (the layer FURN–IN became FURN?IN)
// and turned a UTF-8 list into code page 949 with CR LF.
TEST_F(LayerEditPage, AListKeepsItsCodingAndLineEndsAndACodePage949ListRefusesWhatItLacks) {
  const std::string c01 = "C01" + std::string(33, ' ') + "A" + std::string(14, ' ') + "1" +
                          std::string(11, ' ') + "CONTINUOUS";
  const std::string c02 = "C02벽" + std::string(31, ' ') + "WALL" + std::string(11, ' ') + "2" +
                          std::string(11, ' ') + "CONTINUOUS";
  const std::string furn = "C01" + std::string(33, ' ') + "FURN–IN" + std::string(8, ' ') + "1" +
                           std::string(11, ' ') + "CONTINUOUS";
  std::string c02Cp949;
  host::os::utf8ToCp949(c02, c02Cp949);
  struct Case {
    const char* name;
    std::string before, after;  // "" after: refused, the file unchanged
  } cases[] = {
      {"code page 949, CR LF", c01 + "\r\n" + c02Cp949 + "\r\n", ""},
      {"UTF-8 with a byte-order mark, LF", "\xEF\xBB\xBF" + c01 + "\n" + c02 + "\n",
       "\xEF\xBB\xBF" + furn + "\n" + c02 + "\n"},
      {"UTF-8, CR LF", c01 + "\r\n" + c02 + "\r\n", furn + "\r\n" + c02 + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    install.writeFile("Default.LAH", c.before);
    const std::string out =
        play("#dialog 도면층 제어기\n#select 12320 1\n#edit 1015 0,3 FURN–IN\n#close 1\n" +
             std::string(c.after.empty() ? "#msgbox ok\n" : "") + "LayerConv\n");
    if (c.after.empty()) {
      EXPECT_EQ(boxes(install.root().string() + "/DEFAULT.LAH: 파일을 쓸 수 없습니다: 코드 페이지 "
                                                "949로 쓸 수 없는 글자가 있습니다: –."),
                1)
          << out;
      EXPECT_EQ(install.readFile("Default.LAH"), c.before);
    } else {
      EXPECT_EQ(install.readFile("Default.LAH"), c.after);
      ASSERT_EQ(list("Default").size(), 2u);
      EXPECT_EQ(list("Default")[0].layer, "FURN–IN");
      EXPECT_EQ(list("Default")[1].description, "벽");
    }
  }
}

}  // namespace
}  // namespace layerstest
