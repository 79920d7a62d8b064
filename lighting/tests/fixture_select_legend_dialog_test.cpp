// The fixture selection dialog (its first selection in any case, a confirm that needs a
// symbol) and the legend settings dialog (first run, each row's colour following only its own
// layer, ByBlock), through the library's exports as the lighting module calls them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <sstream>

#include "host/os/module_library.h"
#include "host/ui/dialog.h"
#include "host/ui/presenter.h"
#include "host/ui/terminal_presenter.h"
#include "lighting/qlm_interface.h"
#include "lighting/symbol_preview_list.h"
#include "lighting/tests/dialog_hands.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace {

using host::ui::Dialog;

class QlmDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    host::ui::setPresenter(&hands);
    std::string error;
    ASSERT_EQ(library.load(QV_MODULE_BUILD_DIR, "Qlm", &error), host::ErrorStatus::eOk) << error;
    select = library.findFunction<qv::lumark::SelectDialogCall>("CallLSSelectDlg");
    legend = library.findFunction<qv::lumark::LegendDialogCall>("CallLSLDialog");
    addLayer = library.findFunction<qv::lumark::AddLayerCall>("CallQlmAddLayer");
    addStyle = library.findFunction<qv::lumark::AddStyleCall>("CallQlmAddStyle");
    ASSERT_TRUE(select && legend && addLayer && addStyle);
  }
  void TearDown() override { host::ui::setPresenter(&host.presenter()); }
  std::string light(const std::string& file) const {
    return (install.root() / "Libr" / "Light" / file).string();
  }
  static qv::lumark::CSymbolPreviewList& grid(Dialog& d) {
    return *d.get<qv::lumark::CSymbolPreviewList>(1001);
  }
  int runLegend() {
    return legend(&language, &remark, contentStyle, contentLayer, &contentHeight, &contentColor,
                  titleStyle, titleLayer, &titleHeight, &titleColor);
  }

  qvtest::TempInstall install;
  qvtest::HeadlessHost host;
  lumarktest::DialogHands hands;
  host::os::ModuleLibrary library;
  qv::lumark::SelectDialogCall* select = nullptr;
  qv::lumark::LegendDialogCall* legend = nullptr;
  qv::lumark::AddLayerCall* addLayer = nullptr;
  qv::lumark::AddStyleCall* addStyle = nullptr;
  int language = -1, remark = -1, contentColor = -1, titleColor = -1;
  double contentHeight = -1, titleHeight = -1;
  char contentStyle[256] = "", contentLayer[256] = "", titleStyle[256] = "", titleLayer[256] = "";
};

TEST_F(QlmDialogs, SelectionStartsWithTheGivenSymbolInAnyCase) {
  char symbol[qv::lumark::kPathSize] = "pd";
  int top = -1, cell = -1;
  std::string name, korean;
  hands.on[133] = [&](Dialog& d) {
    top = grid(d).topRow();
    cell = grid(d).selectedCell();
    name = d.itemText(1003);
    korean = d.itemText(1004);
    d.pressOK();
  };
  EXPECT_EQ(select(symbol), 1);
  EXPECT_EQ(std::string(symbol), light("PD.dxf"));
  EXPECT_EQ(top, 3);  // the eighth item: row 3, second column
  EXPECT_EQ(cell, 1);
  EXPECT_EQ(name, "PD");
  EXPECT_EQ(korean, "펜던트");
}

TEST_F(QlmDialogs, ConfirmNeedsASymbolAndAScrollCanTakeIt) {
  char symbol[qv::lumark::kPathSize] = "NOSUCH";
  std::vector<bool> ended;
  std::string before, afterScroll;
  hands.on[133] = [&](Dialog& d) {
    before = d.itemText(1003) + d.itemText(1004);
    d.pressOK();
    ended.push_back(d.isEnded());
    grid(d).userSelect(8);  // SL
    d.pressOK();
  };
  EXPECT_EQ(select(symbol), 1);
  EXPECT_EQ(before, "");
  EXPECT_EQ(ended, std::vector<bool>{false});
  ASSERT_EQ(hands.boxes.size(), 1u);
  EXPECT_EQ(hands.boxes[0], "심볼을 선택하시기 바랍니다.");
  EXPECT_EQ(std::string(symbol), light("SL.dxf"));

  // The second cell of the last row is empty: after a scroll there the texts go and confirm
  // is refused.
  hands.boxes.clear();
  hands.on[133] = [&](Dialog& d) {
    grid(d).userSelect(7);  // PD: row 3, second cell
    grid(d).OnVScroll(qv::lumark::CSymbolPreviewList::SB_LINEDOWN);
    afterScroll = d.itemText(1003);
    d.pressOK();
    ended.push_back(d.isEnded());
  };
  std::strcpy(symbol, "DL");
  EXPECT_EQ(select(symbol), 0);
  EXPECT_EQ(afterScroll, "");
  EXPECT_EQ(hands.boxes.size(), 1u);
}

