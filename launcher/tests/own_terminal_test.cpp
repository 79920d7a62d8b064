// A program that reads a person's terminal, started from another that holds it, must get a
// terminal of its own with every argument whole (tmux splits its commands at a word ending in
// ';', as a search path with an empty last folder does), or be left to the person with a
// command a shell takes as it is; a starter that fails at once must be reported.
#include "launcher/common/own_terminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "launcher/tests/launcher_fixture.h"

namespace qv::launch {
namespace {

namespace fs = std::filesystem;

class OwnTerminalTest : public testing::LauncherFixture {
 protected:
  void SetUp() override {
    LauncherFixture::SetUp();
    for (const char* name : {"PATH", "TMUX", "DISPLAY", "WAYLAND_DISPLAY"}) {
      const char* old = std::getenv(name);
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      ::unsetenv(name);
    }
    fs::create_directories(dir() / "bin");
    ::setenv("PATH", (dir() / "bin").c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_)
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    LauncherFixture::TearDown();
  }
  void standIn(const std::string& name, const std::string& body) {
    writeFile(dir() / "bin" / name, "#!/bin/sh\n" + body + "\n");
    fs::permissions(dir() / "bin" / name, fs::perms::owner_all);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(OwnTerminalTest, EachArgumentReachesTheProgramWholeWhereverItStarts) {
  const std::vector<std::string> args{"/w/a plan.dxf", "/s", "/i;/i/R14;"};
  OwnTerminal t = chooseOwnTerminal("/acad/qvhost", args, "/w/#1", "qvhost");
  EXPECT_EQ(t.way, OwnTerminal::Way::kByHand);
  // Typed in another shell it finds this program's registry, as a tmux window does.
  EXPECT_TRUE(t.commandLine.starts_with("cd '/w/#1' && ")) << t.commandLine;
  EXPECT_NE(t.commandLine.find(" QV_REGISTRY=" + (dir() / "registry").string() + " "),
            std::string::npos)
      << t.commandLine;
  EXPECT_TRUE(t.commandLine.ends_with(" /acad/qvhost '/w/a plan.dxf' /s '/i;/i/R14;'"))
      << t.commandLine;

  standIn("x-terminal-emulator", "");
  ::setenv("DISPLAY", ":0", 1);
  t = chooseOwnTerminal("/acad/qvhost", args, "/w/#1", "qvhost");
  EXPECT_EQ(t.way, OwnTerminal::Way::kTerminalWindow);
  EXPECT_EQ(t.arguments,
            (std::vector<std::string>{"-e", "/acad/qvhost", "/w/a plan.dxf", "/s", "/i;/i/R14;"}));

  standIn("tmux", "");
  ::setenv("TMUX", "/tmp/tmux-1/default,1,0", 1);
  t = chooseOwnTerminal("/acad/qvhost", args, "/w/#1", "qvhost");
  EXPECT_EQ(t.way, OwnTerminal::Way::kTmuxWindow);
  EXPECT_EQ(t.starter, (dir() / "bin" / "tmux").string());
  ASSERT_GE(t.arguments.size(), 15u);
  EXPECT_EQ(std::vector<std::string>(t.arguments.begin(), t.arguments.begin() + 5),
            (std::vector<std::string>{"new-window", "-n", "qvhost", "-c", "/w/##1"}));
  // The window has this program's registry, as the tmux server's environment has not.
  const auto registry = std::find(t.arguments.begin(), t.arguments.end(),
                                  "QV_REGISTRY=" + (dir() / "registry").string());
  ASSERT_NE(registry, t.arguments.end());
  EXPECT_EQ(*(registry - 1), "-e");
  EXPECT_EQ(std::vector<std::string>(t.arguments.end() - 10, t.arguments.end()),
            (std::vector<std::string>{"--", "/acad/qvhost", "/w/a plan.dxf", "/s", "/i;/i/R14\\;",
                                      ";", "set-option", "-w", "remain-on-exit", "failed"}));
}

TEST_F(OwnTerminalTest, AStarterThatFailsAtOnceIsReportedWithWhatItSaid) {
  standIn("tmux", "echo 'no server running on /tmp/tmux-1/default' >&2\nexit 1");
  ::setenv("TMUX", "/tmp/tmux-1/default,1,0", 1);
  const OwnTerminal t = chooseOwnTerminal("/acad/qvhost", {}, dir(), "qvhost");
  std::string why;
  EXPECT_EQ(startInOwnTerminal(t, dir(), dir() / "start.log", &why),
            host::ErrorStatus::eFileAccessErr);
  EXPECT_NE(why.find("no server running"), std::string::npos) << why;
  std::string none;
  EXPECT_EQ(startInOwnTerminal(OwnTerminal{}, dir(), {}, &none), host::ErrorStatus::eNotApplicable);
}

}  // namespace
}  // namespace qv::launch
