// The structure list dialog over Structure.INI: cells kept upper-case with blanks for empty
// ones, a "_" refused, rows added from the template and deleted, the tab's rows written before
// another tab's are shown, defaults for a missing file, the preview per tab, and "Draw" that
// refuses too few cells or a bad setting and draws nothing then.
#include <filesystem>

#include "host/ui/list_controls.h"
#include "runtime/profile_settings.h"
#include "structure/structure_list_dialog.h"
#include "structure/structure_list_ini.h"
#include "structure/tests/structure_fixture.h"

namespace structuretest {
namespace {

using host::ui::Dialog;

constexpr const char* kFooting = "F1_I_2000_2000_500_HD16@200_HD16@200_ _ _ _";

TEST_F(StructureTest, CellsAreKeptUpperCaseWithABlankForAnEmptyCell) {
  script(
      "FOOT_LIST_DRAW\n#dialog 1177\n#edit 1180 0,0 c1\n#edit 1180 0,1 \n"
      "#edit 1180 0,4 a_b\n#msgbox 1 _\n#click 1\n");
  EXPECT_EQ(setting("FOOTING LIST", "COUNT"), "1");
  EXPECT_EQ(setting("FOOTING LIST", "DATA0"), "C1_ _2000_2000_500_HD16@200_HD16@200_ _ _ _");
  std::vector<std::string> rows;
  std::vector<std::string> refused;
  withHands("FOOT_LIST_DRAW", [&](Dialog& d) {
    rows = listRows(d);
    d.editLabel("1180", 0, 2, "1_5");
    rows.push_back(listRows(d)[0]);
  });
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "C1||2000|2000|500|HD16@200|HD16@200|||");
  EXPECT_EQ(rows[1], rows[0]);
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0], qv::structure::StructureListDlg::kUnderscoreRefused);
}

TEST_F(StructureTest, AddCopiesTheTemplateAndDeleteKeepsASelection) {
  writeRows("FOOTING LIST", {kFooting, "F2_L_1_2_3_4_5_6_7_8_"});
  std::vector<std::string> added, deleted;
  int afterAdd = -2, afterDelete = -2;
  withHands("FOOT_LIST_DRAW", [&](Dialog& d) {
    auto* list = d.get<host::ui::ReportList>(1180);
    list->selectRow(-1);
    d.click("1182");
    added = listRows(d);
    afterAdd = list->selectedRow();
    list->selectRow(2);
    d.click("1185");
    deleted = listRows(d);
    afterDelete = list->selectedRow();
    d.click("1");
  });
  ASSERT_EQ(added.size(), 3u);
  EXPECT_EQ(added[0], "F1|I|2000|2000|500|HD16@200|HD16@200|||");
  EXPECT_EQ(added[2], "F2|L|1|2|3|4|5|6|7|8");
  EXPECT_EQ(afterAdd, 0);
  ASSERT_EQ(deleted.size(), 2u);
  EXPECT_EQ(afterDelete, 1);
  EXPECT_EQ(setting("FOOTING LIST", "COUNT"), "2");

  // Without a template row nothing is added.
  writeRows("WALL LIST", {});
  std::size_t wallRows = 9;
  withHands("WALL_LIST_DRAW", [&](Dialog& d) {
    d.click("1182");
    wallRows = listRows(d).size();
  });
  EXPECT_EQ(wallRows, 0u);
}