TEST_F(QlmDialogs, LegendFirstRunGivesTheDefaults) {
  addLayer("0", 7, 0);
  addLayer("LIGHT", 2, 0);
  addStyle("STANDARD");
  addStyle("HANGUL");
  std::string titleButton;
  hands.on[132] = [&](Dialog& d) {
    EXPECT_TRUE(d.isChecked(1003));
    EXPECT_TRUE(d.isChecked(1009));
    EXPECT_EQ(d.itemText(1008), "4");
    EXPECT_EQ(d.itemText(1006), "3");
    EXPECT_EQ(d.itemText(1014), "STANDARD");
    EXPECT_EQ(d.itemText(1012), "0");
    titleButton = d.itemText(1017);
    d.pressOK();
  };
  EXPECT_EQ(runLegend(), 1);
  EXPECT_EQ(titleButton, "ByLayer");
  EXPECT_EQ(language, 0);
  EXPECT_EQ(remark, 1);
  EXPECT_EQ(std::string(contentStyle), "STANDARD");
  EXPECT_EQ(std::string(titleLayer), "0");
  EXPECT_DOUBLE_EQ(titleHeight, 4);
  EXPECT_DOUBLE_EQ(contentHeight, 3);
  EXPECT_EQ(contentColor, 256);
  const std::string ini = install.readFile("Info/LUMARK.INI");
  EXPECT_LT(ini.find("LANGUAGE=0"), ini.find("TITLE COLOR INDEX=256")) << ini;

  // Cancel hands nothing back.
  language = -7;
  hands.on[132] = [](Dialog&) {};
  EXPECT_EQ(runLegend(), 0);
  EXPECT_EQ(language, -7);
}

TEST_F(QlmDialogs, EachRowsColourFollowsOnlyItsOwnLayerAndByBlockGivesZero) {
  hands.on[129] = [](Dialog& d) {
    d.click("1005");  // ByBlock
    d.click("1");
  };
  addLayer("0", 7, 0);
  addLayer("LIGHT", 2, 0);
  std::string contentButton, titleButton;
  hands.on[132] = [&](Dialog& d) {
    d.click("1007");                                 // content colour: ByBlock
    d.get<host::ui::ComboBox>(1012)->userSelect(1);  // title layer LIGHT
    contentButton = d.itemText(1007);
    titleButton = d.itemText(1017);
    d.pressOK();
  };
  EXPECT_EQ(runLegend(), 1);
  EXPECT_EQ(contentButton, "ByBlock");
  EXPECT_EQ(titleButton, "ByLayer");
  EXPECT_EQ(contentColor, 0);
  EXPECT_EQ(titleColor, 256);
  EXPECT_EQ(std::string(titleLayer), "LIGHT");
  EXPECT_EQ(std::string(contentLayer), "0");
}

// At the terminal each group of the legend dialog heads its fields, each field follows its
// label and each colour button says its colour: the title and content rows read alike.
TEST_F(QlmDialogs, TheLegendReadsWholeAtTheTerminal) {
  addLayer("0", 7, 0);
  addLayer("LIGHT", 2, 0);
  addStyle("STANDARD");
  install.writeFile("Info/LUMARK.INI",
                    "[LIGHT SYMBOL LEGEND DIALOG]\nTITLE LAYER=LIGHT\nTITLE COLOR INDEX=3\n");
  std::istringstream in("cancel\n");
  std::ostringstream out;
  host::ui::TerminalPresenter person(in, out);
  host::ui::setPresenter(&person);
  EXPECT_EQ(runLegend(), 0);
  host::ui::setPresenter(&hands);
  const std::string shown = out.str();
  for (const char* said :
       {"  [-1] static \"언어\"\n  [1003] radio \"한글\" (o)\n",
        "  [-1] static \"제 목\"\n  [-1] static \"문자 유형 \"\n  [1014] combo: \"STANDARD\"",
        "  [1008] edit \"문자 높이 \": 4\n  [-1] static \"레  이  어\"\n  [1012] combo: \"LIGHT\"",
        "  [-1] static \"색       상\"\n  [1017] button \"초록색\": 3 (green)\n",
        "  [-1] static \"내 용\"\n  [-1] static \"문자 유형 \"\n  [1013] combo: \"STANDARD\"",
        "  [1006] edit \"문자 높이 \": 3\n  [-1] static \"레  이  어\"\n  [1005] combo: \"0\"",
        "  [-1] static \"색       상\"\n  [1007] button: ByLayer\n"})
    EXPECT_NE(shown.find(said), std::string::npos) << said << "\n" << shown;
}

}  // namespace
