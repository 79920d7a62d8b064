// The plot manager: the list file keeps each drawing's own settings (read back by the rotation's
// first character), the script holds the answers of the host's PLOT for either built-in plotter
// or a template, and the plotter dialog refuses what would make a bad plotter.
#include <gtest/gtest.h>

#include "host/os/codepage.h"
#include "library/plot_files.h"
#include "library/tests/utility_fixture.h"
#include "testing/temp_install.h"

namespace libtest {
namespace {

using qv::util::parsePlotListLine;
using qv::util::PlotListEntry;
using qv::util::plotScript;

TEST(PlotListLine, RotationIsReadByItsFirstCharacter) {
  const std::pair<const char*, int> cases[] = {{"0", 0}, {"90", 90}, {"180", 180}, {"270", 270}};
  for (auto [text, rotation] : cases) {
    PlotListEntry e = parsePlotListLine(std::string("C:\\a.dwg,0,2.0,1.0,") + text + ",5,6,E");
    EXPECT_EQ(e.settings.rotation, rotation) << text;
    EXPECT_EQ(e.path, "C:\\a.dwg");
    EXPECT_EQ(e.settings.plotted, "2.0");
    EXPECT_EQ(e.settings.area, 'E');
    EXPECT_EQ(qv::util::plotListLine(e), std::string("C:\\a.dwg,0,2.0,1.0,") + text + ",5,6,E");
  }
}

TEST(PlotScript, BuiltInPlottersAnswerThePlotPrompts) {
  PlotListEntry a = parsePlotListLine("/d/a.dwg,0,1.0,100.0,90,10,20,L");
  PlotListEntry b = parsePlotListLine("/d/b.dwg,1,1.0,1.0,0,0.0,0.0,E");
  EXPECT_EQ(plotScript({a, b}, 0, {}),
            "qsave\nopen\n\"/d/a.dwg\"\nplot\nL\ny\n\n\n\n\nM\n10,20\n\n90\n\n1.0=100.0\n"
            "qsave\nopen\n\"/d/b.dwg\"\nplot\nE\ny\n\n\n\n\nM\n0.0,0.0\n\n0\n\nf\n");
  EXPECT_EQ(plotScript({a}, 1, {}),
            "qsave\nopen\n\"/d/a.dwg\"\nplot\nL\ny\n\n\n\nM\n10,20\n\n\n90\n\n\n1.0=100.0\n");
}

// A path with a line break put lines of its own (commands, LISP) into the plot script, and a
// comma split the list's row.
TEST(PlotListLine, PathsThatWouldBreakTheScriptOrTheRowAreRefusedAndLegalOnesSurvive) {
  const std::pair<std::string, bool> paths[] = {
      {"/d/평면 1.dwg", true},
      {"/d/a.dwg\n(command \"erase\")", false},
      {"/d/a\rb.dwg", false},
      {"/d/a\"b.dwg", false},
      {"/d/a,b.dwg", false},
      {"/d/a\tb.dwg", false},
      {"", false},
  };
  for (const auto& [path, scriptable] : paths)
    EXPECT_EQ(qv::util::isScriptablePath(path), scriptable) << path;
  struct Row {
    std::string line, path;
    int rotation;
  } rows[] = {
      {"/d/a,b.dwg,0,2.0,1.0,90,5,6,E", "/d/a,b.dwg", 90},
      {"/d/a.dwg,0,2.0,1.0,180,5,6,E\r", "/d/a.dwg", 180},
      {"/d/a.dwg", "/d/a.dwg", 0},
      {" /d/b c.dwg ,0", " /d/b c.dwg ", 0},
  };
  for (const Row& r : rows) {
    PlotListEntry e = parsePlotListLine(r.line);
    EXPECT_EQ(e.path, r.path) << r.line;
    EXPECT_EQ(e.settings.rotation, r.rotation) << r.line;
  }
}

TEST(PlotScript, TemplatesFillTheirPlaceHolders) {
  PlotListEntry a = parsePlotListLine("/d/a.dwg,1,1.0,100.0,270,10,20,D");
  EXPECT_EQ(plotScript({a, a}, 2,
                       {"open", "<file_name>", "plot", "<plot_what>", "<Enter>", "<origin>",
                        "<rotate>", "<fit_flag>"}),
            "open\n\"/d/a.dwg\"\nplot\nD\n\n10,20\n270\nf\n"
            "open\n\"/d/a.dwg\"\nplot\nD\n\n10,20\n270\nf\n");
}

class PlotManager : public UtilityTest {
 protected:
  std::string listFile() { return install.readFile("Info/PLOT_LST.TXT"); }
};

TEST_F(PlotManager, AnEmptyListRunsNothing) {
  install.writeFile("Info/PLOT_LST.TXT", "");
  runs("PlotManager\n#dialog plot_mng\n#click accept\n");
  EXPECT_FALSE(std::filesystem::exists(install.info() / "PLOT_MNG.SCR"));
}

TEST_F(PlotManager, EachDrawingKeepsTheSettingsItWasAddedWith) {
  const std::string a = (work() / "a.dxf").string(), b = (work() / "b.dxf").string();
  runs("PlotManager\n#dialog plot_mng\n#click sdwg\n#file " + a +
       "\n#set xs 2.0\n#click r270\n#click fs\n#click sdwg\n#file " + b + "\n#click sdwg\n#file " +
       a + "\n#msgbox ok 도면 이름이 올바르지 않습니다.\n#click cancel\n");
  EXPECT_EQ(listFile(), a + ",1,1.0,1.0,0,0.0,0.0,D\n" + b + ",0,2.0,1.0,270,0.0,0.0,D\n");
  // Choosing the second shows its settings; deleting the first leaves the second.
  runs(
      "PlotManager\n#dialog plot_mng\n#select dwg 1\n#wait xs 2.0\n#wait r270 1\n#select dwg 0\n"
      "#click ddwg\n#click cancel\n");
  EXPECT_EQ(listFile(), b + ",0,2.0,1.0,270,0.0,0.0,D\n");
}

// The list is read and written where it is in the Info folder, whatever the case of its name.
TEST_F(PlotManager, TheListIsKeptUnderTheCaseItHas) {
  std::filesystem::remove(install.info() / "PLOT_LST.TXT");
  const std::string a = (work() / "a.dxf").string();
  install.writeFile("Info/plot_lst.txt", a + ",1,1.0,1.0,0,0.0,0.0,E\n");
  runs("PlotManager\n#dialog plot_mng\n#select dwg 0\n#click ddwg\n#click cancel\n");
  EXPECT_EQ(install.readFile("Info/plot_lst.txt"), "");
  EXPECT_FALSE(std::filesystem::exists(install.info() / "PLOT_LST.TXT"));
}

TEST_F(PlotManager, OkWritesTheScriptAndRunsItWithFiledia) {
  run("line\n0,0\n100,100\n\nsaveas\n" + (work() / "a.dxf").string() + "\n");
  const std::string a = (work() / "a.dxf").string();
  install.writeFile("Info/PLOT_LST.TXT", a + ",1,1.0,1.0,0,0.0,0.0,E\n");
  std::string out = runs("PlotManager\n#dialog plot_mng\n#click accept\n");
  EXPECT_EQ(install.readFile("Info/PLOT_MNG.SCR"),
            "qsave\nopen\n\"" + a + "\"\nplot\nE\ny\n\n\n\n\nM\n0.0,0.0\n\n0\n\nf\n");
  EXPECT_EQ(sysInt("FILEDIA"), 1);
  // The host ran the script: the drawing was opened and plotted to its plot file.
  EXPECT_TRUE(std::filesystem::exists(work() / "a.svg")) << out;
}

// The script went through the writer that merges with what other sessions saved: a script
// another session wrote since this one's last was kept, or spliced into this run's.
TEST_F(PlotManager, TheScriptIsWrittenWholeForThisRunAlone) {
  run("line\n0,0\n100,100\n\nsaveas\n" + (work() / "a.dxf").string() + "\n");
  const std::string a = (work() / "a.dxf").string();
  install.writeFile("Info/PLOT_LST.TXT", a + ",1,1.0,1.0,0,0.0,0.0,E\n");
  const std::string script =
      "qsave\nopen\n\"" + a + "\"\nplot\nE\ny\n\n\n\n\nM\n0.0,0.0\n\n0\n\nf\n";
  runs("PlotManager\n#dialog plot_mng\n#click accept\n");
  ASSERT_EQ(install.readFile("Info/PLOT_MNG.SCR"), script);
  // Another session's script in its place, then this session plots again.
  install.writeFile("Info/PLOT_MNG.SCR", "qsave\nopen\n\"/elsewhere/b.dwg\"\nplot\n");
  runs("PlotManager\n#dialog plot_mng\n#click accept\n");
  EXPECT_EQ(install.readFile("Info/PLOT_MNG.SCR"), script);
}

// On a drawing never saved, the script's QSAVE took "open" as the name, or OPEN's question
// about the changes took the drawing's path: the name is asked once, before the script.
TEST_F(PlotManager, ADrawingNeverSavedIsNamedOnceOrNothingIsPlotted) {
  const std::string a = (work() / "a.dxf").string();
  std::filesystem::copy_file(install.libr() / "FURN" / "DESK.dxf", a);
  install.writeFile("Info/PLOT_LST.TXT", a + ",1,1.0,1.0,0,0.0,0.0,E\n");
  run("line\n0,0\n100,100\n\n");

  // No name: nothing runs, and the drawing keeps its changes.
  std::string out = runs("PlotManager\n#dialog plot_mng\n#click accept\n#file\n");
  EXPECT_NE(out.find("현재 도면을 저장하지 않아"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(install.info() / "PLOT_MNG.SCR"));
  EXPECT_FALSE(std::filesystem::exists(work() / "a.svg"));
  EXPECT_EQ(sysInt("DWGTITLED"), 0);

  // A name, and one that is taken: the drawing is saved there, then the list is plotted.
  const std::string plan = (work() / "plan.dxf").string();
  for (int pass = 0; pass < 2; ++pass) {
    out = runs("PlotManager\n#dialog plot_mng\n#click accept\n#file " + plan + "\n");
    EXPECT_EQ(out.find("discard"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(work() / "a.svg")) << out;
    // The second time the name is taken: the drawing replaces the file.
    EXPECT_NE(install.readFile("work/plan.dxf").find(pass == 0 ? "\nLINE\n" : "\nCIRCLE\n"),
              std::string::npos)
        << pass;
    std::filesystem::remove(work() / "a.svg");
    // The drawings of this pass are closed: two open drawings never share one file.
    host.session().closeAllDocuments();
    freshDrawing();
    run("circle\n0,0\n50\n");
  }
}

TEST_F(PlotManager, ADrawingWhosePathWouldBreakTheScriptIsNotAdded) {
  install.writeFile("Info/PLOT_LST.TXT", "");
  for (const std::string name : {"a,b.dxf", "a\"b.dxf"}) {
    runs("PlotManager\n#dialog plot_mng\n#click sdwg\n#file " + (work() / name).string() +
         "\n#msgbox ok 따옴표\n#click cancel\n");
    EXPECT_EQ(listFile(), "") << name;
  }
}

// A drawing whose name held a blank, a backslash or command words was not the one plotted: the
// script's quoted name was split at its blanks (a word after one ran as a command, ERASE on the
// drawing open before) and a backslash was read as a folder. Each is now opened and plotted.
TEST_F(PlotManager, DrawingsWithBlanksBackslashesOrCommandWordsInTheirNamesArePlotted) {
  run("line\n0,0\n100,100\n\nsaveas\n" + (work() / "a.dxf").string() + "\n");
  const std::string circle =
      "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n  8\n0\n 10\n0.0\n 20\n0.0\n 40\n25.0\n"
      "  0\nENDSEC\n  0\nEOF\n";
  const std::string names[] = {"plan erase all ", " lead space", "a\\b"};
  std::string list;
  for (const std::string& name : names) {
    install.writeFile("work/" + name + ".dxf", circle);
    list += (work() / (name + ".dxf")).string() + ",1,1.0,1.0,0,0.0,0.0,E\n";
  }
  install.writeFile("Info/PLOT_LST.TXT", list);
  const std::string out = runs("PlotManager\n#dialog plot_mng\n#click accept\n");
  for (const std::string& name : names) {
    EXPECT_TRUE(std::filesystem::exists(work() / (name + ".svg"))) << name << out;
    EXPECT_NE(install.readFile("work/" + name + ".dxf").find("\nCIRCLE\n"), std::string::npos)
        << name;
  }
  // The drawing open before keeps its line, and nothing but the script's commands ran.
  EXPECT_NE(install.readFile("work/a.dxf").find("\nLINE\n"), std::string::npos);
  EXPECT_EQ(out.find("Cannot find"), std::string::npos) << out;
  EXPECT_EQ(out.find("Unknown command"), std::string::npos) << out;
  EXPECT_EQ(sysString("DWGNAME"), "a\\b.dxf");
}

// The plot script is saved in code page 949 and was read back as UTF-8: a Korean drawing's name
// named no file, and the script went on to plot and save the drawing open before in its place.
// A drawing that is not there is named and left out; the others are plotted.
TEST_F(PlotManager, KoreanDrawingsArePlottedAndMissingOnesNamed) {
  run("line\n0,0\n100,100\n\nsaveas\n" + (work() / "a.dxf").string() + "\n");
  const std::string circle =
      "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n  8\n0\n 10\n0.0\n 20\n0.0\n 40\n25.0\n"
      "  0\nENDSEC\n  0\nEOF\n";
  const std::string korean = "한글 도면", missing = (work() / "없는 도면.dxf").string();
  install.writeFile("work/" + korean + ".dxf", circle);
  install.writeFile("Info/PLOT_LST.TXT", missing + ",1,1.0,1.0,0,0.0,0.0,E\n" +
                                             (work() / (korean + ".dxf")).string() +
                                             ",1,1.0,1.0,0,0.0,0.0,E\n");
  const std::string out = runs("PlotManager\n#dialog plot_mng\n#click accept\n");
  EXPECT_NE(out.find("도면 파일이 없어 출력하지 않습니다: " + missing), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::exists(work() / (korean + ".svg"))) << out;
  EXPECT_EQ(sysString("DWGNAME"), korean + ".dxf");
  // The drawing open before was neither plotted in its place nor changed.
  EXPECT_FALSE(std::filesystem::exists(work() / "a.svg"));
  EXPECT_NE(install.readFile("work/a.dxf").find("\nLINE\n"), std::string::npos);
  EXPECT_EQ(install.readFile("work/a.dxf").find("\nCIRCLE\n"), std::string::npos);
}

// The plot script was written in code page 949 whatever the list's coding: a drawing a UTF-8 list
// names with a character that code page lacks was never plotted.
TEST_F(PlotManager, ADrawingAUtf8ListNamesIsPlottedWhateverItsName) {
  const std::string circle =
      "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n  8\n0\n 10\n0.0\n 20\n0.0\n 40\n25.0\n"
      "  0\nENDSEC\n  0\nEOF\n";
  run("line\n0,0\n100,100\n\nsaveas\n" + (work() / "a.dxf").string() + "\n");
  const std::string name = "café 丂 도면";
  install.writeFile("work/" + name + ".dxf", circle);
  install.writeFile("Info/PLOT_LST.TXT", "\xEF\xBB\xBF" + (work() / (name + ".dxf")).string() +
                                             ",1,1.0,1.0,0,0.0,0.0,E\n");
  const std::string out = runs("PlotManager\n#dialog plot_mng\n#click accept\n");
  EXPECT_TRUE(std::filesystem::exists(work() / (name + ".svg"))) << out;
  EXPECT_EQ(out.find("출력하지 않습니다"), std::string::npos) << out;
}

// One stray byte in the list made every Add fail ("코드 페이지 949로 쓸 수 없는 글자가 있어
// 저장하지 않았습니다: \uFFFD") and no line was named.
TEST_F(PlotManager, AStrayByteInTheListIsKeptAndItsLineNamedAndAddsStillSave) {
  const std::string a = (work() / "a.dxf").string(), b = (work() / "b.dxf").string();
  std::string korean;
  host::os::utf8ToCp949("/도면/일층", korean);
  struct Case {
    const char* name;
    std::string bad;  // the list's first line
    const char* said;
  } cases[] = {
      {"code page 949", korean + "\xFF.dxf,1,1.0,1.0,0,0.0,0.0,E",
       "PLOT_LST.TXT:1: 11번째 바이트 0xFF이(가) 코드 페이지 949가 아니어서"},
      {"UTF-8", "/도면/일층\xFF.dxf,1,1.0,1.0,0,0.0,0.0,E",
       "PLOT_LST.TXT:1: 15번째 바이트 0xFF이(가) UTF-8이 아니어서"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    install.writeFile("Info/PLOT_LST.TXT", c.bad + "\r\n" + a + ",1,1.0,1.0,0,0.0,0.0,D\r\n");
    const std::string out =
        runs("PlotManager\n#dialog plot_mng\n#click sdwg\n#file " + b + "\n#click cancel\n");
    // The new drawing takes the settings shown: the first row's.
    EXPECT_EQ(listFile(),
              c.bad + "\r\n" + a + ",1,1.0,1.0,0,0.0,0.0,D\r\n" + b + ",1,1.0,1.0,0,0.0,0.0,E\r\n")
        << out;
    EXPECT_NE(out.find(c.said), std::string::npos) << out;
    EXPECT_EQ(out.find("저장하지"), std::string::npos) << out;
  }
}

TEST_F(PlotManager, APlotterDialogRefusesWhatWouldMakeABadPlotter) {
  install.writeFile("Info/PLOT_INF.TXT", "Mine MINE\n");
  install.writeFile("Info/MINE.PLM", "plot\n");
  install.writeFile("Info/TAKEN.PLM", "plot\n");
  runs(
      "PlotManager\n#dialog plot_mng\n#click pc\n#dialog plot_usr\n#click accept\n"
      "#msgbox ok Nothing Plot name!!\n#set pd mine\n#click accept\n"
      "#msgbox ok Alreay exsist Plot name!!\n#set pd Other\n#click accept\n"
      "#msgbox ok Nothing Plotting file name!!\n#set pfn TAKEN\n#click accept\n"
      "#msgbox ok This file already exists.\n#set pfn OTHER\n#click fn\n#set in "
      "12345678901234567890\n"
      "#click ins\n#msgbox ok 19\n#set in plot\n#click ins\n#set in 도면출력경로파일\n#click ins\n"
      "#click accept\n#click cancel\n");
  EXPECT_EQ(install.readFile("Info/PLOT_INF.TXT"), "Mine MINE\nOther OTHER\n");
  // Nineteen is counted in code page 949 bytes: eight syllables are sixteen.
  EXPECT_EQ(
      install.readFile("Info/OTHER.PLM"),
      "<file_name>\nplot\n\xB5\xB5\xB8\xE9\xC3\xE2\xB7\xC2\xB0\xE6\xB7\xCE\xC6\xC4\xC0\xCF\n");
}

// A description with a blank was written as it stood, and the index read it back split: the
// plotter "레이저" with the template "A3", and LASER2.PLM out of reach.
TEST_F(PlotManager, ANameWithABlankIsRefusedAtOkWithItsReason) {
  runs(
      "PlotManager\n#dialog plot_mng\n#click pc\n#dialog plot_usr\n#set pd 레이저 A3 흑백\n"
      "#set pfn LASER2\n#click fn\n#click accept\n#msgbox ok 플로터 이름에는 빈칸을 쓸 수 "
      "없습니다.\n"
      "#set pd 레이저A3흑백\n#set pfn LASER 2\n#click accept\n"
      "#msgbox ok 템플릿 파일명에는 빈칸을 쓸 수 없습니다.\n#set pfn LASER2\n#click accept\n"
      "#click cancel\n");
  EXPECT_EQ(install.readFile("Info/PLOT_INF.TXT"),
            "\xB7\xB9\xC0\xCC\xC0\xFA"
            "A3"
            "\xC8\xE6\xB9\xE9 LASER2\n");
  EXPECT_EQ(install.readFile("Info/LASER2.PLM"), "<file_name>\n");
  EXPECT_FALSE(std::filesystem::exists(install.info() / "LASER.PLM"));
  runs(
      "PlotManager\n#dialog plot_mng\n#wait wplt \"*HP-GL/2 (7600 mono)\" 1\n#select wplt 2\n"
      "#wait wplt 레이저A3흑백 1\n#click cancel\n");
}

TEST_F(PlotManager, ModifyingAPlotterRewritesItsTemplateOnlyOnOk) {
  install.writeFile("Info/PLOT_INF.TXT", "Mine MINE\n");
  install.writeFile("Info/MINE.PLM", "plot\n<Enter>\n");
  // A line inserted before the selected one; the description and name cannot be changed.
  runs(
      "PlotManager\n#dialog plot_mng\n#select wplt 2\n#click pm\n#dialog plot_usr\n"
      "#select ps 1\n#set in open\n#click ins\n#click ff\n#click accept\n#click cancel\n");
  EXPECT_EQ(install.readFile("Info/MINE.PLM"), "plot\nopen\n<Enter>\n<fit_flag>\n");
  EXPECT_NE(failure("PlotManager\n#dialog plot_mng\n#select wplt 2\n#click pm\n"
                    "#dialog plot_usr\n#set pd Other\n"),
            "");
  runs(
      "PlotManager\n#dialog plot_mng\n#select wplt 2\n#click pm\n#dialog plot_usr\n"
      "#select ps 0\n#click del\n#click cancel\n#click cancel\n");
  EXPECT_EQ(install.readFile("Info/MINE.PLM"), "plot\nopen\n<Enter>\n<fit_flag>\n");
}

// The plotter combo gave its label "플로터:" as the text it shows, whatever plotter was chosen.
TEST_F(PlotManager, ThePlotterComboShowsTheChosenPlotter) {
  install.writeFile("Info/PLOT_INF.TXT", "Mine MINE\n");
  install.writeFile("Info/MINE.PLM", "plot\n");
  runs(
      "PlotManager\n#dialog plot_mng\n#wait wplt \"*HP-GL/2 (7600 mono)\" 1\n#select wplt 2\n"
      "#wait wplt Mine 1\n#click cancel\n");
}

TEST_F(PlotManager, DeletingTheLastUserPlotterDeletesTheIndex) {
  install.writeFile("Info/PLOT_INF.TXT", "Mine MINE\n");
  install.writeFile("Info/MINE.PLM", "plot\n");
  runs("PlotManager\n#dialog plot_mng\n#select wplt 2\n#click pd\n#click cancel\n");
  EXPECT_FALSE(std::filesystem::exists(install.info() / "MINE.PLM"));
  EXPECT_FALSE(std::filesystem::exists(install.info() / "PLOT_INF.TXT"));
}

}  // namespace
}  // namespace libtest