// "Add" opens the new row's first cell for typing. A name given to that cell left the editor
// open with the template's name, which it wrote back when it ended: at the next "Add", at "Del"
// (into the row after the deleted one) or at a tab change (into the other tab's row).
TEST_F(StructureTest, ANameGivenToAnAddedRowIsKeptWhateverComesNext) {
  struct Case {
    const char* steps;
    std::vector<std::string> columns, slabs;
  };
  const Case cases[] = {
      {"#click 1182\n#edit 1180 1,0 C2\n#click 1\n", {"C1_B_", "C2_B_", "C9_B_"}, {"S1_", "S2_"}},
      {"#click 1182\n#edit 1180 1,0 C2\n#click 1182\n#edit 1180 2,0 C3\n#click 1\n",
       {"C1_B_", "C2_B_", "C3_B_", "C9_B_"},
       {"S1_", "S2_"}},
      {"#click 1182\n#edit 1180 1,0 C2\n#click 1185\n#click 1\n",
       {"C1_B_", "C9_B_"},
       {"S1_", "S2_"}},
      {"#click 1182\n#edit 1180 1,0 C2\n#select 1183 4\n#select 1183 2\n#click 1\n",
       {"C1_B_", "C2_B_", "C9_B_"},
       {"S1_", "S2_"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    expectListsAfter(c.steps, c.columns, c.slabs);
  }
}

// The editor "Add" opens stays open while rows move: it writes into the added row wherever
// that went, and nothing once that row is deleted or the tab's rows are gone; a value typed
// into another row stays there.
TEST_F(StructureTest, TheAddedRowsEditorWritesIntoNoOtherRow) {
  struct Case {
    const char* steps;
    std::vector<std::string> columns, slabs;
  };
  const Case cases[] = {
      // The added row deleted, then the editor ended: the next row keeps its name.
      {"#click 1182\n#click 1185\n#click 1\n", {"C1_B_", "C9_B_"}, {"S1_", "S2_"}},
      // A row above the added one deleted.
      {"#edit 1180 1,0 c7\n#select 1180 0\n#click 1182\n#select 1180 0\n#click 1185\n"
       "#click 1\n",
       {"C1_B_", "C7_B_"},
       {"S1_", "S2_"}},
      // Another tab's rows shown: the slab rows keep their names.
      {"#click 1182\n#select 1183 4\n#select 1183 2\n#click 1\n",
       {"C1_B_", "C1_B_", "C9_B_"},
       {"S1_", "S2_"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    expectListsAfter(c.steps, c.columns, c.slabs);
  }
}

// The editor "Add" opens takes the keys typed: Enter ends the edit (it does not press Add
// again) and Escape drops the running edit, not the dialog with the edits made before it; a
// double click on a cell opens its editor.
TEST_F(StructureTest, AddsEditorTakesTypedKeysAndEnterAndEscapeEndOnlyTheEdit) {
  writeRows("FOOTING LIST", {kFooting});
  script(
      "FOOT_LIST_DRAW\n#dialog 1177\n#select 1180 0\n#click 1182\n#key f\n#key 9\n#key Enter\n"
      "#dblclick 1180 1,2\n#key Backspace\n#key 7\n#key Escape\n"
      "#dblclick 1180 1,3\n#key 3\n#key Enter\n#click 1\n");
  EXPECT_EQ(setting("FOOTING LIST", "COUNT"), "2");
  EXPECT_EQ(setting("FOOTING LIST", "DATA0"), kFooting);
  EXPECT_EQ(setting("FOOTING LIST", "DATA1"), "F9_I_2000_3_500_HD16@200_HD16@200_ _ _ _");
}

// The pointer resting on a cell that cuts its text off shows the whole text in a tip; on a
// cell whose text fits it shows none.
TEST_F(StructureTest, APointerOverACutOffCellShowsItsWholeText) {
  writeRows("FOOTING LIST", {"FOOTINGWITHAVERYLONGNAME_I_2000_2000_500_HD16@200_HD16@200_ _ _ _"});
  std::vector<std::string> tips;
  withHands("FOOT_LIST_DRAW", [&](Dialog& d) {
    // Row 0 lies from 20 to 36 under the header; Name from 0 to 80, Type from 80 to 126.
    for (int x : {40, 100, 40}) {
      host::ui::PointerEvent over;
      over.move = true;
      over.x = x;
      over.y = 28;
      EXPECT_TRUE(d.point("1180", over)) << x;
      tips.push_back(d.control(1180)->shownTip());
    }
    d.click("2");
  });
  EXPECT_EQ(tips,
            (std::vector<std::string>{"FOOTINGWITHAVERYLONGNAME", "", "FOOTINGWITHAVERYLONGNAME"}));
}

TEST_F(StructureTest, ATabsRowsAreWrittenBeforeAnotherTabIsShownAndCancelLosesEdits) {
  std::string slabWhenWallShown;
  std::vector<std::string> wallRows;
  withHands("SLAB_LIST_DRAW", [&](Dialog& d) {
    EXPECT_EQ(d.get<host::ui::TabControl>(1183)->curSel(), 4);
    d.editLabel("1180", 0, 0, "s9");
    d.select("1183", 5);
    slabWhenWallShown = setting("SLAB LIST", "DATA0");
    wallRows = listRows(d);
    d.editLabel("1180", 0, 0, "W7");
  });
  EXPECT_EQ(slabWhenWallShown.substr(0, 5), "S9_A_");
  ASSERT_EQ(wallRows.size(), 1u);
  EXPECT_EQ(wallRows[0].substr(0, 5), "W1|A|");
  EXPECT_EQ(setting("WALL LIST", "DATA0").substr(0, 3), "W1_");
}

// A tab change refused for a bad "Column" showed the new tab over the old tab's rows, and
// "Draw" then drew the old tab's table.
TEST_F(StructureTest, ARefusedTabChangeKeepsTheTabWithItsRows) {
  writeRows("COLUMN LIST", {"C1_B_600_800_"});
  writeRows("SLAB LIST", {"S1_A_150_", "S2_C_150_"});
  const std::string out = script(
      "S_COLUMN_LIST_DRAW\n#dialog 1177\n#set 1200 x\n#select 1183 4\n"
      "#msgbox 1 Please enter an integer.\n#wait 1183 2\n#set 1200 1\n#click 1192\n"
      "0,4000\n4500,0\n");
  EXPECT_NE(findText("C1"), nullptr) << out;
  EXPECT_EQ(findText("S1"), nullptr);
  EXPECT_EQ(setting("COLUMN LIST", "DATA0").substr(0, 3), "C1_");
}

// "Row" of the structure list and "Font Size" of the stair symbol take digits only: a digit
// typed there is taken, a letter refused.
TEST_F(StructureTest, RowAndFontSizeTakeDigitsOnly) {
  const struct {
    const char* command;
    const char* dialog;
    const char* edit;
  } cases[] = {{"S_COLUMN_LIST_DRAW", "1177", "1199"}, {"STAIR_SYMBOL_DRAW", "1179", "1188"}};
  std::size_t refused = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    std::string error;
    host.runScript(std::string(c.command) + "\n#dialog " + c.dialog + "\n#focus " + c.edit +
                       "\n#key End\n#key 7\n#key x\n#click 2\n",
                   &error);
    host.takeOutput();
    const auto& errors = host.presenter().errors();
    ASSERT_EQ(errors.size(), ++refused);
    EXPECT_NE(
        errors.back().find("cannot key x: " + std::string(c.edit) + ": 숫자만 입력할 수 있습니다."),
        std::string::npos)
        << errors.back();
  }
  EXPECT_EQ(count("LINE"), 0);
}

TEST_F(StructureTest, AMissingFileGivesTheDefaults) {
  std::filesystem::remove(install.info() / "Structure.INI");
  std::string row, column, size, style;
  std::size_t rows = 9;
  int styleSelection = 7;
  withHands("S_COLUMN_LIST_DRAW", [&](Dialog& d) {
    row = d.itemText(1199);
    column = d.itemText(1200);
    size = d.itemText(1198);
    styleSelection = d.get<host::ui::ComboBox>(1201)->curSel();
    rows = listRows(d).size();
  });
  EXPECT_EQ(row, "4");
  EXPECT_EQ(column, "4");
  EXPECT_EQ(size.substr(0, 1), "3");
  EXPECT_EQ(styleSelection, -1);  // HGTXT is not in the drawing
  EXPECT_EQ(rows, 0u);

  writeSetting("FONTSTYLE", "STANDARD");
  withHands("S_COLUMN_LIST_DRAW", [&](Dialog& d) {
    auto* combo = d.get<host::ui::ComboBox>(1201);
    style = combo->curSel() >= 0 ? combo->itemText(combo->curSel()) : "";
  });
  EXPECT_EQ(style, "STANDARD");
}

// The table settings as a new file holds them, byte for byte; read back and written again, the
// same.
TEST_F(StructureTest, TheTableSettingsRoundTripByteForByte) {
  const std::filesystem::path first = install.info() / "first.ini";
  const std::filesystem::path second = install.info() / "second.ini";
  const std::string expected =
      "[TABLE SETTING]\r\nROW=6\r\nCOLUMN=3\r\nFONTSTYLE=ROMANS\r\nFONTSIZE=2.500000\r\n";
  qv::structure::TableSetting set;
  set.rows = 6;
  set.columns = 3;
  set.fontStyle = "ROMANS";
  set.fontSize = 2.5;
  qv::IniSettingsFile file(first);
  qv::structure::writeTableSetting(set, file);
  ASSERT_TRUE(file.save());
  EXPECT_EQ(install.readFile("Info/first.ini"), expected);

  std::string note = "?";
  const qv::structure::TableSetting back = qv::structure::readTableSetting(first, &note);
  EXPECT_EQ(note, "");
  qv::IniSettingsFile again(second);
  qv::structure::writeTableSetting(back, again);
  ASSERT_TRUE(again.save());
  EXPECT_EQ(install.readFile("Info/second.ini"), expected);
}

// FONTSIZE was read by the bare number reader: "nan" or "-2" reached the dialog and the file.
TEST_F(StructureTest, AFontSizeThatIsNoSizeGivesThreeAndTheKeyIsNamed) {
  const std::pair<const char*, double> cases[] = {{"nan", 3},   {"-2", 3},  {"0", 3},
                                                  {"1e999", 3}, {"3mm", 3}, {"2.5", 2.5}};
  for (const auto& [value, shown] : cases) {
    writeSetting("FONTSIZE", value);
    double size = 0;
    const std::string out = withHands("S_COLUMN_LIST_DRAW", [&](Dialog& d) {
      size = std::stod(d.itemText(1198));
      d.click("1");
    });
    EXPECT_EQ(size, shown) << value;
    const bool refused = shown == 3;
    EXPECT_EQ(out.find(std::string("FONTSIZE=") + value) != std::string::npos, refused)
        << value << out;
    EXPECT_EQ(std::stod(setting("TABLE SETTING", "FONTSIZE")), shown) << value;
  }
}

TEST_F(StructureTest, ThePreviewShowsTheDetailOfTheSelectedRowsType) {
  writeRows("FOOTING LIST", {kFooting, "F2_L_1_", "F3_X_1_"});
  writeRows("PILE-FOOT LIST", {"P1_4_350_9_", "P2_13_350_9_", "P3_4_450_9_"});
  writeRows("SLAB LIST", {"S1_C_", "S2_M_"});
  writeRows("WALL LIST", {"W1_D_", "W2_E_"});
  writeRows("COLUMN LIST", {"C1_B_"});
  struct Shown {
    std::vector<std::string> tips;
    bool visible = false;
  };
  auto showAll = [&](const std::string& command, int rows) {
    Shown shown;
    withHands(command, [&](Dialog& d) {
      shown.visible = d.control(1194)->visible();
      for (int r = 0; r < rows; ++r) {
        d.select("1180", r);
        shown.tips.push_back(std::filesystem::path(d.toolTip(1194)).filename().string());
      }
    });
    return shown;
  };
  const Shown footing = showAll("FOOT_LIST_DRAW", 3);
  EXPECT_TRUE(footing.visible);
  EXPECT_EQ(footing.tips, (std::vector<std::string>{"I_FOOT.DWG", "L_FOOT.DWG", ""}));
  EXPECT_EQ(showAll("PILE_FOOT_LIST_DRAW", 3).tips,
            (std::vector<std::string>{"PF350_4.DWG", "", ""}));
  EXPECT_EQ(showAll("SLAB_LIST_DRAW", 2).tips, (std::vector<std::string>{"SLAB_C.DWG", ""}));
  EXPECT_EQ(showAll("WALL_LIST_DRAW", 2).tips, (std::vector<std::string>{"WALL_D.DWG", ""}));
  EXPECT_FALSE(showAll("S_COLUMN_LIST_DRAW", 0).visible);
  EXPECT_FALSE(showAll("BEAM_GIRDER_LIST_DRAW", 0).visible);
  EXPECT_TRUE(user.boxes.empty()) << user.boxes[0];
}

TEST_F(StructureTest, DrawRefusesTooFewCellsAndABadSetting) {
  std::vector<std::string> records(17, "C1_X_");
  writeRows("COLUMN LIST", records);
  std::string out = script(
      "S_COLUMN_LIST_DRAW\n#dialog 1177\n#click 1192\n"
      "#msgbox 1 Sells in a table are less than items to draw\n#click 2\n");
  EXPECT_EQ(out.find("First Corner"), std::string::npos) << out;
  EXPECT_EQ(count("LINE"), 0);

  out = script("S_COLUMN_LIST_DRAW\n#dialog 1177\n#set 1200 x\n#click 1192\n#msgbox 1\n#click 2\n");
  EXPECT_EQ(out.find("First Corner"), std::string::npos) << out;
  EXPECT_EQ(count("LINE"), 0);

  records.pop_back();
  writeRows("COLUMN LIST", records);
  out = script("S_COLUMN_LIST_DRAW\n#dialog 1177\n#click 1192\n0,4000\n4500,0\n");
  EXPECT_NE(out.find("\nFirst Corner : "), std::string::npos) << out;
  EXPECT_EQ(qvtest::Occurrences(out, "\nSecond Corner : "), 1u);
  EXPECT_GT(count("LINE"), 0);
}

}  // namespace
}  // namespace structuretest
