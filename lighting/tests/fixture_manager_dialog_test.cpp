// The symbol manager dialog and the library's exports as their caller sees them: first use,
// the layer and colour, adding (new, replaced, declined, into a missing folder, a copy that
// fails), deleting and editing symbols, and what the exports hand back or refuse.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include "host/os/module_library.h"
#include "host/ui/dialog.h"
#include "host/ui/presenter.h"
#include "lighting/fixture_manager_dialog.h"
#include "lighting/qlm_interface.h"
#include "lighting/qlm_settings.h"
#include "lighting/symbol_info_file.h"
#include "lighting/symbol_preview_list.h"
#include "lighting/tests/dialog_hands.h"
#include "runtime/acad_color_button.h"
#include "runtime/color_tools.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace {

using host::ui::Dialog;

// Drives the symbol manager dialog and the exports of the Qlm library against a temporary install,
// without a screen. Handlers in hands.on, keyed by dialog id, act while DoModal() runs: 102 is the
// manager itself, 130 its add dialog, 131 the one that edits texts and 129 the colour dialog. They
// copy control values into locals, which the tests check after DoModal() returns, together with
// the files and the message boxes. QlmExports builds on the same fixture and calls the manager
// through the loaded library.
class ManagerDialog : public ::testing::Test {
 protected:
  void SetUp() override { host::ui::setPresenter(&hands); }
  // hands is destroyed before host, so the presenter has to be the host's again by then. The layer
  // list outlives a test and is emptied so that the next one starts without layers.
  void TearDown() override {
    host::ui::setPresenter(&host.presenter());
    qv::lumark::layerList().clear();
  }
  std::string light(const std::string& file) const {
    return (install.root() / "Libr" / "Light" / file).string();
  }
  static qv::lumark::CSymbolPreviewList& grid(Dialog& d) {
    return *d.get<qv::lumark::CSymbolPreviewList>(
        qv::lumark::CLightFixtureManagerDlg::kPlaceholder);
  }
  // A drawing to add, outside the work folder, with the add-symbol dialog's answers.
  void addFrom(const std::string& source, const std::string& korean) {
    // Captures by value, because the handler runs during DoModal(), when the temporary strings
    // passed in are gone.
    hands.on[130] = [=](Dialog& d) {
      d.setItemText(1152, source);
      d.setItemText(1004, korean);
      d.setItemText(1005, "English");
      d.setItemText(1006, "line 1\r\nline 2");
      d.pressOK();
    };
  }

  qvtest::TempInstall install;
  qvtest::HeadlessHost host;
  lumarktest::DialogHands hands;
};

TEST_F(ManagerDialog, FirstRunDefaultsAndInsertRefusedUntilASymbolIsClicked) {
  // "0" stands second here, yet the dialog is expected to start on it and not on the first layer.
  qv::lumark::layerList() = {{"WALL", 3, 0}, {"0", 7, 0}};
  qv::lumark::CLightFixtureManagerDlg dialog;
  std::string layer, colorText, xs, angle, name;
  std::size_t items = 0;
  bool stayed = false;
  hands.on[102] = [&](Dialog& d) {
    layer = d.itemText(1011);
    colorText = d.itemText(1016);
    xs = d.itemText(1012);
    angle = d.itemText(1014);
    name = d.itemText(1003);
    items = grid(d).items().size();
    // Nothing is selected yet, so OK has to show a box and keep the dialog open. The second OK,
    // with index 2 (DL) picked, ends it without another box.
    d.pressOK();
    stayed = !d.isEnded();
    grid(d).userSelect(2);
    d.pressOK();
  };
  EXPECT_EQ(dialog.DoModal(), host::ui::IDOK);
  // light("") ends in a separator, which workFolder does not have.
  EXPECT_EQ(dialog.workFolder, light("").substr(0, light("").size() - 1));
  EXPECT_EQ(layer, "0");
  EXPECT_EQ(colorText, "ByLayer");
  EXPECT_EQ(xs, "1");
  EXPECT_EQ(angle, "0");
  EXPECT_EQ(name, "");
  EXPECT_EQ(items, 9u);
  EXPECT_TRUE(stayed);
  ASSERT_EQ(hands.boxes.size(), 1u);
  EXPECT_EQ(hands.boxes[0], "심볼을 선택하시기 바랍니다.");
  EXPECT_EQ(dialog.symbolName, "DL");
  EXPECT_EQ(dialog.korean, "매입등");
  EXPECT_EQ(dialog.selectedFile, light("DL.dxf"));
  // The dialog object emptied the layers its caller added.
}

