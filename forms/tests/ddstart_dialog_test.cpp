// The drawing start library as its caller sees it: defaults of a first run, the caller's scale
// and folder, what each way out writes back and stores, the work folder made, the form picker
// reached (or reported missing), and DDSTART setting up a drawing with the real library.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "forms/ddstart_dialog.h"
#include "forms/tests/forms_fixture.h"
#include "host/editor/session.h"
#include "host/os/atomic_file.h"
#include "host/os/module_library.h"
#include "host/ui/terminal_presenter.h"
#include "main/Qv90Main/ddstart_dialog_call.h"
#include "runtime/quarvent_location.h"
#include "testing/temp_install.h"

namespace formstest {

using qv::forms::CDDStartDlg;

namespace {

namespace fs = std::filesystem;

void answerFolder(int role, char* folder) {
  std::snprintf(folder, kDDStartLocationSize, "%s", qv::GetQuarventLocation(role).c_str());
}

// The caller's buffers and what the call gave back.
struct Call {
  char name[kDDStartNameSize] = "plan";
  int overwrite = -1;
  char workFolder[kDDStartFolderSize] = "";
  char scale[kDDStartScaleSize] = "";
  int makeForm = -1;
  char formPath[kDDStartFormSize] = "untouched";
  int workFolderFlag = -1;
  int menuCheck = -1;
  int paper = -1;
  char menuFile[kDDStartMenuSize] = "untouched";
  int result = -1;
};

class DDStartTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    previous_ = fs::current_path();
    installModule(install.root(), "QvDDStart");
    ASSERT_EQ(library_.load(install.root(), "QvDDStart"), host::ErrorStatus::eOk);
    call_ = library_.findFunction<CallDDStartDlgFunction>("CallDDStartDlg");
    ASSERT_NE(call_, nullptr);
    host.session().commands().addCommand("QV_TEST", "CALLDDSTART", "CALLDDSTART", 0, [this] {
      Call& c = *calling_;
      c.result = call_(c.name, &c.overwrite, c.workFolder, c.scale, &c.makeForm, c.formPath,
                       &c.workFolderFlag, &c.menuCheck, &c.paper, c.menuFile, &answerFolder);
    });
  }
  void TearDown() override {
    fs::current_path(previous_);
    FormsTest::TearDown();
  }

  // Runs the dialog from a command, answered by these directives (the dialog expected first).
  void show(Call& c, const std::string& directives, const std::string& atInit = "") {
    calling_ = &c;
    std::string error;
    EXPECT_TRUE(host.runScript(atInit + "#dialog 719\n" + directives + "CALLDDSTART\n", &error))
        << error;
    EXPECT_FALSE(host.presenter().failed())
        << (host.presenter().errors().empty() ? "" : host.presenter().errors().front());
    EXPECT_EQ(host.presenter().pending(), 0u);
  }
  std::string ini() { return install.readFile("Info/DDStart.ini"); }

  host::os::ModuleLibrary library_;
  CallDDStartDlgFunction* call_ = nullptr;
  Call* calling_ = nullptr;
  fs::path previous_;
};

TEST_F(DDStartTest, AFirstRunOffersTheDefaultsAndTheCallersScale) {
  Call c;
  std::snprintf(c.scale, sizeof c.scale, "75");
  show(c, "#close ok\n");
  EXPECT_EQ(c.result, kDDStartNewDrawing);
  EXPECT_EQ(c.makeForm, 0);
  EXPECT_EQ(c.overwrite, 1);
  EXPECT_EQ(c.menuCheck, 1);
  EXPECT_EQ(c.paper, 0);
  EXPECT_STREQ(c.workFolder, "");
  EXPECT_STREQ(c.scale, "75");
  EXPECT_STREQ(c.name, "plan");
  EXPECT_STREQ(c.formPath, "");
  EXPECT_STREQ(c.menuFile, "");
  // The caller's scale is not stored; the rest is.
  EXPECT_EQ(ini().find("SCALE"), std::string::npos) << ini();
  EXPECT_NE(ini().find("AUTOSAVE=1"), std::string::npos) << ini();
  EXPECT_NE(ini().find("WORK PATH="), std::string::npos) << ini();
}

TEST_F(DDStartTest, TheDialogIsFoundByItsCaption) {
  Call c;
  calling_ = &c;
  std::string error;
  EXPECT_TRUE(host.runScript("#dialog 도면 시작\n#close cancel\nCALLDDSTART\n", &error)) << error;
  EXPECT_FALSE(host.presenter().failed())
      << (host.presenter().errors().empty() ? "" : host.presenter().errors().front());
  EXPECT_EQ(c.result, kDDStartCancelled);
}

