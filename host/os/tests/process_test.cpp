// Starting programs without a shell: exit codes, arguments, environment, working folder,
// errors, termination, detaching, replacing the running program, finding programs by name and
// splitting command lines.
#include "host/os/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/os/atomic_file.h"

namespace host::os {
namespace {

namespace fs = std::filesystem;

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv_process_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string contents(const fs::path& path) {
    std::string bytes;
    EXPECT_EQ(readWholeFile(path, bytes), ErrorStatus::eOk) << path;
    return bytes;
  }

  // Polls until done() holds or five seconds pass.
  template <class Done>
  static bool eventually(Done done) {
    for (int i = 0; i < 500 && !done(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
  }

  fs::path dir_;
};

bool contains(const std::vector<pid_t>& ids, pid_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST_F(ProcessTest, WaitGivesTheExitCode) {
  struct Case {
    std::string program;
    std::vector<std::string> arguments;
    int exitCode;
  };
  const std::vector<Case> cases = {
      {"/bin/echo", {"hello"}, 0}, {"/usr/bin/true", {}, 0},
      {"/usr/bin/false", {}, 1},   {"true", {}, 0},  // found on PATH
      {"sh", {"-c", "exit 7"}, 7}, {"sh", {"-c", "kill -9 $$"}, 128 + 9},
  };
  for (const Case& c : cases) {
    Process process;
    std::string error;
    ASSERT_EQ(process.start(c.program, c.arguments, {}, &error), ErrorStatus::eOk) << error;
    EXPECT_GT(process.id(), 0);
    int exitCode = -1;
    ASSERT_EQ(process.wait(exitCode), ErrorStatus::eOk);
    EXPECT_EQ(exitCode, c.exitCode) << c.program;
    EXPECT_FALSE(process.isRunning());
    EXPECT_EQ(process.wait(exitCode), ErrorStatus::eOk);  // a second wait gives the same
    EXPECT_EQ(exitCode, c.exitCode);
  }
}

TEST_F(ProcessTest, ArgumentsReachTheProgramUnchangedWithEnvironmentAndFolder) {
  const std::vector<std::string> values = {
      "two words", "\"quoted\"",  "it's",       "$HOME", "*",    "; touch injected",
      "",          "back\\slash", "평면도.dxf", "a\nb",  "`id`", "-n"};
  std::vector<std::string> arguments = {
      "-c",
      "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > args.txt; pwd > pwd.txt; "
      "printf '%s|%s' \"$QV_TEST_VALUE\" \"$HOME\" > env.txt",
      "sh"};
  arguments.insert(arguments.end(), values.begin(), values.end());
  ProcessOptions options;
  options.workingFolder = dir_;
  options.environment = {{"QV_TEST_VALUE", "a b"}, {"HOME", "/nowhere"}};

  Process process;
  ASSERT_EQ(process.start("/bin/sh", arguments, options), ErrorStatus::eOk);
  int exitCode = -1;
  ASSERT_EQ(process.wait(exitCode), ErrorStatus::eOk);
  EXPECT_EQ(exitCode, 0);

  std::string expected;
  for (const auto& value : values)
    expected += "[" + value + "]\n";
  EXPECT_EQ(contents(dir_ / "args.txt"), expected);
  EXPECT_EQ(contents(dir_ / "pwd.txt"), fs::canonical(dir_).string() + "\n");
  EXPECT_EQ(contents(dir_ / "env.txt"), "a b|/nowhere");
  EXPECT_FALSE(fs::exists(dir_ / "injected"));
}

TEST_F(ProcessTest, StartFailuresAreErrors) {
  std::ofstream(dir_ / "not-executable") << "#!/bin/sh\n";
  struct Case {
    std::string program;
    fs::path folder;
    ErrorStatus status;
  };
  const std::vector<Case> cases = {
      {"/no/such/program", {}, ErrorStatus::eFileNotFound},
      {"qv-no-such-program", {}, ErrorStatus::eFileNotFound},
      {"", {}, ErrorStatus::eFileNotFound},
      {"/bin/echo", dir_ / "missing", ErrorStatus::eFileNotFound},
      {(dir_ / "not-executable").string(), {}, ErrorStatus::eFileAccessErr},
  };
  for (const Case& c : cases) {
    Process process;
    ProcessOptions options;
    options.workingFolder = c.folder;
    std::string error;
    EXPECT_EQ(process.start(c.program, {}, options, &error), c.status) << c.program;
    EXPECT_FALSE(error.empty()) << c.program;
    EXPECT_FALSE(process.isStarted());
    int exitCode;
    EXPECT_EQ(process.wait(exitCode), ErrorStatus::eInvalidInput);
  }
  Process held;
  ASSERT_EQ(held.start("/usr/bin/true", {}), ErrorStatus::eOk);
  EXPECT_EQ(held.start("/usr/bin/true", {}), ErrorStatus::eInvalidInput);
}

TEST_F(ProcessTest, ReplacingTheProgramRunsTheOtherInItsPlaceOrSaysWhyNot) {
  // A child replaces itself: the exit code and the output are the other program's.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string script = "printf '%s|' \"$@\" > '" + (dir_ / "out.txt").string() + "'; exit 7";
    replaceProcess("sh", {"-c", script, "sh", "a b", "\"quoted\""});
    ::_exit(99);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_EQ(contents(dir_ / "out.txt"), "a b|\"quoted\"|");

  std::ofstream(dir_ / "not-executable") << "#!/bin/sh\n";
  for (auto [program, expected] : std::vector<std::pair<std::string, ErrorStatus>>{
           {"/no/such/program", ErrorStatus::eFileNotFound},
           {"qv-no-such-program", ErrorStatus::eFileNotFound},
           {"", ErrorStatus::eFileNotFound},
           {(dir_ / "not-executable").string(), ErrorStatus::eFileAccessErr}}) {
    std::string error;
    EXPECT_EQ(replaceProcess(program, {}, &error), expected) << program;
    EXPECT_FALSE(error.empty()) << program;
  }
  // A failed replacement leaves the program's signal handling as it was.
  struct sigaction ignored = {}, now = {};
  ignored.sa_handler = SIG_IGN;
  struct sigaction before;
  ASSERT_EQ(::sigaction(SIGPIPE, &ignored, &before), 0);
  EXPECT_EQ(replaceProcess("/no/such/program", {}), ErrorStatus::eFileNotFound);
  ::sigaction(SIGPIPE, &before, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
}

TEST_F(ProcessTest, RunningProgramIsFoundByNameAndTerminated) {
  Process sleeper;
  ASSERT_EQ(sleeper.start("sleep", {"30"}), ErrorStatus::eOk);
  EXPECT_TRUE(sleeper.isRunning());
  EXPECT_TRUE(contains(findProcessesByName("sleep"), sleeper.id()));
  EXPECT_TRUE(contains(findProcessesByName("SLEEP.EXE"), sleeper.id()));
  EXPECT_FALSE(contains(findProcessesByName("slee"), sleeper.id()));

  ASSERT_EQ(sleeper.terminate(), ErrorStatus::eOk);
  int exitCode = -1;
  ASSERT_EQ(sleeper.wait(exitCode), ErrorStatus::eOk);
  EXPECT_EQ(exitCode, 128 + SIGTERM);
  EXPECT_FALSE(sleeper.isRunning());
  EXPECT_EQ(sleeper.terminate(), ErrorStatus::eOk);  // already ended: nothing is signalled
  EXPECT_FALSE(contains(findProcessesByName("sleep"), sleeper.id()));
}

TEST_F(ProcessTest, DetachedProgramRunsOnAndLeavesNoZombie) {
  ASSERT_EQ(startDetached("/bin/sh", {"-c", "echo done > detached.txt"}, {dir_, {}}),
            ErrorStatus::eOk);
  EXPECT_TRUE(eventually([&] { return fs::exists(dir_ / "detached.txt"); }));

  pid_t id;
  {
    Process sleeper;
    ASSERT_EQ(sleeper.start("sleep", {"30"}), ErrorStatus::eOk);
    id = sleeper.id();
  }
  EXPECT_EQ(::kill(id, 0), 0);  // still running without its handle
  ::kill(id, SIGKILL);
  const fs::path entry = "/proc/" + std::to_string(id);
  EXPECT_TRUE(eventually([&] { return !fs::exists(entry); }));  // reaped, not a zombie
}

TEST_F(ProcessTest, OnlyAWebAddressGoesToTheDesktopsOpener) {
  // A stand-in opener on PATH that writes what it got.
  std::ofstream(dir_ / "xdg-open")
      << "#!/bin/sh\nprintf '%s|' \"$@\" > \"" + (dir_ / "opened.txt").string() + "\"\n";
  fs::permissions(dir_ / "xdg-open", fs::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir_.string() + ":" + path).c_str(), 1);
  for (const char* refused : {"file:///etc/passwd", "/usr/bin/xterm", "-x http://a", "http://",
                              "https://a b", "javascript:alert(1)", ""})
    EXPECT_EQ(openAddress(refused), ErrorStatus::eInvalidInput) << refused;
  EXPECT_EQ(openAddress("HTTPS://quarvent.example/patch?a=1"), ErrorStatus::eOk);
  EXPECT_TRUE(eventually([&] { return fs::exists(dir_ / "opened.txt"); }));
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(eventually([&] { return contents(dir_ / "opened.txt").size() > 0; }));
  EXPECT_EQ(contents(dir_ / "opened.txt"), "HTTPS://quarvent.example/patch?a=1|");
}

TEST(SplitCommandLine, FollowsTheWindowsStartUpRules) {
  struct Case {
    std::string text;
    std::vector<std::string> arguments;
  };
  const std::vector<Case> cases = {
      {R"(/s "C:\P;C:\P\2000;S")", {"/s", R"(C:\P;C:\P\2000;S)"}},
      {R"("C:\Program Files\acad.exe" /b "x y.scr")",
       {R"(C:\Program Files\acad.exe)", "/b", "x y.scr"}},
      {R"(a\\\"b)", {R"(a\"b)"}},
      {R"("a\\" b)", {R"(a\)", "b"}},
      {R"(a\\b)", {R"(a\\b)"}},
      {R"("he said ""hi""")", {R"(he said "hi")"}},
      {R"(a"b c"d)", {"ab cd"}},
      {R"(/t "")", {"/t", ""}},
      {"  \t ", {}},
      {"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(splitCommandLine(c.text), c.arguments) << c.text;
}

}  // namespace
}  // namespace host::os
