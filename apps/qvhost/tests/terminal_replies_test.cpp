// The installed host at a person's terminal answers plainly: a command a window runs starts on a
// line of its own, HELP finds a command by a word of its description, a refused cell edit says
// why, plotting a list of drawings leaves nothing to save, and a line typed at a message box
// that is none of its answers is refused there instead of running later as a command.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/qvhost/install_record_command.h"
#include "apps/qvhost/tests/pty_program.h"
#include "testing/temp_install.h"

namespace qvhost {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The host program on a pseudo-terminal, on a throw-away install with the product's modules of
// the build, started in a work folder of its own.
class TerminalReplies : public ::testing::Test {
 protected:
  void SetUp() override {
    // The install step's records: the product's folder, and the host's support path into it.
    if (const char* windows = std::getenv("QV_WINDOWS_DIR")) savedWindows_ = windows;
    ::setenv("QV_WINDOWS_DIR", (install_.root() / "windows").c_str(), 1);
    fs::create_directories(install_.root() / "windows");
    InstallRecordOptions record;
    record.folder = install_.root().string();
    ASSERT_EQ(runInstallRecord(record), 0);
    fs::create_directories(work());
    fs::create_directories(run_);
    fs::permissions(run_, fs::perms::owner_all, fs::perm_options::replace);
  }
  void TearDown() override {
    host_.reset();
    if (savedWindows_)
      ::setenv("QV_WINDOWS_DIR", savedWindows_->c_str(), 1);
    else
      ::unsetenv("QV_WINDOWS_DIR");
    std::error_code ec;
    fs::remove_all(run_, ec);
  }

  fs::path work() const { return install_.root() / "work"; }

  // Starts the host with `args` and waits for its first Command:.
  void start(std::vector<std::string> args = {}) {
    args.insert(args.begin(), {QV_HOST_PROGRAM, "--module-dir", QV_MODULE_BUILD_DIR});
    host_ = std::make_unique<PtyProgram>([&] {
      if (::chdir(work().c_str()) != 0) return 2;
      ::setenv("XDG_RUNTIME_DIR", run_.c_str(), 1);
      ::unsetenv("QV_MODULE_DIR");
      std::vector<char*> argv;
      for (std::string& a : args)
        argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(QV_HOST_PROGRAM, argv.data());
      return 127;
    });
    ASSERT_TRUE(host_->started());
    ASSERT_TRUE(shows("Command: ", 60s));
  }
  void type(const std::string& keys) { ASSERT_TRUE(host_->type(keys)); }
  bool shows(const std::string& text, std::chrono::seconds limit = 20s) {
    return host_->waitFor(text, limit);
  }
  const std::string& screen() const { return host_->screen(); }
  // QUIT with nothing to save ends the session at once, with status 0.
  void quitAskingNothing() {
    type("QUIT\r");
    EXPECT_EQ(host_->wait("qvhost"), 0) << screen();
    EXPECT_EQ(screen().find("Save changes"), std::string::npos) << screen();
  }