// The scale box given the focus selects its scale, so that the digits typed replace it.
TEST_F(DDStartTest, TypingIntoTheFocusedScaleBoxReplacesTheScaleShown) {
  const struct {
    const char* given;
    const char* keys;
    const char* scale;
  } cases[] = {{"50", "#key 5\n#key 0\n", "50"},
               {"50", "#key 1\n#key 5\n#key 0\n", "150"},
               {"100", "#key 7\n", "7"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.given) + " " + k.keys);
    Call c;
    std::snprintf(c.scale, sizeof c.scale, "%s", k.given);
    show(c, std::string("#focus 494\n") + k.keys + "#close ok\n");
    EXPECT_STREQ(c.scale, k.scale);
  }
}

TEST_F(DDStartTest, TheScaleBoxGetsTheCallersScaleOrAnEmptyItemSelected) {
  for (const char* given : {"75", ""}) {
    Call c;
    std::snprintf(c.scale, sizeof c.scale, "%s", given);
    show(c, "#close cancel\n");
    EXPECT_EQ(c.result, kDDStartCancelled);
    EXPECT_STREQ(c.formPath, "untouched") << "nothing written on cancel";
    // The box as the dialog showed it, read back through a second run in C++.
    CDDStartDlg dialog(&answerFolder);
    dialog.givenScale = given;
    ASSERT_TRUE(dialog.create());
    host::ui::ComboBox* box = dialog.scaleBox().Window();
    EXPECT_EQ(box->count(), 7) << given;
    EXPECT_EQ(box->curSel(), 6) << given;
    EXPECT_EQ(box->itemText(6), given);
    dialog.destroy();
  }
}

// A person at the terminal sees the paper and scale boxes by their labels, names the scale box
// by its label, and the picture names the dialog's own pictures instead of their numbers.
TEST_F(DDStartTest, AtTheTerminalThePaperAndScaleBoxesHaveTheirLabels) {
  // The library's pictures beside it, as the install lays them out.
  fs::copy(fs::path(QV_MODULE_BUILD_DIR) / "QvDDStart", install.root() / "QvDDStart",
           fs::copy_options::overwrite_existing | fs::copy_options::recursive);
  const fs::path picture = install.root() / "ddstart.svg";
  std::istringstream in("축척 1 / = 100\nlist\npicture " + picture.string() + "\nok\n");
  std::ostringstream out;
  host::ui::TerminalPresenter person(in, out);
  host::ui::setPresenter(&person);
  Call c;
  c.result = call_(c.name, &c.overwrite, c.workFolder, c.scale, &c.makeForm, c.formPath,
                   &c.workFolderFlag, &c.menuCheck, &c.paper, c.menuFile, &answerFolder);
  host::ui::setPresenter(&host.presenter());
  EXPECT_EQ(c.result, kDDStartNewDrawing);
  EXPECT_STREQ(c.scale, "100");
  const std::string shown = out.str();
  EXPECT_NE(shown.find("static \"작업 용지\"\n  [11007] combo"), std::string::npos) << shown;
  EXPECT_NE(shown.find("static \"축척 1 /\"\n  [494] combo"), std::string::npos) << shown;
  std::string svg;
  ASSERT_EQ(host::os::readWholeFile(picture, svg), host::ErrorStatus::eOk) << shown;
  for (const char* words : {"작업 용지", "축척 1 /", "시작 머리 그림", "아래 파란 띠"})
    EXPECT_NE(svg.find(words), std::string::npos) << words;
  EXPECT_EQ(svg.find("bitmap 1100"), std::string::npos);
}

TEST_F(DDStartTest, TheStoredChoicesComeBackAndAStoredFolderThatIsGoneIsEmptied) {
  install.writeFile("Info/DDStart.ini",
                    "[DDSTART]\r\nMAKE FORM=1\r\nFORM NAME=/forms/a1.dwg\r\nAUTOSAVE=0\r\n"
                    "MenuCheck=0\r\nMenuFile=qv.mnu\r\nWORK PATH=" +
                        (install.root() / "gone").string() + "\r\nSCALE=100\r\nPAPER KINDS=2\r\n");
  Call c;
  show(c, "#close ok\n", "#msgbox ok 작업 경로 위치가 존재하지 않습니다.\n");
  EXPECT_EQ(c.makeForm, 1);
  EXPECT_STREQ(c.formPath, "/forms/a1.dwg");
  EXPECT_EQ(c.overwrite, 0);
  EXPECT_EQ(c.menuCheck, 0);
  EXPECT_STREQ(c.menuFile, "qv.mnu");
  EXPECT_STREQ(c.workFolder, "");
  EXPECT_STREQ(c.scale, "100");
  EXPECT_EQ(c.paper, 2);
}