TEST_F(ManagerDialog, ALayerChosenAfterAColourBringsByLayerBack) {
  qv::lumark::layerList() = {{"0", 7, 0}, {"LIGHT", 2, 0}};
  qv::lumark::CLightFixtureManagerDlg dialog;
  std::string afterColor, afterLayer;
  // Picks colour 5, blue, and closes the colour dialog through the button with id 1, its OK.
  hands.on[129] = [](Dialog& d) {
    d.setItemText(1003, "5");
    d.click("1");
  };
  hands.on[102] = [&](Dialog& d) {
    d.click("1016");
    afterColor = d.itemText(1016);
    // Index 1 is LIGHT. Choosing a layer has to undo the colour just picked and bring back 256,
    // the index for ByLayer.
    d.get<host::ui::ComboBox>(1011)->userSelect(1);
    afterLayer = d.itemText(1016);
  };
  dialog.DoModal();
  EXPECT_EQ(afterColor, "파란색");
  EXPECT_EQ(afterLayer, "ByLayer");
  EXPECT_EQ(dialog.color, 256);
}

TEST_F(ManagerDialog, AddingANewSymbolCopiesItsDrawingAndWritesItsTexts) {
  install.writeFile("elsewhere/NEWLAMP.dxf", qvtest::readBytes(light("DL.dxf")));
  addFrom((install.root() / "elsewhere" / "NEWLAMP.dxf").string(), "새 등");
  qv::lumark::CLightFixtureManagerDlg dialog;
  std::string shown;
  hands.on[102] = [&](Dialog& d) {
    d.click("1008");
    // Nothing is clicked in the grid after the add, so the name shown here proves that the new
    // symbol was selected by the dialog.
    shown = d.itemText(1003);
  };
  dialog.DoModal();
  EXPECT_EQ(shown, "NEWLAMP");
  EXPECT_TRUE(std::filesystem::exists(light("NEWLAMP.dxf")));
  qv::lumark::SymbolInfo info;
  ASSERT_TRUE(qv::lumark::ReadSymbolInfo(light(""), "NEWLAMP", info));
  EXPECT_EQ(info.korean, "새 등");
  EXPECT_EQ(info.remark, "line 1\r\nline 2");
  const std::string ini = install.readFile("Info/LUMARK.INI");
  // The source was given as an absolute path, but its folder is kept relative to the install root.
  EXPECT_NE(ini.find("LASTPATH=elsewhere/"), std::string::npos) << ini;
}

TEST_F(ManagerDialog, AnExistingNameIsReplacedOnYesAndKeptOnNo) {
  // FL's drawing under DL's name, so that a replaced file can be told from a kept one.
  install.writeFile("elsewhere/DL.dxf", qvtest::readBytes(light("FL.dxf")));
  const std::string before = qvtest::readBytes(light("DL.dxf"));
  // No comes first: Yes overwrites DL.dxf and its texts, after which the comparison with the
  // earlier bytes would fail.
  for (int answer : {host::ui::IDNO, host::ui::IDYES}) {
    hands.answers = {answer};
    hands.boxes.clear();
    addFrom((install.root() / "elsewhere" / "DL.dxf").string(), "바뀐 이름");
    qv::lumark::CLightFixtureManagerDlg dialog;
    std::size_t items = 0;
    hands.on[102] = [&](Dialog& d) {
      d.click("1008");
      items = grid(d).items().size();
    };
    dialog.DoModal();
    ASSERT_EQ(hands.boxes.size(), 1u);
    EXPECT_EQ(hands.boxes[0], "해당 심볼이 등록되어 있습니다.\n\n갱신하시겠습니까?");
    // Replacing must not add a second DL to the grid, so the count is 9 for both answers.
    EXPECT_EQ(items, 9u);
    qv::lumark::SymbolInfo info;
    qv::lumark::ReadSymbolInfo(light(""), "DL", info);
    if (answer == host::ui::IDNO) {
      EXPECT_EQ(qvtest::readBytes(light("DL.dxf")), before);
      EXPECT_EQ(info.korean, "매입등");
    } else {
      EXPECT_EQ(qvtest::readBytes(light("DL.dxf")), qvtest::readBytes(light("FL.dxf")));
      EXPECT_EQ(info.korean, "바뀐 이름");
    }
  }
}

