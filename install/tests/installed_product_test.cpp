// The product as a user installs and starts it: the build is installed once with
// `cmake --install` into a folder of its own, and every case runs the installed programs from
// there, with no environment but a registry store and a Windows folder of its own: no module
// folder, support folder or source tree given. Each case would have caught a piece of the
// install that was missing or pointed back into the build.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "install/tests/installed_fixture.h"

namespace installtest {
namespace {

TEST_F(Installed, TheProgramsRunFromTheInstallFolderAlone) {
  for (const char* program : {"qvhost", "Quarvent", "QvProject", "QVPatch"}) {
    SCOPED_TRACE(program);
    const fs::path file = root() / program;
    ASSERT_TRUE(fs::exists(file));
    const std::string ldd = run("ldd " + quoted(file)).output;
    EXPECT_EQ(ldd.find("not found"), std::string::npos) << ldd;
    // Nothing the installed program needs lies in the build folder.
    EXPECT_EQ(ldd.find(QV_BUILD_DIR), std::string::npos) << ldd;
  }
  writeFile(work() / "quit.txt", "quit\n");
  const Result project = run(quoted(root() / "QvProject") + " --script quit.txt");
  EXPECT_EQ(project.status, 0) << project.output;
  EXPECT_EQ(project.output.find("error while loading"), std::string::npos) << project.output;
}

TEST_F(Installed, TheHostLoadsTheProductFromItsStartUpList) {
  const Result r = script(
      "(princ (list \"SUPPORT\" (findfile \"acad.lin\") (findfile \"plot_mng.dcl\")))\n"
      "CMDVER\n\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find((root() / "Support" / "acad.lin").string()), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find((root() / "Lisp" / "plot_mng.dcl").string()), std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("Unknown command"), std::string::npos) << r.output;
}

TEST_F(Installed, EveryCommandTheHelpListsIsThere) {
  std::istringstream lines(readFile(root() / "Help" / "commands.txt"));
  std::string asks;
  int listed = 0;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    asks += "HELP\n" + line.substr(0, tab) + "\n";
    ++listed;
  }
  ASSERT_GT(listed, 0);
  // With the single module of legacy/, which the help file names too.
  writeFile(work() / "case.scr", asks);
  const Result r = run(quoted(root() / "qvhost") + " run case.scr --load legacy/QUARVENT");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("No command"), std::string::npos) << r.output;
}

TEST_F(Installed, DDStartSetsANewDrawingUpAtItsScaleWithAForm) {
  forgetDDStartAnswers();
  const Result r =
      script("#dialog 719\n#select 11007 2\n#set 494 100\n#set 11005 " + work().string() +
             "\n#set 429 T101\n#click 11002\n#dialog 102\n#select 125 " +
             (root() / "Libr" / "FORM").string() +
             "\n#select 127 1\n#close ok\n#click 11000\n#set 11004 0\n#close ok\n"
             "DDSTART\n"
             "(princ (list \"SCALES\" (getvar \"LTSCALE\") (getvar \"DIMSCALE\")))\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("<*ERROR*>"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("(\"SCALES\" 100.0 100.0)"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::exists(work() / "T101.dxf"));
}

// The start dialog fills in the last work folder and ticks overwriting: a finished plan of the
// name given was replaced by the empty drawing and kept as ".bak", which the first QSAVE of the
// new drawing wrote over with the empty one. The plan and its information file are kept under a
// name no save reuses, and the output says so.
TEST_F(Installed, DDStartOverAFinishedPlanKeepsItAndItsInformationFileThroughTheSavesAfter) {
  forgetDDStartAnswers();
  const std::string plan =
      "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 11\n9000.0\n"
      " 21\n0.0\n  0\nENDSEC\n  0\nEOF\n";
  const std::string dwi = "[도면정보]\r\nTitle=1층 평면도\r\n";
  writeFile(work() / "1층 평면도.dxf", plan);
  writeFile(work() / "1층 평면도.dwi", dwi);
  const Result r = script("#dialog 719\n#set 11005 " + work().string() +
                          "\n#set 429 1층 평면도\n#set 11004 0\n#close ok\nDDSTART\n"
                          "line 0,0 100,0 \nQSAVE\nline 0,100 100,100 \nQSAVE\n");
  ASSERT_EQ(r.status, 0) << r.output;
  const fs::path kept = work() / "1층 평면도.replaced.dxf";
  const fs::path keptInfo = work() / "1층 평면도.replaced.dwi";
  EXPECT_EQ(readFile(kept), plan);
  EXPECT_EQ(readFile(keptInfo), dwi);
  EXPECT_FALSE(fs::exists(work() / "1층 평면도.dwi"));
  EXPECT_NE(readFile(work() / "1층 평면도.dxf"), plan);
  EXPECT_NE(r.output.find("새 도면을 " + (work() / "1층 평면도.dxf").string() +
                          "에 저장했습니다. 있던 도면은 " + kept.string() + ", 도면정보는 " +
                          keptInfo.string() + "(으)로 보관했습니다."),
            std::string::npos)
      << r.output;
}

TEST_F(Installed, DDStartsProjectManagerButtonStartsTheInstalledProjectManager) {
  forgetDDStartAnswers();
  const Result r = script("#dialog 719\n#set 11005 " + work().string() +
                          "\n#set 429 P101\n#set 11004 0\n#click 487\nDDSTART\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("Unknown command"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("<*ERROR*>"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("QvProject를 Loading중"), std::string::npos) << r.output;
}

TEST_F(Installed, ThePlotManagerAndTheMacroEditorFindTheirDialogs) {
  const Result r = script(
      "QvPlotManager\n#dialog plot_mng\n#close cancel\n"
      "QvUserMacroEdit\n#dialog ume\n#close cancel\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("Unable to initialize"), std::string::npos) << r.output;
}

// The area-in-pyeong dialog's colour button loads the colour picker from the module folder,
// which the install left out; the unit plan's first run found no unit lists to read.
TEST_F(Installed, TheColourButtonOpensThePickerAndTheUnitPlanFindsItsLists) {
  const Result hanmet = script(
      "circle\n0,0\n1000\nHanmet\n#dialog 600\n#click 601\n1000,0\n#click 612\n#color 5\n"
      "#close cancel\n");
  EXPECT_EQ(hanmet.status, 0) << hanmet.output;
  EXPECT_TRUE(fs::is_regular_file(InstalledProduct::root() / "2000" / "Huepick.so"));
  const Result unit = script("QvUnitPlanDraw\n#dialog unit\n#close cancel\n");
  EXPECT_EQ(unit.status, 0) << unit.output;
  EXPECT_EQ(unit.output.find("파일을 열 수 없습니다"), std::string::npos) << unit.output;
}

// The row of alias `key` in the product's alias file as the alias dialog lists it.
int aliasRow(const std::string& pgp, const std::string& key) {
  std::istringstream lines(pgp);
  int row = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == ';' || line.find('*') == std::string::npos) continue;
    if (line.rfind(key + ",", 0) == 0) return row;
    ++row;
  }
  return -1;
}

TEST_F(Installed, AnAliasMadeWithOneKeyWorksAfterReinit) {
  // The install's alias file is put back for the other cases.
  const fs::path pgp = root() / "R14" / "ACAD.pgp";
  const std::string shipped = readFile(pgp);
  struct Restore {
    fs::path file;
    std::string text;
    ~Restore() { writeFile(file, text); }
  } restore{pgp, shipped};
  const int row = aliasRow(shipped, "L");
  ASSERT_GE(row, 0);
  // The line alias L becomes QL; the module has the host read its aliases again.
  const Result r = script("QvOneKey\n#dialog 129\n#edit 1000 " + std::to_string(row) +
                          ",1 QL\n#click 1005\n#close 2\n"
                          "QL 0,0 100,0 \n"
                          "(princ (list \"LINES\" (sslength (ssget \"X\" '((0 . \"LINE\"))))))\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("Unknown command"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("(\"LINES\" 1)"), std::string::npos) << r.output;
}

TEST_F(Installed, SavingTheDefaultListLeavesTheDraftingTableToMakeDefault) {
  const fs::path list = root() / "Default.LAH";
  const fs::path table = root() / "Info" / "Default.lah";
  ASSERT_FALSE(fs::is_symlink(list));
  const std::string shipped = readFile(table);
  ASSERT_EQ(readFile(list), shipped);
  // The install's two files are put back for the other cases.
  struct Restore {
    fs::path file;
    std::string text;
    ~Restore() {
      std::error_code ec;
      fs::remove(file, ec);
      writeFile(file, text);
    }
  } restoreList{list, shipped}, restoreTable{table, shipped};
  // The first row's layer renamed on the editor page of the layer controller, then OK.
  const Result r = script(
      "#dialog 도면층 제어기\n#select 12320 1\n#edit 1015 0,3 SAVEDLIST\n#close 1\n"
      "QvLayerConv\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(readFile(list).find("SAVEDLIST"), std::string::npos) << r.output;
  EXPECT_EQ(readFile(table), shipped);
}

// Started with a registry store that holds no install record, the start program said only
// "쿼벤트 설치 정보가 없습니다." where qvhost names the store and the remedy: it says the same now.
TEST_F(Installed, TheStartProgramWithoutAnInstallRecordSaysWhereItLookedAndWhatToDo) {
  fs::remove_all(dir_ / "registry");
  fs::create_directories(dir_ / "registry");
  const Result r = run(quoted(root() / "Quarvent"));
  EXPECT_EQ(r.status, 1) << r.output;
  for (const std::string& said :
       {std::string("쿼벤트 설치 정보가 없습니다."),
        "레지스트리 저장소 " + (dir_ / "registry").string(), std::string("QV_REGISTRY"),
        std::string("QV_WINDOWS_DIR"), std::string("'qvhost install-record <설치 폴더>'")})
    EXPECT_NE(r.output.find(said), std::string::npos) << said << "\n" << r.output;
  EXPECT_EQ(r.output.find("시작: "), std::string::npos) << r.output;
}

TEST_F(Installed, TheStartProgramStartsAHostWithTheProduct) {
  writeFile(work() / "wall.scr", "#dialog 129\n#close 1\nwallDraw\n0,0\n5000,0\n\nsaveas\n" +
                                     (work() / "wall.dxf").string() + "\n");
  const Result r = run(quoted(root() / "Quarvent") + " /b " + quoted(work() / "wall.scr"));
  ASSERT_EQ(r.status, 0) << r.output;
  // The only host recorded is started without a choice, named in one line.
  const std::string first = r.output.substr(0, r.output.find('\n'));
  EXPECT_TRUE(first.starts_with("AutoCAD") && first.ends_with(" (qvhost) 시작: " + root().string()))
      << r.output;
  ASSERT_TRUE(fs::exists(work() / "wall.dxf")) << r.output;
  const Result info = run(quoted(root() / "qvhost") + " info wall.dxf");
  // The wall's two faces, on the wall layer the product's layer table names.
  EXPECT_NE(info.output.find("LINE"), std::string::npos) << info.output;
  EXPECT_EQ(r.output.find("Unknown command"), std::string::npos) << r.output;
}

// The shape fonts and big fonts the install ships, offered by every font combo of the product:
// the font conversion finds the product's own styles there, and a shape font picked in the
// area settings or the title text styles takes a big font.
TEST_F(Installed, TheFontCombosOfferTheInstalledShapeAndBigFonts) {
  const Result r = script(
      "TextConv\n#window 129\n#wait 1007 @shown 1\n#click 1009\n#set 1004 romans.shx\n"
      "#set 1005 whgtxt.shx\n#set 1004 txt.shx\n#set 1005 whgdtxt.shx\n#click 1\n#end\n"
      "QvArvex\n#dialog 132\n#set 1010 txt.shx\n#set 1014 whgdtxt.shx\n#close cancel\n"
      "#window 면적계산\n#click 1001\n#end\n"
      "QvBorderix\n#dialog 107\n#set 157 romans.shx\n#set 158 whgtxt.shx\n#close cancel\n"
      "#window 101\n#click 137\n#end\n"
      "(princ \"FONTS CHOSEN\")\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("FONTS CHOSEN"), std::string::npos) << r.output;
}

// The terminal of a host the project manager hands a drawing to, in a tmux server of its own.
class HandOver : public Installed {
 protected:
  int tmux(const std::string& args) {
    return std::system(
        ("env -u TMUX tmux -L " + socket_ + " -f /dev/null " + args + " >/dev/null 2>&1").c_str());
  }
  std::string screen() {
    const fs::path file = dir_ / "screen.txt";
    std::system(("env -u TMUX tmux -L " + socket_ + " capture-pane -p -S -200 -t t > " +
                 quoted(file) + " 2>/dev/null")
                    .c_str());
    return readFile(file);
  }
  void type(const std::string& text) {
    tmux("send-keys -t t -l '" + text + "'");
    tmux("send-keys -t t Enter");
  }
  template <class What>
  static bool waitFor(What what, int seconds = 20) {
    for (int i = 0; i < seconds * 20; ++i) {
      if (what()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void TearDown() override {
    tmux("kill-server");
    Installed::TearDown();
  }
  std::string socket_ = "qvinst" + std::to_string(::getpid());
};

TEST_F(HandOver, TheProjectManagerHandsADrawingToTheInstalledHost) {
  writeFile(work() / "plans" / "plan.dxf",
            "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n0\n"
            "ENDSEC\n0\nEOF\n");
  const std::string host = environment() + quoted(root() / "qvhost");
  ASSERT_EQ(tmux("new-session -d -s t -x 160 -y 50 -c " + quoted(work()) + " \"" + host +
                 "; echo STATUS=\\$?; sleep 30\""),
            0);
  ASSERT_TRUE(waitFor([&] { return screen().find("Command:") != std::string::npos; })) << screen();
  writeFile(work() / "hand.txt",
            "open-folder " + (work() / "plans").string() + "\nselect plan\nopen\n");
  const Result manager = run(quoted(root() / "QvProject") + " --script hand.txt");
  EXPECT_EQ(manager.status, 0) << manager.output;
  type("(getvar \"DWGNAME\")");
  EXPECT_TRUE(waitFor([&] { return screen().find("\"plan.dxf\"") != std::string::npos; }))
      << screen() << manager.output;
  // The new drawing the host started with was prepared by the main module: its changes are
  // let go.
  type("QUIT");
  ASSERT_TRUE(waitFor([&] {
    const std::string s = screen();
    return s.find("Save changes to") != std::string::npos || s.find("STATUS=") != std::string::npos;
  })) << screen();
  if (screen().find("STATUS=") == std::string::npos) type("N");
  ASSERT_TRUE(waitFor([&] { return screen().find("STATUS=") != std::string::npos; })) << screen();
  EXPECT_EQ(qvtest::shownExitCode(screen(), "qvhost"), 0);
}

// A new drawing at its scale from the installed start dialog: the form picker opens at the
// install's form library (the form is picked without going there), and the form window, which
// lists only the forms registered in it, says how to register the one the drawing holds.
TEST_F(Installed, DDStartsFormPickerOpensAtTheInstallsFormLibrary) {
  forgetDDStartAnswers();
  const Result r =
      script("#dialog 719\n#select 11007 2\n#set 494 100\n#set 11005 " + work().string() +
             "\n#set 429 T102\n#click 11002\n#dialog 102\n#select 127 1\n#close ok\n"
             "#click 11000\n#set 11004 0\n#close ok\nDDSTART\n"
             "(princ (list \"FORMS\" (sslength (ssget \"X\" '((0 . \"INSERT\"))))))\n"
             "QvBorderix\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("(\"FORMS\" 1)"), std::string::npos) << r.output;
  EXPECT_NE(readFile(root() / "Info" / "DDStart.ini")
                .find("FORM NAME=" + (root() / "Libr" / "FORM" / "A2form.dxf").string()),
            std::string::npos);
  EXPECT_NE(r.output.find("<*알림*> 이 도면에 올린 폼 A2FORM은(는) 폼 목록에 없습니다. [폼 도면 "
                          "등록] 버튼을 누르고 " +
                          (root() / "Libr" / "FORM").string() + " 폴더의 A2FORM.dxf을(를)"),
            std::string::npos)
      << r.output;
}

// The view a drawing is saved with comes back when the installed host opens it, and the
// product's set-up of the opened drawing is no change to save.
TEST_F(Installed, ADrawingOpensAtItsSavedViewWithNothingToSave) {
  Result r = script(
      "line 50000,50000 60000,56000 \nzoom w 51000,51000 53000,52500\n"
      "saveas " +
      (work() / "viewed.dxf").string() + "\n");
  ASSERT_EQ(r.status, 0) << r.output;
  writeFile(work() / "look.scr",
            "id 0,0\n(princ (list \"VIEW\" (getvar \"VIEWCTR\") (getvar \"VIEWSIZE\") "
            "(getvar \"DBMOD\")))\n");
  r = run(quoted(root() / "qvhost") + " run look.scr --open viewed.dxf");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("(\"VIEW\" (52000.0 51750.0 0.0) 1500.0 0)"), std::string::npos)
      << r.output;
}

// The installed host at a person's terminal, started in the tmux server with `args`.
class Terminal : public HandOver {
 protected:
  void startHost(const std::string& args = "") {
    const std::string host = environment() + quoted(root() / "qvhost") + " " + args;
    ASSERT_EQ(tmux("new-session -d -s t -x 200 -y 50 -c " + quoted(work()) + " \"" + host +
                   "; echo STATUS=\\$?; sleep 30\""),
              0);
    ASSERT_TRUE(waitFor([&] { return screen().find("Command:") != std::string::npos; }))
        << screen();
  }
  // The screen with the lines the terminal wrapped joined again.
  std::string screen() {
    const fs::path file = dir_ / "screen.txt";
    std::system(("env -u TMUX tmux -L " + socket_ + " capture-pane -p -J -S -200 -t t > " +
                 quoted(file) + " 2>/dev/null")
                    .c_str());
    return readFile(file);
  }
  bool shows(const std::string& text) {
    return waitFor([&] { return screen().find(text) != std::string::npos; });
  }
  // QUIT with nothing to save ends the session at once, with status 0.
  void quitAskingNothing() {
    type("QUIT");
    ASSERT_TRUE(shows("STATUS=")) << screen();
    EXPECT_EQ(screen().find("Save changes"), std::string::npos) << screen();
    EXPECT_EQ(qvtest::shownExitCode(screen(), "qvhost"), 0);
  }
};

TEST_F(Terminal, AnUntouchedDrawingAndQvProjectLeaveNothingToSave) {
  startHost();
  type("(princ (strcat \"DBMOD=\" (itoa (getvar \"DBMOD\"))))");
  ASSERT_TRUE(shows("DBMOD=")) << screen();
  // Without tmux or a display the project manager is not started; the drawing stays as it was.
  type("QvProject");
  ASSERT_TRUE(shows("다른 터미널에서 다음 명령으로")) << screen();
  type("(princ (strcat \"AFTER=\" (itoa (getvar \"DBMOD\"))))");
  ASSERT_TRUE(shows("AFTER=")) << screen();
  EXPECT_NE(screen().find("DBMOD=0"), std::string::npos) << screen();
  EXPECT_NE(screen().find("AFTER=0"), std::string::npos) << screen();
  quitAskingNothing();
}

TEST_F(Terminal, AHandedOverDrawingIsSaidCurrentAndTheOpenDrawingsAreListed) {
  writeFile(work() / "plans" / "plan.dxf",
            "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n0\n"
            "ENDSEC\n0\nEOF\n");
  startHost("--view view.svg");
  fs::remove(work() / "view.svg");
  writeFile(work() / "hand.txt",
            "open-folder " + (work() / "plans").string() + "\nselect plan\nopen\n");
  const Result manager = run(quoted(root() / "QvProject") + " --script hand.txt");
  EXPECT_EQ(manager.status, 0) << manager.output;
  const std::string plan = (work() / "plans" / "plan.dxf").string();
  ASSERT_TRUE(shows("QvProject에서 넘겨받은 " + plan +
                    " 도면을 열었습니다. 이제 이 도면이 현재 도면입니다 (열린 도면 2개"))
      << screen() << manager.output;
  // The picture of the view shows the drawing handed over.
  EXPECT_TRUE(waitFor([&] { return fs::exists(work() / "view.svg"); }));

  type("DRAWINGS");
  ASSERT_TRUE(shows("Drawing to make current (number or name) <2>:")) << screen();
  EXPECT_NE(screen().find("  1  Drawing1.dwg\n* 2  " + plan), std::string::npos) << screen();
  type("1");
  ASSERT_TRUE(shows("Current drawing: Drawing1.dwg")) << screen();
  type("(getvar \"DWGNAME\")");
  EXPECT_TRUE(shows("\"Drawing1.dwg\"")) << screen();
  quitAskingNothing();
}

// DDSTART run by a script typed at the terminal: the drawing is kept as DXF and named so; the
// recent list holds the file written.
TEST_F(Terminal, TheRecentListHoldsTheFileDDStartWrote) {
  forgetDDStartAnswers();
  writeFile(work() / "start.scr", "#dialog 719\n#set 11005 " + work().string() +
                                      "\n#set 429 T103\n#set 11004 0\n#close ok\nDDSTART\n");
  startHost();
  type("FILEDIA");
  type("0");
  type("SCRIPT");
  type((work() / "start.scr").string());
  ASSERT_TRUE(waitFor([&] { return fs::exists(work() / "T103.dxf"); })) << screen();
  std::string store;
  EXPECT_TRUE(waitFor([&] {
    store.clear();
    for (const auto& entry : fs::recursive_directory_iterator(dir_ / "registry"))
      if (entry.is_regular_file()) store += readFile(entry.path());
    return store.find((work() / "T103.dxf").string()) != std::string::npos;
  })) << store;
  EXPECT_EQ(store.find("T103.DWG"), std::string::npos) << store;
  quitAskingNothing();
}

// The wall dialogs listed other modules' pictures (the dimension module's arrow, a radius
// sketch, the area module's erase icon) as "bitmap 134" and "bitmap 139": at the terminal each
// picture of dialogs 129, 132 and 131 is named by what the wall module's own picture shows.
TEST_F(Installed, TheWallDialogsListTheWallModulesOwnPictures) {
  const Result r =
      run(quoted(root() / "qvhost"), "WallDraw\nclick S\ncancel\nclick L\nok\ncancel\nQUIT\n");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string layered = "\"중공 벽체 유형: 벽 B, 공간 C, 벽 D 세 겹 벽체의 모서리\"";
  for (const std::string& line :
       {"  [640] picture \"이미지\" showing " + layered, "  [642] picture showing " + layered,
        std::string(
            "  [641] picture showing \"레이어 및 색상 그림 A: 벽선, B: 마감선, C: 공간벽\""),
        std::string("  [631] radio \"포인트 지정\" showing \"포인트 지정: 지정한 점을 차례로 이어 "
                    "그린 벽체, 지정점 표시\" (o)")})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
  EXPECT_EQ(r.output.find("bitmap "), std::string::npos) << r.output;
}

// The old single module, loaded by a person, listed every picture of the dialogs it shows as
// missing ("no bitmap 134 in QUARVENT"): it shipped none. Its wall dialog and its parking dialog
// name what the separate modules' pictures show.
TEST_F(Installed, TheOldSingleModulesDialogsListTheirPictures) {
  const Result r = run(quoted(root() / "qvhost") + " --load legacy/QUARVENT",
                       "WallDraw\nclick S\ncancel\nclick L\nok\ncancel\nParkingDraw\n\ncancel\n"
                       "cancel\nQUIT\n");
  ASSERT_EQ(r.status, 0) << r.output;
  for (const std::string line :
       {"  [640] picture \"이미지\" showing \"중공 벽체 유형: 벽 B, 공간 C, 벽 D 세 겹 벽체의 "
        "모서리\"",
        "  [631] radio \"포인트 지정\" showing \"포인트 지정: 지정한 점을 차례로 이어 그린 벽체, "
        "지정점 표시\" (o)",
        "showing \"A형 한쪽 열린 주차"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
  EXPECT_EQ(r.output.find("bitmap "), std::string::npos) << r.output;
}

// The area list cancelled at its first show is freed once: the session ends with status 0 and
// says nothing of a window it could not make.
TEST_F(Installed, TheAreaListCancelledAtItsFirstShowEndsTheSessionCleanly) {
  const Result r = script("#dialog 129\n#close 2\nQVARVEX\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("생성할 수 없습니다"), std::string::npos) << r.output;
}

// Every module of the start-up list runs its command on a drawing holding the objects the
// product's modules register, saves it, and the session ends by END, by QUIT or at the end of
// the script: each run must end with status 0 and without a sanitizer's report, however the
// modules and the drawing go away.
class ModuleEnds : public Installed {
 protected:
  // A drawing holding the drawing-information object, as the project link writes it at QSAVE
  // from the information file beside the drawing.
  fs::path drawingWithInformation() {
    writeFile(work() / "info.dxf",
              "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1000\n21\n500\n"
              "0\nENDSEC\n0\nEOF\n");
    writeFile(work() / "info.dwi",
              "[도면정보]\nVersion=1\nProject=사옥 신축\nTitle=1층 평면도\nDwgNo=A-101\n"
              "Scale=100\n[메모]\n창호 확인\n");
    writeFile(work() / "info.scr", "QSAVE\n");
    const Result r = run(quoted(root() / "qvhost") + " run info.scr --open info.dxf");
    EXPECT_EQ(r.status, 0) << r.output;
    return work() / "info.dxf";
  }
  // The modules the install's start-up list names.
  std::vector<std::string> startUpModules() const {
    std::istringstream lines(readFile(root() / "2000" / "acad.rx"));
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);) {
      while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.pop_back();
      if (!line.empty() && line[0] != ';') names.push_back(line);
    }
    return names;
  }
};

TEST_F(ModuleEnds, EachStartUpModulesCommandOnADrawingWithTheProductsObjectsEndsWithStatusZero) {
  forgetDDStartAnswers();
  const fs::path drawing = drawingWithInformation();
  ASSERT_NE(readFile(drawing).find("QVDWGINFO"), std::string::npos);
  struct Row {
    const char* module;
    const char* script;  // the command and its answers: a dialog cancelled, or Escape at a prompt
  };
  const Row rows[] = {
      {"QvVersion", "QVVER\n"},
      {"Qv90Main", "#dialog 719\n#close cancel\nDDSTART\n"},
      {"Qv90WallDraw", "#dialog 129\n#close 1\nWallDraw\n0,0\n5000,0\n\n"},
      {"QvDoor", "#dialog 164\n#close cancel\nDoorPlanDraw\n"},
      {"QvWindow", "#dialog 204\n#close cancel\nWindowPlanDraw\n"},
      {"Qv90Draw1", "#dialog 129\n#close cancel\nColumnDraw\n"},
      {"Qv90SymDraw2", "#dialog 739\n#close cancel\nTitleSymbolDraw\n"},
      {"Qv90Draw2", "#dialog bcn\n#close cancel\nBalconyDraw\n"},
      {"Phrasebin", "#dialog 102\n#close cancel\nText_Library\n"},
      {"Qv90Draw3", "#dialog leader\n#close cancel\nLeaderDraw\n"},
      {"Qv90SymDraw1", "#dialog tsd\n#close cancel\nTagSymbolDraw\n"},
      {"Qv90Hatch", "#dialog phatch\n#close cancel\nHatchDraw\n"},
      {"Mensor", "#dialog 129\n#close cancel\nMensor\n"},
      {"Arvex", "Arvex\n#break\n"},
      {"Z_Lumark", "#dialog 102\n#close cancel\nLUMARKMANAGER\n"},
      {"QvBorderix", "Borderix\n#break\n"},
      {"Qv90Wall", "#dialog 136\n#close cancel\nWallModifyMain\n"},
      {"Qv90Open", "DoorWindowMove\n#break\n"},
      {"Qv90Modify1", "#dialog motool\n#close cancel\nModifyTools\n"},
      {"Qv90Modify2", "MultiJoint\n#break\n"},
      {"Qv90Modify3", "#dialog bem\n#close cancel\nbb\n"},
      {"Qv90CenLine", "CenterLineFillet\n#break\n"},
      {"Qv90Lib", "#dialog libr\n#close cancel\nLib00\n"},
      {"Shelvex", "#dialog 130\n#close cancel\nLibMan\n"},
      {"Qv90Util", "#dialog plot_mng\n#close cancel\nPlotManager\n"},
      {"QvOneKey", "#dialog 129\n#close cancel\nOneKey\n"},
      // Typed Hanmet runs the calculation tools' command; the global name runs the older one.
      {"Hanmet", "#dialog 200\n#close cancel\n_Hanmet\n"},
      {"QvCalcTools", "#dialog 600\n#close cancel\nHanmet\n"},
      {"SCRIBEPAD", "TextEdit\n#break\n"},
      {"Letterkit", "CharChange\n#break\n"},
      {"Gridvane", "#dialog 129\n#close cancel\nTableDraw\n"},
      {"QvTextConv", "TextConv\n#break\n"},
      {"QvLayerMgr", "LayerMgr\n#break\n"},
      {"QvLayerConv", "#dialog 도면층 제어기\n#close cancel\nLayerConv\n"},
      {"Structure", "#dialog 1177\n#close cancel\nFOOT_LIST_DRAW\n"},
      {"QvProjectArx", "Project\n#break\n"},
      // The command counter has no command: it counts the walls drawn.
      {"Tallyman", "#dialog 129\n#close 1\nWallDraw\n0,0\n0,3000\n\n"},
  };
  std::vector<std::string> covered;
  for (const Row& row : rows)
    covered.push_back(row.module);
  EXPECT_EQ(covered, startUpModules()) << "a row for each module of the start-up list, in order";

  // Each way of ending in turn, so that every one of them meets modules of every kind.
  const char* const endings[] = {"END\n", "QUIT\n", ""};
  int turn = 0;
  for (const Row& row : rows) {
    const std::string ending = endings[turn++ % 3];
    SCOPED_TRACE(std::string(row.module) + " ended by " +
                 (ending.empty() ? "the script's end" : ending.substr(0, ending.size() - 1)));
    const std::string name = std::string(row.module) + ".dxf";
    fs::copy_file(drawing, work() / name, fs::copy_options::overwrite_existing);
    writeFile(work() / "case.scr", std::string(row.script) + "QSAVE\n" + ending);
    const Result r = run(quoted(root() / "qvhost") + " run case.scr --open " + name);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("Unknown command"), std::string::npos) << r.output;
    // The object went through the command and the save.
    EXPECT_NE(readFile(work() / name).find("QVDWGINFO"), std::string::npos) << r.output;
  }
}

}  // namespace
}  // namespace installtest

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new installtest::InstalledProduct);
  return RUN_ALL_TESTS();
}