// The file written for set choices, byte for byte; read back and confirmed, it is written the same.
TEST_F(DDStartTest, TheStoredChoicesRoundTripByteForByte) {
  fs::create_directories(work());
  const std::string expected =
      "[DDSTART]\r\nMAKE FORM=1\r\nFORM NAME=/forms/a1.dwg\r\n"
      "AUTOSAVE=0\r\nMenuCheck=0\r\nPAPER KINDS=2\r\nWORK PATH=" +
      work().string() + "\r\nSCALE=150\r\n";
  Call c;
  show(c,
       "#set 11000 1\n#set 11001 /forms/a1.dwg\n#set 11003 0\n#set 11004 0\n"
       "#select 11007 2\n#set 11005 " +
           work().string() + "\n#set 494 150\n#close ok\n");
  EXPECT_EQ(ini(), expected);

  Call d;
  show(d, "#close ok\n");
  EXPECT_EQ(d.makeForm, 1);
  EXPECT_STREQ(d.scale, "150");
  EXPECT_EQ(d.paper, 2);
  EXPECT_EQ(ini(), expected);
}

TEST_F(DDStartTest, TheProjectManagerButtonStoresNothingTheFormManagerButtonStores) {
  Call c;
  show(c, "#select 11007 3\n#click 487\n");
  EXPECT_EQ(c.result, kDDStartProjectManager);
  EXPECT_EQ(c.paper, 3);
  EXPECT_STREQ(c.formPath, "");
  EXPECT_FALSE(fs::exists(install.info() / "DDStart.ini"));

  Call d;
  show(d, "#select 11007 4\n#click 405\n");
  EXPECT_EQ(d.result, kDDStartDrawingForms);
  EXPECT_NE(ini().find("PAPER KINDS=4"), std::string::npos) << ini();
}

TEST_F(DDStartTest, AWorkFolderTwoLevelsDownIsMadeAfterConfirming) {
  const fs::path folder = work() / "new" / "deeper";
  Call c;
  show(c, "#set 11005 " + folder.string() + "/\n#close ok\n");
  EXPECT_EQ(c.result, kDDStartNewDrawing);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_STREQ(c.workFolder, (folder.string() + "/").c_str());
}

TEST_F(DDStartTest, PickingTheSameFolderAgainStoresTheCallersFolder) {
  const fs::path given = work();
  Call c;
  std::snprintf(c.workFolder, sizeof c.workFolder, "%s", given.string().c_str());
  show(c, "#click 11006\n#file " + given.string() + "\n#close ok\n");
  EXPECT_EQ(c.workFolderFlag, 1);
  EXPECT_NE(ini().find("WORK PATH=" + given.string()), std::string::npos) << ini();
  const std::vector<std::string>& log = host.presenter().log();
  bool asked = false;
  for (const std::string& line : log)
    asked = asked || line.find("folder dialog \"쿼벤트 7ks 작업 경로\"") != std::string::npos;
  EXPECT_TRUE(asked);
}

TEST_F(DDStartTest, TheFormButtonReportsAMissingOrDamagedPickerAndStays) {
  Call c;
  show(c, "#click 11002\n#msgbox ok QvPlanvel.Dll 파일을 열지 못했습니다\n#close cancel\n");
  // A library without the export.
  const fs::path dd = host::os::findModuleFile(install.root(), "QvDDStart");
  fs::copy_file(dd, install.root() / ("QvPlanvel" + dd.extension().string()));
  Call d;
  show(d, "#click 11002\n#msgbox ok QvPlanvel.Dll 파일이 손상 되었습니다\n#close cancel\n");
  EXPECT_EQ(d.result, kDDStartCancelled);
}

TEST_F(DDStartTest, TheFormButtonTakesTheDrawingThePickerGives) {
  installModule(install.root(), "QvPlanvel");
  fs::create_directories(work() / "forms");
  std::ofstream(work() / "forms" / "A1-FORM.DWG") << "";
  install.writeFile("Info/DDStart.ini",
                    "[DDSTART]\r\nFORM NAME=" + (work() / "forms" / "old.dwg").string() + "\r\n");
  Call c;
  show(c, "#click 11002\n#dialog 102\n#close ok\n#close ok\n");
  EXPECT_STREQ(c.formPath, (work() / "forms" / "A1-form.dwg").c_str());
}

