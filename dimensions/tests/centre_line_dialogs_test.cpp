// The centre-line dialogs: the totals and the type picture of a fresh install, the pairs of
// sides that are never both off, what "치수선 그리기 " enables, Enter and OK refusing a
// malformed string, the label index kept through OK, the spacing edits' filter, the set-up
// dialog's style look-up, the layer dialog's colours and layers, and cancels that write nothing.
#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "dimensions/centre_line_dialogs.h"
#include "dimensions/tests/dimension_fixture.h"
#include "host/ui/script_directives.h"
#include "host/ui/terminal_presenter.h"
#include "runtime/color_tools.h"
#include "runtime/system_colors.h"
#include "runtime/text_style_helpers.h"
#include "testing/dialog_words.h"

namespace dimtest {
namespace {

using qv::dim::CCenterLineDlg;
using qv::dim::CCenterLineLayerDlg;

class CentreLineDialogs : public DimensionTest {
 protected:
  // Queues the directive lines, then shows the dialog; its end code.
  int show(host::ui::Dialog& dialog, const std::vector<std::string>& lines) {
    std::string error;
    for (const std::string& line : lines)
      EXPECT_TRUE(host::ui::applyDirective(host.presenter(), line, error)) << error;
    return dialog.doModal();
  }
  bool logged(const std::string& text) {
    const auto& log = host.presenter().log();
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
};

TEST_F(CentreLineDialogs, AFreshInstallShowsTheDefaultTotalsAndTheOfficeType) {
  CCenterLineDlg dialog;
  EXPECT_EQ(show(dialog, {"#dialog 153", "#wait 1089 11400", "#wait 1092 11400", "#wait 1090 10900",
                          "#wait 1091 10900", "#click 1075", "#click 2"}),
            host::ui::IDCANCEL);
  // The click turned it to housing; the picture and its tip follow.
  EXPECT_EQ(dialog.values.Type, 0);
  EXPECT_EQ(dialog.toolTip(1075), "주택형");
  EXPECT_TRUE(qvtest::wordlessControls(dialog).empty())
      << testing::PrintToString(qvtest::wordlessControls(dialog));
  EXPECT_EQ(settingsFile(), "");
}

TEST_F(CentreLineDialogs, TheTwoSidesOfAPairAreNeverBothOff) {
  struct Case {
    int first, second;
  } cases[] = {{1081, 1084}, {1084, 1081}, {1082, 1083}, {1083, 1082}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    CCenterLineDlg dialog;
    show(dialog, {"#dialog 153", "#click " + std::to_string(c.first),
                  "#click " + std::to_string(c.second), "#click 2"});
    EXPECT_FALSE(dialog.isChecked(c.second));
    EXPECT_TRUE(dialog.isChecked(c.first));  // turned on again
  }
}

TEST_F(CentreLineDialogs, DimensionsOffDisableTheBubblesButNotTheSpacings) {
  CCenterLineDlg dialog;
  show(dialog, {"#dialog 153", "#click 1083", "#click 1080", "#click 2"});
  for (int id : {1097, 1098, 1099, 1100, 1101, 1102, 1103, 1141, 1093, 1094, 1095, 1096, 1126, 1127,
                 1129, 1131})
    EXPECT_FALSE(dialog.control(id)->enabled()) << id;
  for (int id : {1085, 1086, 1088, 1081, 1082, 1083, 1084, 1089, 1090, 1091, 1092})
    EXPECT_TRUE(dialog.control(id)->enabled()) << id;
  EXPECT_FALSE(dialog.control(1087)->enabled());  // the right side is off
  // A bubble check off disables only its own sequence and angle.
  CCenterLineDlg again;
  show(again, {"#dialog 153", "#click 1097", "#click 2"});
  EXPECT_FALSE(again.control(1101)->enabled());
  EXPECT_FALSE(again.control(1093)->enabled());
  EXPECT_TRUE(again.control(1141)->enabled());
}

TEST_F(CentreLineDialogs, EnterRecomputesTheTotalsAndRefusesAMalformedString) {
  CCenterLineDlg dialog;
  EXPECT_EQ(show(dialog, {"#dialog 153", "#set 1086 1000,2000", "#focus 1093", "#key Enter",
                          "#wait 1090 3000", "#set 1085 500**2", "#focus 1085", "#key Enter",
                          "#msgbox ok 입력값이 잘못되었습니다.", "#wait 1089 -1", "#close cancel"}),
            host::ui::IDCANCEL);
  EXPECT_TRUE(logged("[수식오류]"));
  EXPECT_EQ(dialog.focusId(), host::ui::IDCANCEL);  // pressed as a person presses it
  EXPECT_EQ(settingsFile(), "");
}

// After the error box the malformed string is selected whole, so that what the drafter types
// next replaces it; the dialog then takes the mended string.
TEST_F(CentreLineDialogs, EnterSelectsTheMalformedStringSoThatTypingReplacesIt) {
  run("#dialog 153\n#set 1086 1000,2000\n#set 1085 500**2\n#focus 1093\n#key Enter\n"
      "#msgbox ok 입력값이 잘못되었습니다.\n#key 1\n#key 2\n#key 0\n#key 0\n#key Tab\n"
      "#wait 1089 1200 1\n#click 1\nQvDrawCenterLine\n#break\n");
  EXPECT_FALSE(host.presenter().failed()) << host.presenter().errors().front();
  const std::vector<std::string> keys = section("DRSDLG");
  EXPECT_NE(std::find(keys.begin(), keys.end(), "TOPSTR=1200"), keys.end());
}

TEST_F(CentreLineDialogs, OkWithAMalformedStringWritesNothingAndKeepsTheDialogOpen) {
  run("#dialog 153\n#set 1088 500*0\n#click 1\n#msgbox ok 입력값이 잘못되었습니다.\n#wait 1092 -1\n"
      "#set 1088 3000\n#click 1\nQvDrawCenterLine\n#break\n");
  // Refused once, then written with the mended string; a string of a side that is off is
  // kept as typed.
  EXPECT_EQ(section("DRSDLG").size(), 23u);
  EXPECT_NE(std::find(section("DRSDLG").begin(), section("DRSDLG").end(), "BTMSTR=3000"),
            section("DRSDLG").end());
  writeSettings("");
  CCenterLineDlg dialog;
  EXPECT_EQ(show(dialog, {"#dialog 153", "#set 1087 1**2", "#click 1083", "#click 1"}),
            host::ui::IDOK);
  EXPECT_EQ(dialog.values.Str[qv::dim::kRight], "1**2");
}

TEST_F(CentreLineDialogs, OkWritesEveryKeyInOrder) {
  run("#dialog 153\n#set 1093 12.5\n#click 1\nQvDrawCenterLine\n#break\n");
  const std::vector<std::string> expected = {
      "TYPE=1",
      "TOPSTR=1300*2,700,1700,2400,4000",
      "BTMSTR=1300*2,3600,2300,2000,900",
      "LTSTR=1500,300,2000,1000,1500,2700,1200,700",
      "RTSTR=1500,3300,2050,350,3000,700",
      "TOPINDEX=0",
      "BTMINDEX=2",
      "LTINDEX=4",
      "RTINDEX=6",
      "TOPANG=12.500000",
      "BTMANG=0.000000",
      "LTANG=0.000000",
      "RTANG=0.000000",
      "DIMDRAWCHK=1",
      "TOPCHK=1",
      "BTMCHK=1",
      "LTCHK=1",
      "RTCHK=1",
      "TOPSYMCHK=1",
      "BTMSYMCHK=1",
      "LTSYMCHK=1",
      "RTSYMCHK=1",
      "ARROWTYPE=1",
  };
  EXPECT_EQ(section("DRSDLG"), expected);
}

TEST_F(CentreLineDialogs, AnIndexWithoutAnItemIsWrittenBackUnlessOneIsChosen) {
  writeSettings("[DRSDLG]\nTOPINDEX=-1\nLTINDEX=9\n");
  run("#dialog 153\n#wait 1101 \"\"\n#wait 1102 \"\"\n#select 1102 7\n#click 1\n"
      "QvDrawCenterLine\n#break\n");
  const std::vector<std::string> keys = section("DRSDLG");
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 2),
            (std::vector<std::string>{"TOPINDEX=-1", "LTINDEX=7"}));
}

TEST_F(CentreLineDialogs, SpacingEditsSwallowWhatAStringCannotHold) {
  CCenterLineDlg dialog;
  show(dialog, {"#dialog 153", "#set 1088 12a*-3", "#focus 1085", "#key Backspace", "#key x",
                "#key 7", "#key *", "#click 2"});
  EXPECT_EQ(dialog.itemText(1088), "12*3");
  EXPECT_EQ(dialog.itemText(1085), "1300*2,700,1700,2400,4007*");
}

// A "." set or typed stays in the string, where it separates numbers as a comma does: the
// totals shown read "1500*2.5" as 1500, 1500 and 5, and "12.5" as 12 and 5.
TEST_F(CentreLineDialogs, APointStaysInASpacingStringAndSeparatesItsNumbers) {
  CCenterLineDlg dialog;
  show(dialog, {"#dialog 153", "#set 1088 1500*2.5", "#set 1085 ", "#focus 1085", "#key 1",
                "#key 2", "#key .", "#key 5", "#focus 1093", "#key Enter", "#wait 1092 3005",
                "#wait 1089 17", "#click 2"});
  EXPECT_EQ(dialog.itemText(1088), "1500*2.5");
  EXPECT_EQ(dialog.itemText(1085), "12.5");
}

TEST_F(CentreLineDialogs, TheSetupDialogFindsTheStoredStyleAndNamesAMissingOne) {
  ASSERT_EQ(CreateTextStyle("HGTXT", "txt", ""), host::ErrorStatus::eOk);
  writeSettings("[DRS SETUP DLG]\nSYMTXTSTYLE=hgtxt\n");
  run("#dialog 153\n#click 1041\n#dialog 170\n#wait 1106 HGTXT\n#click 2\n#click 2\n"
      "QvDrawCenterLine\n");
  writeSettings("");
  run("#dialog 153\n#click 1041\n#dialog 170\n#wait 1106 HGTXT\n#set 1107 12\n#click 1\n#click 2\n"
      "QvDrawCenterLine\n");
  EXPECT_FALSE(logged("글자 유형"));
  EXPECT_EQ(section("DRS SETUP DLG"),
            (std::vector<std::string>{
                "SYMDIA=12.000000", "SYMLEN=3.000000", "SYMTXTHEIGHT=3.000000", "SYMTXTSTYLE=HGTXT",
                "CENEXT=20.000000", "ASSIST=20.000000", "GAB=8.000000", "COMMACHK=1"}));
  writeSettings("[DRS SETUP DLG]\nSYMTXTSTYLE=GOTHIC\n");
  // The box comes while the dialog opens, before its own steps.
  run("#dialog 153\n#click 1041\n#msgbox ok 글자 유형(GOTHIC)이 없습니다.\n#dialog 170\n"
      "#wait 1106 HGTXT\n#click 1\n#click 2\nQvDrawCenterLine\n");
  EXPECT_EQ(section("DRS SETUP DLG"),
            (std::vector<std::string>{"SYMTXTSTYLE=HGTXT", "SYMDIA=10.000000", "SYMLEN=3.000000",
                                      "SYMTXTHEIGHT=3.000000", "CENEXT=20.000000",
                                      "ASSIST=20.000000", "GAB=8.000000", "COMMACHK=1"}));
}

TEST_F(CentreLineDialogs, AnotherLayerResetsItsColourAndDefpointsIsNotOffered) {
  makeLayer("DEFPOINTS", 7);
  makeLayer("GRID", 5);
  makeLayer("LEADER", 3);
  makeLayer("DIM", 1);
  writeSettings("[DRS LAYER DLG]\nCENCOLOR=3\n");
  CCenterLineLayerDlg dialog;
  EXPECT_EQ(
      show(dialog, {"#dialog 171", "#wait 1118 초록색", "#set 1110 GRID", "#wait 1118 BYLAYER",
                    "#click 1117", "#color byblock", "#wait 1121 BYBLOCK", "#click 1"}),
      host::ui::IDOK);
  EXPECT_EQ(dialog.Button(0).GetColor(), AciToColorref(5));
  EXPECT_EQ(dialog.Button(2).GetColor(), AciToColorref(1));  // BYBLOCK shows DIM's colour
  for (int id : CCenterLineLayerDlg::kComboIds) {
    auto* combo = dialog.get<host::ui::ComboBox>(id);
    EXPECT_LT(combo->findStringExact(-1, "DEFPOINTS"), 0) << id;
  }
  EXPECT_EQ(section("DRS LAYER DLG"),
            (std::vector<std::string>{"CENCOLOR=256", "CENLAYER=GRID", "TXTLAYER=LEADER",
                                      "SYMLAYER=DIM", "TXTCOLOR=256", "SYMCOLOR=0"}));
}

TEST_F(CentreLineDialogs, CancelInAnyOfTheThreeWritesNothing) {
  writeSettings("[DRSDLG]\nTYPE=0\n");
  const std::string before = settingsFile();
  run("#dialog 153\n#click 1041\n#msgbox ok 글자 유형(HGTXT)이 없습니다.\n#dialog 170\n"
      "#set 1107 50\n#click 2\n#click 1077\n"
      "#dialog 171\n#click 1114\n#color 4\n#click 2\n#set 1085 100\n#click 2\n"
      "QvDrawCenterLine\n");
  EXPECT_EQ(settingsFile(), before);
  EXPECT_EQ(count("LINE"), 0);
}

// The set-up dialog listed its text style box before the caption "글자(C) " that names it, so
// the caption read as naming the text size after it; the bubble dialog lists them in order.
TEST_F(CentreLineDialogs, TheStyleCaptionStandsBeforeItsBoxAtTheTerminal) {
  qv::dim::CCenterLineSetupDlg setup;
  qv::dim::CBubbleSetupDlg bubble;
  for (host::ui::Dialog* dialog : std::initializer_list<host::ui::Dialog*>{&setup, &bubble}) {
    SCOPED_TRACE(dialog->resourceId());
    std::istringstream typed("cancel\n");
    std::ostringstream said;
    host::ui::TerminalPresenter person(typed, said);
    host::ui::setPresenter(&person);
    dialog->doModal();
    host::ui::setPresenter(&host.presenter());
    EXPECT_NE(said.str().find("  [-1] static \"글자(C) \"\n  [1106] combo"), std::string::npos)
        << said.str();
  }
}

}  // namespace
}  // namespace dimtest