TEST_F(ManagerDialog, AMissingWorkFolderIsMadeAlongItsPath) {
  // The two folders above Light are missing as well, so adding has to create the whole chain
  // before it copies.
  const std::string folder = (install.root() / "new" / "deeper" / "Light").string();
  install.writeFile("Info/LUMARK.INI", "[LIGHT SYMBOL DIALOG]\nWORKPATH=" + folder + "\n");
  addFrom(light("SL.dxf"), "스포트");
  qv::lumark::CLightFixtureManagerDlg dialog;
  hands.on[102] = [&](Dialog& d) { d.click("1008"); };
  dialog.DoModal();
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "SL.dxf"));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "SL.LSI"));
}

TEST_F(ManagerDialog, ASourceThatCannotBeCopiedChangesNothing) {
  // The drawing goes between the file dialog and the copy.
  install.writeFile("elsewhere/GONE.dxf", qvtest::readBytes(light("DL.dxf")));
  const std::filesystem::path source = install.root() / "elsewhere" / "GONE.dxf";
  hands.on[130] = [&](Dialog& d) {
    d.setItemText(1152, source.string());
    d.setItemText(1004, "없는 등");
    d.pressOK();
    // This still runs inside the add dialog, after its OK was pressed with the file present; the
    // manager goes on to copy once the handler returns.
    std::filesystem::remove(source);
  };
  qv::lumark::CLightFixtureManagerDlg dialog;
  std::size_t items = 0;
  hands.on[102] = [&](Dialog& d) {
    d.click("1008");
    items = grid(d).items().size();
  };
  dialog.DoModal();
  ASSERT_EQ(hands.boxes.size(), 1u);
  EXPECT_NE(hands.boxes[0].find("복사하지 못했습니다"), std::string::npos) << hands.boxes[0];
  EXPECT_EQ(items, 9u);
  EXPECT_FALSE(std::filesystem::exists(light("GONE.dxf")));
  // A failed copy must not leave an information file for a drawing that is not there.
  EXPECT_FALSE(std::filesystem::exists(light("GONE.LSI")));
}

TEST_F(ManagerDialog, DeletingTheOnlySymbolEmptiesGridAndTexts) {
  const std::string folder = (install.root() / "one").string();
  install.writeFile("one/DL.dxf", qvtest::readBytes(light("DL.dxf")));
  qv::lumark::WriteSymbolInfo(folder, "DL", {"매입등", "Downlight", ""});
  install.writeFile("Info/LUMARK.INI", "[LIGHT SYMBOL DIALOG]\nWORKPATH=" + folder + "\n");
  hands.answers = {host::ui::IDYES};
  qv::lumark::CLightFixtureManagerDlg dialog;
  std::string name, korean;
  // Starts at 1 so that the 0 expected below proves the handler ran.
  std::size_t items = 1;
  hands.on[102] = [&](Dialog& d) {
    grid(d).userSelect(0);
    d.click("1009");
    // The grid sends no notification when its last item goes, so empty fields here mean that the
    // dialog clears them itself.
    name = d.itemText(1003);
    korean = d.itemText(1004);
    items = grid(d).items().size();
  };
  dialog.DoModal();
  ASSERT_EQ(hands.boxes.size(), 1u);
  EXPECT_EQ(hands.boxes[0], "심볼 [DL] 삭제하시겠습니까?");
  EXPECT_EQ(items, 0u);
  EXPECT_EQ(name, "");
  EXPECT_EQ(korean, "");
  EXPECT_FALSE(std::filesystem::exists(install.root() / "one" / "DL.dxf"));
  EXPECT_FALSE(std::filesystem::exists(install.root() / "one" / "DL.LSI"));
}

TEST_F(ManagerDialog, EditingTextsRewritesTheInformationFile) {
  hands.on[131] = [](Dialog& d) {
    EXPECT_EQ(d.itemText(1003), "PD");
    d.setItemText(1004, "펜던트 등");
    d.pressOK();
  };
  qv::lumark::CLightFixtureManagerDlg dialog;
  hands.on[102] = [&](Dialog& d) {
    d.click("1010");  // nothing selected: not a symbol
    // Index 7 is PD, which the grid shows at top row 3, cell 1.
    grid(d).userSelect(7);
    d.click("1010");
  };
  dialog.DoModal();
  ASSERT_EQ(hands.boxes.size(), 1u);
  EXPECT_EQ(hands.boxes[0], "등록된 심볼이 아닙니다.");
  qv::lumark::SymbolInfo info;
  qv::lumark::ReadSymbolInfo(light(""), "PD", info);
  EXPECT_EQ(info.korean, "펜던트 등");
  // A text that was not edited has to come through the rewrite unchanged.
  EXPECT_EQ(info.english, "Pendant");
}