TEST_F(DDStartTest, WithNoFormNamedThePickerOpensAtTheInstallsFormLibrary) {
  installModule(install.root(), "QvPlanvel");
  Call c;
  // The picker selects the first drawing it lists.
  show(c, "#click 11002\n#dialog 102\n#close ok\n#close ok\n");
  EXPECT_STREQ(c.formPath, (install.root() / "Libr" / "FORM" / "A1form.dxf").c_str());
}

// DDSTART of the main module with this library in the install folder.
class DDStartCommandTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    previous_ = fs::current_path();
    ASSERT_EQ(host.load("Qv90Main"), "");
    installModule(install.root(), "QvDDStart");
  }
  void TearDown() override {
    fs::current_path(previous_);
    FormsTest::TearDown();
  }
  fs::path previous_;
};

TEST_F(DDStartCommandTest, ANewDrawingGetsItsScaleLimitsAndFile) {
  const fs::path folder = work() / "A";
  fs::create_directories(folder);
  run("#dialog 719\n#select 11007 3\n#set 494 50\n#set 11005 " + folder.string() +
      "\n#set 429 A101\n#click 11004\n#close ok\nDDSTART\n");
  EXPECT_FALSE(host.presenter().failed())
      << (host.presenter().errors().empty() ? "" : host.presenter().errors().front());
  EXPECT_DOUBLE_EQ(sysReal("LTSCALE"), 50);
  EXPECT_DOUBLE_EQ(sysReal("DIMSCALE"), 50);
  host::geom::Point3d limmin =
      host.session().sysvars().getPoint(host.session().currentDocument(), "LIMMIN");
  host::geom::Point3d limmax =
      host.session().sysvars().getPoint(host.session().currentDocument(), "LIMMAX");
  EXPECT_DOUBLE_EQ(limmin.x, 0);
  EXPECT_DOUBLE_EQ(limmin.y, 0);
  EXPECT_DOUBLE_EQ(limmax.x, 21000);
  EXPECT_DOUBLE_EQ(limmax.y, 14850);
  EXPECT_TRUE(fs::exists(folder / "A101.dxf"));
}

TEST_F(DDStartCommandTest, TheFormManagerButtonOpensTheFormWindow) {
  ASSERT_EQ(host.load("QvBorderix"), "");
  // The new drawing is saved first, in the work folder.
  // The menu check is off: its question, with no answer here, would stop the script.
  run("#dialog 719\n#set 11005 " + work().string() +
      "\n#set 429 F101\n#set 11004 0\n#click 405\nDDSTART\n\n");
  EXPECT_TRUE(fs::exists(work() / "F101.dxf"));
  ASSERT_EQ(host.presenter().windows().size(), 1u);
  EXPECT_EQ(host.presenter().windows()[0]->name(), "101");
}

// The form drawing is inserted after the confirm button alone: the form manager button leaves
// the new drawing without it, for the form window to insert.
TEST_F(DDStartCommandTest, OnlyTheConfirmButtonInsertsTheFormDrawing) {
  ASSERT_EQ(host.load("QvBorderix"), "");
  const std::string form = (install.root() / "Libr" / "FORM" / "A1form.dxf").string();
  struct Case {
    const char *name, *way;
    int forms;
  } cases[] = {{"K101", "#close ok\n", 1}, {"K102", "#click 405\n", 0}};
  for (const Case& c : cases) {
    freshDrawing();
    run("#dialog 719\n#set 11005 " + work().string() + "\n#set 429 " + c.name +
        "\n#set 11000 1\n#set 11001 " + form + "\n#set 11004 0\n" + c.way + "DDSTART\n\n");
    EXPECT_FALSE(host.presenter().failed())
        << (host.presenter().errors().empty() ? "" : host.presenter().errors().front());
    EXPECT_TRUE(fs::exists(work() / (std::string(c.name) + ".dxf"))) << c.name;
    EXPECT_EQ(count("INSERT"), c.forms) << c.name;
  }
  // The form manager's way ends in the form window.
  ASSERT_EQ(host.presenter().windows().size(), 1u);
  EXPECT_EQ(host.presenter().windows()[0]->name(), "101");
}

}  // namespace
}  // namespace formstest
