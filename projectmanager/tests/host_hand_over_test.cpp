// The hand-over to a real host waiting at its terminal prompt: the host must serve its project
// link while idle, so that the drawing the project manager sends opens there at once, and a
// drawing it has open already must be made current, never opened a second time (each copy
// would then save over the other).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/os/message_channel.h"
#include "projectmanager/tests/project_fixture.h"
#include "testing/program_run.h"

namespace qv::pm::testing {
namespace {

class HostHandOverTest : public ProjectTest {
 protected:
  int tmux(const std::string& args) {
    return std::system(
        ("env -u TMUX tmux -L " + socket_ + " -f /dev/null " + args + " >/dev/null 2>&1").c_str());
  }
  std::string screen() {
    const fs::path file = dir() / "screen.txt";
    std::system(("env -u TMUX tmux -L " + socket_ + " capture-pane -p -J -S -100 -t t > '" +
                 file.string() + "' 2>/dev/null")
                    .c_str());
    return readFile(file);
  }
  void type(const std::string& text) {
    tmux("send-keys -t t -l '" + text + "'");
    tmux("send-keys -t t Enter");
  }
  // Waits up to ten seconds for `what` to hold.
  template <class What>
  static bool waitFor(What what) {
    for (int i = 0; i < 200; ++i) {
      if (what()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Starts the host in the tmux session with `drawing` (none when empty) and the project link,
  // and waits for its endpoints.
  void startHost(const fs::path& drawing = {}) {
    std::string env;
    for (const char* name : {"QV_REGISTRY", "QV_WINDOWS_DIR", "XDG_RUNTIME_DIR"})
      env += std::string(name) + "='" + std::getenv(name) + "' ";
    const std::string open = drawing.empty() ? std::string() : " '" + drawing.string() + "'";
    ASSERT_EQ(
        tmux("new-session -d -s t -x 120 -y 40 -c '" + dir().string() + "' \"env " + env +
             "QV_MODULE_DIR='" QV_MODULE_FOLDER "' ASAN_OPTIONS=detect_leaks=0 " QV_HOST_PROGRAM +
             open + " --load QvProjectArx; echo STATUS=\\$?; sleep 30\""),
        0);
    ASSERT_TRUE(waitFor([] {
      return !host::os::findEndpoints("QvProjectMsgDlg").empty() &&
             !host::os::findEndpoints("AutoCAD", host::os::TitleMatch::kPrefix).empty();
    })) << screen();
  }
  // The project manager hands its first drawing of `folder` to the host.
  void handOverFirstDrawing(const fs::path& folder, std::vector<std::string>& said) {
    start();
    openFolder(folder);
    view().SelectRow(0);
    view().report = [&said](const std::string& line) { said.push_back(line); };
    frame().OnCommand(CSuperGridView::kOpenInAcad);
    EXPECT_TRUE(frame().Ended());
    EXPECT_FALSE(presenter_.failed()) << presenter_.errors().front();
  }

  void TearDown() override {
    tmux("kill-server");
    ProjectTest::TearDown();
  }

  std::string socket_ = "qvpm" + std::to_string(::getpid());
};

TEST_F(HostHandOverTest, AHostIdleAtItsPromptOpensTheDrawingHandedOver) {
  const fs::path w = dir() / "w";
  writeFile(w / "plan.dxf",
            "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n0\n"
            "ENDSEC\n0\nEOF\n");
  startHost();
  std::vector<std::string> said;
  handOverFirstDrawing(w, said);
  // The program names the host that took the drawing, with the terminal a person finds it at.
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(
      said[0].find(" 도면을 실행 중인 QuarVent에 넘겼습니다: AutoCAD 2000 (qvhost), 프로세스 "),
      std::string::npos)
      << said[0];
  EXPECT_NE(said[0].find(", 터미널 /dev/pts/"), std::string::npos) << said[0];

  // Nothing was typed at the host: the drawing is open there as the current document.
  type("(getvar \"DWGNAME\")");
  EXPECT_TRUE(waitFor([&] { return screen().find("\"plan.dxf\"") != std::string::npos; }))
      << screen();
  type("QUIT");
  ASSERT_TRUE(waitFor([&] { return screen().find("STATUS=") != std::string::npos; })) << screen();
  EXPECT_EQ(qvtest::shownExitCode(screen(), "qvhost"), 0);
}

TEST_F(HostHandOverTest, ADrawingTheHostHasOpenIsMadeCurrentNotOpenedAgain) {
  const fs::path w = dir() / "w";
  writeFile(w / "A101.dxf",
            "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n0\n"
            "ENDSEC\n0\nEOF\n");
  startHost(w / "A101.dxf");
  // A line drawn and not saved yet: a second copy read from the file would not have it.
  type("line 0,0 10,0 ");
  ASSERT_TRUE(waitFor([&] {
    const std::string shown = screen();
    const std::size_t next = shown.rfind("Specify next point");
    return next != std::string::npos && shown.find("Command:", next) != std::string::npos;
  })) << screen();
  std::vector<std::string> said;
  handOverFirstDrawing(w, said);
  ASSERT_TRUE(waitFor([&] {
    return screen().find(
               "A101.dxf 도면은 이미 열려 있어서 다시 열지 않고 현재 도면으로 "
               "했습니다 (열린 도면 1개") != std::string::npos;
  })) << screen();
  type("DRAWINGS");
  ASSERT_TRUE(waitFor([&] { return screen().find("A101.dxf  (changed)") != std::string::npos; }))
      << screen();
  type("");
  type("QUIT");
  ASSERT_TRUE(waitFor([&] { return screen().find("Save changes to") != std::string::npos; }))
      << screen();
  type("n");
  ASSERT_TRUE(waitFor([&] { return screen().find("STATUS=") != std::string::npos; })) << screen();
  EXPECT_EQ(qvtest::shownExitCode(screen(), "qvhost"), 0);
  const std::string shown = screen();
  EXPECT_NE(shown.find("* 1  " + (w / "A101.dxf").string() + "  (changed)"), std::string::npos)
      << shown;
  EXPECT_EQ(shown.find("  2  "), std::string::npos) << shown;
}

}  // namespace
}  // namespace qv::pm::testing