  qvtest::TempInstall install_;
  fs::path run_ = fs::temp_directory_path() / ("qvr_replies" + std::to_string(::getpid()));
  std::unique_ptr<PtyProgram> host_;
  std::optional<std::string> savedWindows_;
};

// The plot manager keeps the drawing's variables while it runs and puts them back after it:
// that alone, with the dialog cancelled or the list plotted, left the drawing changed, and QUIT
// asked to save a drawing nobody had touched.
TEST_F(TerminalReplies, ThePlotManagerLeavesNothingToSave) {
  const std::string line =
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1000\n21\n500\n0\nENDSEC\n0\nEOF"
      "\n";
  std::ofstream(work() / "open.dxf") << line;
  std::ofstream(work() / "plan.dxf") << line;
  install_.writeFile("Info/PLOT_LST.TXT",
                     (work() / "plan.dxf").string() + ",1,1.0,1.0,0,0.0,0.0,E\n");
  start({"--open", "open.dxf"});
  type("QvPlotManager\r");
  ASSERT_TRUE(shows("> ")) << screen();
  type("cancel\r");
  ASSERT_TRUE(shows("Command: ")) << screen();
  type("(getvar \"DBMOD\")\r");
  ASSERT_TRUE(shows("\r\n0\r\nCommand: ")) << screen();
  type("QvPlotManager\r");
  ASSERT_TRUE(shows("> ")) << screen();
  type("click accept\r");
  ASSERT_TRUE(shows("Plot complete.")) << screen();
  ASSERT_TRUE(shows("Command: ")) << screen();
  EXPECT_TRUE(fs::exists(work() / "plan.svg")) << screen();
  quitAskingNothing();
}

// "u" typed at a message box was kept for the command line while the box said only "Press Enter
// or type ok.": the Enter that closed the box then ran U and took back the line drawn before.
TEST_F(TerminalReplies, ALineTypedAtABoxThatIsNoneOfItsAnswersIsRefusedThereAndNeverRunLater) {
  start();
  type("line 0,0 100,0  ");
  ASSERT_TRUE(shows("Command: ")) << screen();
  // No layer is frozen: the thaw command's box says so.
  type("QvLayerThaw\r");
  ASSERT_TRUE(shows("[ok] ")) << screen();
  type("u\r");
  ASSERT_TRUE(
      shows("\"u\" is not an answer of this box (nothing is kept for the command line). "
            "Press Enter or type ok.\r\n[ok] "))
      << screen();
  type("\r");
  ASSERT_TRUE(shows("Command: ")) << screen();
  type("(sslength (ssget \"X\"))\r");
  EXPECT_TRUE(shows("\r\n1\r\nCommand: ")) << screen();
  type("QUIT\r");
  ASSERT_TRUE(shows("Save changes")) << screen();
  type("N\r");
  EXPECT_EQ(host_->wait("qvhost"), 0) << screen();
}

// A window's button that runs a command leaves the window and shows the command as typed at
// Command:; its first message ran on after the command's name ("Command: TextOut결과...").
TEST_F(TerminalReplies, ACommandAWindowRunsStartsOnALineOfItsOwn) {
  start();
  type("TextCalc\r");
  ASSERT_TRUE(shows("Command: ")) << screen();
  type("window 101\r");
  ASSERT_TRUE(shows("101> ")) << screen();
  type("201 = 2+3\r");
  ASSERT_TRUE(shows("101> ")) << screen();
  type("click 309\r");
  ASSERT_TRUE(shows("works it again.\r\nCommand: TextOut\r\n")) << screen();
  ASSERT_TRUE(shows("결과만 출력(R)")) << screen();
  type("R\r");
  ASSERT_TRUE(shows("결과 출력위치 지정 : ")) << screen();
  type("10,10\r");
  // With no calculator text in the drawing the command asks for one.
  ASSERT_TRUE(shows("[ok] ")) << screen();
  type("\r");
  ASSERT_TRUE(shows("Select an object: ")) << screen();
  type("\r");
  ASSERT_TRUE(shows("Command: ")) << screen();
  quitAskingNothing();
}

// HELP with a word that names no command finds the commands whose description holds it, in
// Korean or in English, or whose name holds it; "슬래브" found nothing.
TEST_F(TerminalReplies, HelpFindsCommandsByAWordOfTheirDescription) {
  start();
  type("help 슬래브\r");
  ASSERT_TRUE(shows("Command name <list all>: 슬래브")) << screen();
  ASSERT_TRUE(shows("\"슬래브\"")) << screen();
  ASSERT_TRUE(shows("Command: ")) << screen();
  for (const char* name : {"SLAB_LIST_DRAW", "SLAB_LEVEL_DRAW", "FLAT_SLAB_DRAW"})
    EXPECT_NE(screen().find(name), std::string::npos) << name << screen();
  EXPECT_NE(screen().find("슬래브 일람표를 두 구석점으로 정한 사각형 안에 그립니다"),
            std::string::npos)
      << screen();
  type("help slab\r");
  ASSERT_TRUE(shows("FLAT_SLAB_DRAW")) << screen();
  ASSERT_TRUE(shows("Command: ")) << screen();
  type("help 회전\r");
  ASSERT_TRUE(shows("QVREFERENCEROTATE (Qv90Modify3): 참조 각도로 회전합니다")) << screen();
  ASSERT_TRUE(shows("Command: ")) << screen();
  type("help zzqq\r");
  ASSERT_TRUE(shows("No command \"ZZQQ\". No command's name or description holds it either."))
      << screen();
  ASSERT_TRUE(shows("Command: ")) << screen();
  quitAskingNothing();
}

// The area list's first column is hidden and its rows are listed without it: a person who
// typed "edit 1000 0,0 유희실" for the room name got "?" and the whole help. The refusal names
// the hidden column and the columns there are; the room name's column takes the name.
TEST_F(TerminalReplies, ACellEditOfAHiddenColumnSaysWhichColumnsThereAre) {
  start();
  type("pline 0,0 10000,0 10000,5000 0,5000 c\r");
  ASSERT_TRUE(shows("Command: ")) << screen();
  type("QvArvex\r");
  ASSERT_TRUE(shows("== 129: 면적계산 ==")) << screen();
  ASSERT_TRUE(shows("Command: ")) << screen();
  type("QvPointingArea\r");
  ASSERT_TRUE(shows("선택하세요: ")) << screen();
  type("0,2500\r");
  ASSERT_TRUE(shows("내부점 Point:")) << screen();
  type("5000,2500\r");
  ASSERT_TRUE(shows("내부점 Point:")) << screen();
  type("\r");
  ASSERT_TRUE(shows("Command: ")) << screen();
  type("window 129\r");
  ASSERT_TRUE(shows("129> ")) << screen();
  const std::string columns = "1000's columns are 1 실명, 2 번호, 3 계산식, 4 면적(m2), 5 면적(평)";
  type("edit 1000 0,0 유희실\r");
  ASSERT_TRUE(shows("? column 0 of 1000 is hidden: " + columns + "\r\n129> ")) << screen();
  type("edit 1000 0,4 99\r");
  ASSERT_TRUE(
      shows("? row 0, column 4 (면적(m2)) of 1000 takes no typing: " + columns + "\r\n129> "))
      << screen();
  type("edit 1000 0,9 유희실\r");
  ASSERT_TRUE(shows("? 9 is not a column of 1000: " + columns + "\r\n129> ")) << screen();
  type("edit 1000 0,1 유희실\r");
  ASSERT_TRUE(shows("  1000 = 유희실 | 1 | 10.000 X 5.000 | ")) << screen();
  ASSERT_TRUE(shows("129> ")) << screen();
  EXPECT_EQ(screen().find("KEY = TEXT"), std::string::npos) << screen();
  type("end\r");
  ASSERT_TRUE(shows("Command: ")) << screen();
  type("QUIT\r");
  ASSERT_TRUE(shows("Save changes to ")) << screen();
  type("n\r");
  EXPECT_EQ(host_->wait("qvhost"), 0) << screen();
}

// The door's layer and colour dialog: each colour button says the colour the door keeps. A
// ByLayer colour was listed as its layer's colour number, the one its swatch shows.
TEST_F(TerminalReplies, TheDoorsColourButtonsSayTheColoursKept) {
  start();
  type("DoorPlanDraw\r");
  ASSERT_TRUE(shows("== 164: 문 그리기 ==")) << screen();
  ASSERT_TRUE(shows("\r\n> ")) << screen();
  type("click 1075\r");
  ASSERT_TRUE(shows("== 168: 레이어 및 색상 설정 ==")) << screen();
  for (const char* row :
       {"문(A):\"\r\n  [1108]", "문틀(B):\"\r\n  [1109]", "문턱(C):\"\r\n  [1110]"})
    ASSERT_TRUE(shows(std::string(row) + " button: ByLayer\r\n")) << row << screen();
  ASSERT_TRUE(shows("\r\n> ")) << screen();
  type("click 1109\r");
  ASSERT_TRUE(shows("Colour 1..255, bylayer, byblock or cancel")) << screen();
  type("3\r");
  ASSERT_TRUE(shows("  1109 = 3 (green)\r\n")) << screen();
  ASSERT_TRUE(shows("\r\n> ")) << screen();
  // ByBlock shows the layer's colour on the swatch, and is said as ByBlock.
  type("click 1110\r");
  ASSERT_TRUE(shows("Colour 1..255, bylayer, byblock or cancel")) << screen();
  type("byblock\r");
  ASSERT_TRUE(shows("  1110 = ByBlock\r\n")) << screen();
  ASSERT_TRUE(shows("\r\n> ")) << screen();
  type("list\r");
  ASSERT_TRUE(shows("  [1108] button: ByLayer\r\n")) << screen();
  ASSERT_TRUE(shows("  [1109] button: 3 (green)\r\n")) << screen();
  ASSERT_TRUE(shows("  [1110] button: ByBlock\r\n")) << screen();
  type("cancel\r");
  ASSERT_TRUE(shows("\r\n> ")) << screen();
  type("cancel\r");
  ASSERT_TRUE(shows("Command: ")) << screen();
  // The door command sets up its layer on first use: there is a drawing to save or not.
  type("QUIT\r");
  ASSERT_TRUE(shows("Save changes to ")) << screen();
  type("n\r");
  EXPECT_EQ(host_->wait("qvhost"), 0) << screen();
}

}  // namespace
}  // namespace qvhost
