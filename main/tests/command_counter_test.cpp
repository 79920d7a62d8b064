// The command counter: counts in QVCMDCNT.LOG after scripts of commands and LISP calls, the
// start-up loading switch, and increments from several processes at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/os/ini_file.h"
#include "main/Tallyman/command_count_file.h"
#include "main/Tallyman/command_count_reactor.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace {

using qvtest::HeadlessHost;
using qvtest::TempInstall;

// Drives the command counter through scripts in a headless host over a temporary install, then
// reads the count file back from the Info folder. The fixture registers its stub commands and
// loads the module before each test. Two tests do without the host: one checks the LISP name
// parser alone, the other forks processes that count into one shared file.
constexpr const char* kSection = "COMMAND COUNT";

class CommandCounterTest : public ::testing::Test {
 protected:
  // The stubs have empty bodies because counting depends on the command's name alone. The global
  // names carry a "Qv" prefix, so the tests also exercise the lookup of local names.
  void SetUp() override {
    auto& commands = host.session().commands();
    for (auto [global, local] : {std::pair{"QvWallDraw", "WallDraw"}, {"QvLibMan", "LibMan"}})
      commands.addCommand("QV_COUNTER_TEST", global, local, 0, [] {});
    ASSERT_EQ(host.load("Tallyman"), "");
  }

  // Loads the file afresh on each call, so it sees what the last script wrote. A file that cannot
  // be loaded gives nullopt too.
  std::optional<std::string> count(const std::string& key) {
    host::os::IniFile file;
    if (file.load(install.info() / "QVCMDCNT.LOG") != host::ErrorStatus::eOk) return std::nullopt;
    return file.value(kSection, key);
  }

  // Members are built in declaration order and destroyed in reverse, so the install exists before
  // the host starts and outlives it.
  TempInstall install;
  HeadlessHost host;
};

TEST_F(CommandCounterTest, ScriptOfCommandsCountsProductCommandsOnly) {
  std::string error;
  // The defun is a LISP expression as well, but it parses to "HANMET () 1", which is not a counted
  // name; only the call adds to Hanmet.
  ASSERT_TRUE(
      host.runScript("wallDraw\n"
                     "QVWALLDRAW\n"
                     "line\n0,0\n10,0\n\n"
                     "(defun C:HANMET () 1)\n"
                     "(C:Hanmet)\n",
                     &error))
      << error;
  EXPECT_EQ(count("WallDraw"), "2");  // typed by its local and its global name, any case
  EXPECT_EQ(count("Hanmet"), "1");    // the table's spelling, from the LISP call
  EXPECT_EQ(count("LINE"), std::nullopt);
  EXPECT_EQ(count("line"), std::nullopt);

  ASSERT_TRUE(host.runScript("WallDraw\n"));
  EXPECT_EQ(count("WallDraw"), "3");
}

TEST_F(CommandCounterTest, UnknownCommandsLeaveNoFile) {
  ASSERT_TRUE(host.runScript("line\n0,0\n10,0\n\n"));
  EXPECT_FALSE(std::filesystem::exists(install.info() / "QVCMDCNT.LOG"));
}

TEST_F(CommandCounterTest, StoredCountsGoOnAndBadValuesCountFromZero) {
  install.writeFile("Info/QVCMDCNT.LOG",
                    "[COMMAND COUNT]\r\nWallDraw=41\r\nDdStart=abc\r\nZoom1=\r\n");
  // Defining the functions counts nothing, so DdStart and Zoom1 each gain one from the calls
  // below: "abc" and the empty value read as 0 and become 1.
  ASSERT_TRUE(host.runScript("(defun c:ddstart () 1)\n(defun c:zoom1 () 1)\n"));
  ASSERT_TRUE(host.runScript("WallDraw\n(C:DdStart)\n(C:Zoom1)\n"));
  EXPECT_EQ(count("WallDraw"), "42");
  EXPECT_EQ(count("DdStart"), "1");
  EXPECT_EQ(count("Zoom1"), "1");
}

// A count file stored under another case goes on counting; it was read as missing and its
// counts written over from zero.
TEST_F(CommandCounterTest, StoredCountsGoOnWhateverTheCaseOfTheFileName) {
  for (const char* stored : {"qvcmdcnt.log", "QvCmdCnt.Log"}) {
    SCOPED_TRACE(stored);
    install.writeFile(std::string("Info/") + stored, "[COMMAND COUNT]\r\nWallDraw=41\r\n");
    ASSERT_TRUE(host.runScript("WallDraw\n"));
    host::os::IniFile file;
    ASSERT_EQ(file.load(install.info() / stored), host::ErrorStatus::eOk);
    EXPECT_EQ(file.value(kSection, "WallDraw"), "42");
    EXPECT_FALSE(std::filesystem::exists(install.info() / "QVCMDCNT.LOG"));
    // Removed so that the next spelling is the only count file in the folder.
    std::filesystem::remove(install.info() / stored);
  }
}

TEST_F(CommandCounterTest, LibManSwitchesLispStartupLoadingOn) {
  auto& s = host.session();
  ASSERT_EQ(s.sysvars().getShort(s.currentDocument(), "ACADLSPASDOC"), 0);
  // An ordinary command first, to show that the switch does not follow just any command.
  ASSERT_TRUE(host.runScript("WallDraw\n"));
  EXPECT_EQ(s.sysvars().getShort(s.currentDocument(), "ACADLSPASDOC"), 0);
  ASSERT_TRUE(host.runScript("libman\n"));
  EXPECT_EQ(s.sysvars().getShort(s.currentDocument(), "ACADLSPASDOC"), 1);
}

TEST_F(CommandCounterTest, UnloadingDetachesTheReactor) {
  // Unloading removes the reactor from the session, so the command below still runs but no count
  // is written.
  ASSERT_EQ(host.modules().unload("Tallyman"), host::ErrorStatus::eOk);
  ASSERT_TRUE(host.runScript("WallDraw\n"));
  EXPECT_EQ(count("WallDraw"), std::nullopt);
}

// The cut runs from the first ':' to the last ')', wherever they stand: a trailing "(note)" stays
// in the result up to its own parenthesis, and a colon inside a string counts as the first.
TEST(LispExpressionCommand, TakesTheNameBetweenColonAndLastParenthesis) {
  struct Case {
    const char* expression;
    const char* command;
  } cases[] = {
      {"(C:WallDraw)", "WallDraw"}, {"(c:wallDraw) ; (note)", "wallDraw) ; (note"},
      {"WallDraw", "WallDraw"},     {"(setq a 1)", "(setq a 1"},
      {"(princ \"a:b\")", "b\""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qv::main::commandOfLispExpression(c.expression), c.command) << c.expression;
}

// Two host processes counting at once lose no increment.
TEST(CommandCountFile, ConcurrentProcessesLoseNoIncrement) {
  TempInstall install;
  constexpr int kProcesses = 4, kCounts = 40;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool ok = true;
      // The call stands before `&& ok` so that one failure does not short-circuit the remaining
      // increments.
      for (int i = 0; i < kCounts; ++i)
        ok = qv::main::countCommand("walldraw") && ok;
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  // Every child must have finished before the total is read: 4 processes of 40 counts make 160,
  // stored under "WallDraw" although "walldraw" was passed.
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(host::os::getProfileString(kSection, "WallDraw", "", qv::main::commandCountFile()),
            std::to_string(kProcesses * kCounts));
}

}  // namespace