// The library loaded by name and called as the lighting module calls it.
class QlmExports : public ManagerDialog {
 protected:
  // The base SetUp comes first so that dialogs opened by the library reach hands. If an ASSERT
  // fails here, gtest skips the test body, so no null function pointer gets called.
  void SetUp() override {
    ManagerDialog::SetUp();
    std::string error;
    ASSERT_EQ(library.load(QV_MODULE_BUILD_DIR, "Qlm", &error), host::ErrorStatus::eOk) << error;
    addLayer = library.findFunction<qv::lumark::AddLayerCall>("CallQlmAddLayer");
    dialog = library.findFunction<qv::lumark::ManagerDialogCall>("CallQlmDialog");
    workPath = library.findFunction<qv::lumark::WorkPathCall>("CallLSWorkPath");
    property = library.findFunction<qv::lumark::PropertyCall>("CallLSProperty");
    ASSERT_TRUE(addLayer && dialog && workPath && property);
  }
  // The marker text shows whether a call wrote to the buffers. The numbers are not reset and keep
  // what the previous call left in them.
  int show() {
    std::strcpy(path, "untouched");
    std::strcpy(layer, "untouched");
    return dialog(path, layer, &color, &rotate, &xs, &ys, &angle);
  }

  host::os::ModuleLibrary library;
  qv::lumark::AddLayerCall* addLayer = nullptr;
  qv::lumark::ManagerDialogCall* dialog = nullptr;
  qv::lumark::WorkPathCall* workPath = nullptr;
  qv::lumark::PropertyCall* property = nullptr;
  char path[qv::lumark::kPathSize] = {}, layer[qv::lumark::kNameSize] = {};
  int color = -1, rotate = -1;
  double xs = -1, ys = -1, angle = -1;
};

TEST_F(QlmExports, LayersAreAddedForOneDialogOnly) {
  addLayer("LIGHT", 2, 0);
  std::vector<int> counts;
  std::vector<std::uint32_t> swatches;
  // Serves both calls below: the first dialog sees LIGHT, the second no layer, since an added
  // layer lasts for one dialog.
  hands.on[102] = [&](Dialog& d) {
    counts.push_back(d.get<host::ui::ComboBox>(1011)->count());
    swatches.push_back(d.get<CAcadColorButton>(1016)->GetColor());
    grid(d).userSelect(2);
    d.pressOK();
  };
  EXPECT_EQ(show(), 1);
  EXPECT_EQ(std::string(path), light("DL.dxf"));
  EXPECT_EQ(std::string(layer), "LIGHT");
  EXPECT_EQ(color, 256);
  EXPECT_EQ(rotate, 0);
  EXPECT_DOUBLE_EQ(xs, 1);
  EXPECT_EQ(show(), 1);
  EXPECT_EQ(std::string(layer), "");
  EXPECT_EQ(counts, (std::vector<int>{1, 0}));
  // ByLayer shows the layer's colour; with no layer known, white (7).
  EXPECT_EQ(swatches, (std::vector<std::uint32_t>{AciToColorref(2), AciToColorref(7)}));

  // An empty handler leaves the dialog open, so DialogHands cancels it: the result is 0 and the
  // path buffer keeps its marker.
  hands.on[102] = [](Dialog&) {};
  EXPECT_EQ(show(), 0);
  EXPECT_EQ(std::string(path), "untouched");
}

TEST_F(QlmExports, WorkFolderAndPropertiesOfASymbol) {
  char folder[qv::lumark::kPathSize];
  workPath(folder);
  EXPECT_EQ(std::string(folder) + "/", light(""));

  std::filesystem::remove(light("BR.LSI"));
  // The export has three results: -1 here, where the information file is gone, without a message
  // box; 0 when the dialog is cancelled; 1 when it is confirmed.
  EXPECT_EQ(property("BR"), -1);
  EXPECT_TRUE(hands.boxes.empty());

  hands.on[131] = [](Dialog& d) { d.pressCancel(); };
  EXPECT_EQ(property("SL"), 0);
  hands.on[131] = [](Dialog& d) {
    d.setItemText(1005, "Spot");
    d.pressOK();
  };
  // The name is found in lower case too, and the edited text ends up in the information of SL.
  EXPECT_EQ(property("sl"), 1);
  qv::lumark::SymbolInfo info;
  qv::lumark::ReadSymbolInfo(light(""), "SL", info);
  EXPECT_EQ(info.english, "Spot");
  EXPECT_EQ(info.korean, "스포트라이트");
}

}  // namespace
