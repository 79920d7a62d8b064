// Starting programs without a shell: exit codes, arguments, environment, working folder,
// standard input and output, errors (a program the loader ends at once among them),
// termination, detaching, replacing the running program, finding programs by name and on PATH,
// and splitting command lines.
#include "host/os/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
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

// Gives a test a scratch folder, named by process id and test name, in which the started programs
// leave files. The tests judge a program by what it wrote there and by its exit code.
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

  // Uses EXPECT, since ASSERT cannot stand in a function that returns a value. A file that cannot
  // be read fails the test but still gives a string back.
  std::string contents(const fs::path& path) {
    std::string bytes;
    EXPECT_EQ(readWholeFile(path, bytes), ErrorStatus::eOk) << path;
    return bytes;
  }

  // Polls until done() holds or five seconds pass.
  template <class Done>
  static bool eventually(Done done) {
    // 500 rounds of 10 ms make the five seconds. The condition is asked once more after the loop,
    // so one that came true during the last sleep counts; it therefore has to bear being asked
    // again.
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
  // A program ended by a signal reports 128 plus the signal's number, as a shell does: the one
  // that kills itself with signal 9 gives 137.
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
    // None of the cases expects -1, so a wait that leaves the variable alone is noticed.
    int exitCode = -1;
    ASSERT_EQ(process.wait(exitCode), ErrorStatus::eOk);
    EXPECT_EQ(exitCode, c.exitCode) << c.program;
    EXPECT_FALSE(process.isRunning());
    EXPECT_EQ(process.wait(exitCode), ErrorStatus::eOk);  // a second wait gives the same
    EXPECT_EQ(exitCode, c.exitCode);
  }
}

TEST_F(ProcessTest, ArgumentsReachTheProgramUnchangedWithEnvironmentAndFolder) {
  // A shell in between would change or act on most of these: split at the space, strip quotes,
  // expand "$HOME", "*" and the backquotes, or run "touch injected". The empty string and the line
  // break check that arguments are not dropped or split.
  const std::vector<std::string> values = {
      "two words", "\"quoted\"",  "it's",       "$HOME", "*",    "; touch injected",
      "",          "back\\slash", "평면도.dxf", "a\nb",  "`id`", "-n"};
  // The argument after the script becomes the shell's $0, so the values start at $1 and "$@" gives
  // them one by one. printf puts each in brackets, which makes an empty value visible and keeps
  // "-n" from being read as an option.
  std::vector<std::string> arguments = {
      "-c",
      "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > args.txt; pwd > pwd.txt; "
      "printf '%s|%s' \"$QV_TEST_VALUE\" \"$HOME\" > env.txt",
      "sh"};
  arguments.insert(arguments.end(), values.begin(), values.end());
  ProcessOptions options;
  // The script names its files without a folder, so they are found in the checks below only if the
  // program really ran in this one.
  options.workingFolder = dir_;
  // One name is new and one replaces an inherited variable, so both adding and overriding are
  // covered.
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
  // The temporary folder may be reached through a symbolic link, so the expected path has its
  // links resolved.
  EXPECT_EQ(contents(dir_ / "pwd.txt"), fs::canonical(dir_).string() + "\n");
  EXPECT_EQ(contents(dir_ / "env.txt"), "a b|/nowhere");
  // This file would be there if the value with the semicolon had been run as a command.
  EXPECT_FALSE(fs::exists(dir_ / "injected"));
}

TEST_F(ProcessTest, StartFailuresAreErrors) {
  // A new file gets no execute permission from a stream. It exists, so the start has to report an
  // access error rather than a missing file.
  std::ofstream(dir_ / "not-executable") << "#!/bin/sh\n";
  struct Case {
    std::string program;
    fs::path folder;
    ErrorStatus status;
  };
  // In the fourth case the program exists and the working folder is missing, which counts as not
  // found too. An empty program name is refused in the same way.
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
    // With nothing started there is nothing to wait for; the uninitialised code is not read
    // afterwards.
    EXPECT_EQ(process.wait(exitCode), ErrorStatus::eInvalidInput);
  }
  Process held;
  ASSERT_EQ(held.start("/usr/bin/true", {}), ErrorStatus::eOk);
  // One object holds one program. A second start without a wait in between is refused, even if the
  // first program has already ended.
  EXPECT_EQ(held.start("/usr/bin/true", {}), ErrorStatus::eInvalidInput);
}

TEST_F(ProcessTest, InputAndOutputGoToTheFilesGiven) {
  std::ofstream(dir_ / "in.txt") << "typed\n";
  // The old text is longer than the 14 bytes that come, so a file not emptied first would still
  // show its tail.
  std::ofstream(dir_ / "out.txt") << "left from an earlier run, longer than what comes\n";
  ProcessOptions options;
  options.input = dir_ / "in.txt";
  options.output = dir_ / "out.txt";
  Process process;
  // The script copies its input, then writes to standard output and to standard error; the one
  // file has to receive all three in that order.
  ASSERT_EQ(process.start("sh", {"-c", "cat; echo out; echo err >&2"}, options), ErrorStatus::eOk);
  int exitCode = -1;
  ASSERT_EQ(process.wait(exitCode), ErrorStatus::eOk);
  EXPECT_EQ(contents(dir_ / "out.txt"), "typed\nout\nerr\n");

  // No input at all: the program reads its end at once. A file made for the output is the
  // user's alone.
  options.input = "/dev/null";
  options.output = dir_ / "new.txt";
  Process reader;
  // `read` fails at the end of the input, which makes the shell run the echo after "||".
  ASSERT_EQ(reader.start("sh", {"-c", "read line || echo ended"}, options), ErrorStatus::eOk);
  ASSERT_EQ(reader.wait(exitCode), ErrorStatus::eOk);
  EXPECT_EQ(contents(dir_ / "new.txt"), "ended\n");
  // The mask leaves the read, write and execute bits of owner, group and others. Nothing but read
  // and write for the owner may be set.
  EXPECT_EQ(fs::status(dir_ / "new.txt").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // A file that cannot be opened is not a missing program.
  for (auto [input, output] : std::vector<std::pair<fs::path, fs::path>>{
           {dir_ / "missing.txt", {}}, {{}, dir_ / "no" / "such" / "out.txt"}}) {
    ProcessOptions bad;
    bad.input = input;
    bad.output = output;
    std::string error;
    Process none;
    EXPECT_EQ(none.start("/bin/echo", {}, bad, &error), ErrorStatus::eFileAccessErr);
    // Each pair sets one path and leaves the other empty, so the one that is set is the file that
    // the message has to name.
    EXPECT_NE(error.find((input.empty() ? output : input).string()), std::string::npos) << error;
    EXPECT_FALSE(none.isStarted());
  }
}

TEST_F(ProcessTest, AWatchedStartThatEndsAtOnceWithAFailureIsAnError) {
  const std::string loader =
      "QvProject: error while loading shared libraries: libqvui.so.1: cannot open shared object "
      "file: No such file or directory";
  std::ofstream(dir_ / "not-executable") << "#!/bin/sh\n";
  struct Case {
    std::string program;
    std::vector<std::string> arguments;
    bool toFile;  // its output goes to a file the start reads
    ErrorStatus status;
    std::string error;
  };
  // The message is built from what the program wrote: in the first case the blank line is skipped,
  // the two leading spaces are trimmed and the exit status is added. Without a file, or with an
  // empty one, a general text stands in. Ending at once with status 0 is a success, and a failed
  // start keeps its own status.
  const std::vector<Case> cases = {
      {"sh",
       {"-c", "echo; echo '  " + loader + "' >&2; exit 127"},
       true,
       ErrorStatus::eFileAccessErr,
       loader + " (exit status 127)"},
      {"sh", {"-c", "exit 3"}, false, ErrorStatus::eFileAccessErr, "ended at once (exit status 3)"},
      {"sh",
       {"-c", "kill -9 $$"},
       true,
       ErrorStatus::eFileAccessErr,
       "ended at once (exit status 137)"},
      {"sh", {"-c", "echo fine"}, true, ErrorStatus::eOk, ""},
      {(dir_ / "no-such-program").string(), {}, false, ErrorStatus::eFileNotFound, ""},
      {(dir_ / "not-executable").string(), {}, false, ErrorStatus::eFileAccessErr, ""},
  };
  for (const Case& c : cases) {
    ProcessOptions options;
    // The cases share this file. The killed program writes nothing, so its expected message also
    // shows that the loader's line from the first case is gone.
    if (c.toFile) options.output = dir_ / "log.txt";
    std::string error;
    EXPECT_EQ(
        startWatched(c.program, c.arguments, options, std::chrono::milliseconds(2000), &error),
        c.status)
        << c.arguments.back();
    if (!c.error.empty()) {
      EXPECT_EQ(error, c.error);
    }
    if (c.status != ErrorStatus::eOk) {
      EXPECT_FALSE(error.empty()) << c.program;
    }
  }

  // A program still running when the watch ends has started, and runs on.
  ProcessOptions inFolder;
  inFolder.workingFolder = dir_;
  // `exec` puts sleep in the shell's place under the same process id, so the number in the file is
  // that of the program still running. Its 30 seconds are far longer than the 300 ms watch.
  ASSERT_EQ(startWatched("sh", {"-c", "echo $$ > pid.txt; exec sleep 30"}, inFolder,
                         std::chrono::milliseconds(300)),
            ErrorStatus::eOk);
  // The file can exist before its text does; the line break shows that the whole number is
  // written.
  ASSERT_TRUE(
      eventually([&] { return contents(dir_ / "pid.txt").find('\n') != std::string::npos; }));
  const pid_t id = pid_t(std::stol(contents(dir_ / "pid.txt")));
  // Signal 0 is not delivered; it just tests whether the process exists.
  EXPECT_EQ(::kill(id, 0), 0);
  ::kill(id, SIGKILL);
}

TEST_F(ProcessTest, AProgramIsFoundOnPathAsTheStartLooksForIt) {
  fs::create_directories(dir_ / "a");
  fs::create_directories(dir_ / "b");
  std::ofstream(dir_ / "a" / "qv-stand-in") << "#!/bin/sh\n";  // not executable: passed over
  std::ofstream(dir_ / "b" / "qv-stand-in") << "#!/bin/sh\n";
  fs::permissions(dir_ / "b" / "qv-stand-in", fs::perms::owner_all);
  // A folder on PATH that has the wanted name is no program. Its parent comes first in the PATH
  // set below.
  fs::create_directories(dir_ / "c" / "qv-folder");
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH",
           ((dir_ / "c").string() + ":" + (dir_ / "a").string() + ":" + (dir_ / "b").string() +
            ":" + path)
               .c_str(),
           1);
  // The search passes the folder without this name and the file that cannot be executed, and stops
  // at the third place on PATH.
  EXPECT_EQ(findProgram("qv-stand-in"), dir_ / "b" / "qv-stand-in");
  EXPECT_EQ(findProgram("qv-folder"), fs::path());
  EXPECT_EQ(findProgram("qv-no-such-program"), fs::path());
  EXPECT_EQ(findProgram(""), fs::path());
  ::setenv("PATH", path.c_str(), 1);
  // PATH is back to its old value and does not name this folder, so a name with a slash is looked
  // at directly. The execute permission still counts, as the next check shows.
  EXPECT_EQ(findProgram((dir_ / "b" / "qv-stand-in").string()), dir_ / "b" / "qv-stand-in");
  EXPECT_EQ(findProgram((dir_ / "a" / "qv-stand-in").string()), fs::path());
  // The folder differs between systems, so just the last part is compared.
  EXPECT_EQ(findProgram("sh").filename(), "sh");
}

TEST_F(ProcessTest, ReplacingTheProgramRunsTheOtherInItsPlaceOrSaysWhyNot) {
  // A child replaces itself: the exit code and the output are the other program's.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // A replacement that succeeds does not return, so it has to happen in a child. Code 99 is
  // reached only when it failed, and `_exit` ends the child without running the test program's own
  // clean-up.
  if (child == 0) {
    std::string script = "printf '%s|' \"$@\" > '" + (dir_ / "out.txt").string() + "'; exit 7";
    replaceProcess("sh", {"-c", script, "sh", "a b", "\"quoted\""});
    ::_exit(99);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit code has a meaning only after a normal end, so that is asserted before it is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_EQ(contents(dir_ / "out.txt"), "a b|\"quoted\"|");

  std::ofstream(dir_ / "not-executable") << "#!/bin/sh\n";
  // These run in the test program itself: the replacements have to fail and return, or the rest of
  // the tests would be gone.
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
  // Ignores SIGPIPE and keeps the former handling in `before`. The call after the failed
  // replacement restores that and stores in `now` what was in force until then, which must still
  // be "ignored".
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
  // Case and an ".EXE" ending make no difference, but the rest must fit whole: "slee" does not
  // find "sleep".
  EXPECT_TRUE(contains(findProcessesByName("SLEEP.EXE"), sleeper.id()));
  EXPECT_FALSE(contains(findProcessesByName("slee"), sleeper.id()));

  ASSERT_EQ(sleeper.terminate(), ErrorStatus::eOk);
  int exitCode = -1;
  ASSERT_EQ(sleeper.wait(exitCode), ErrorStatus::eOk);
  // The signal's number is added to 128 here as well; SIGTERM is 15, so the code is 143.
  EXPECT_EQ(exitCode, 128 + SIGTERM);
  EXPECT_FALSE(sleeper.isRunning());
  EXPECT_EQ(sleeper.terminate(), ErrorStatus::eOk);  // already ended: nothing is signalled
  // The wait has collected the ended program, so it is no longer among the processes.
  EXPECT_FALSE(contains(findProcessesByName("sleep"), sleeper.id()));
}

TEST_F(ProcessTest, DetachedProgramRunsOnAndLeavesNoZombie) {
  ProcessOptions inFolder;
  inFolder.workingFolder = dir_;
  ASSERT_EQ(startDetached("/bin/sh", {"-c", "echo done > detached.txt"}, inFolder),
            ErrorStatus::eOk);
  EXPECT_TRUE(eventually([&] { return fs::exists(dir_ / "detached.txt"); }));

  pid_t id;
  {
    // The inner block ends the handle's life while its program still sleeps. The id is copied out
    // before that for the checks below.
    Process sleeper;
    ASSERT_EQ(sleeper.start("sleep", {"30"}), ErrorStatus::eOk);
    id = sleeper.id();
  }
  EXPECT_EQ(::kill(id, 0), 0);  // still running without its handle
  ::kill(id, SIGKILL);
  const fs::path entry = "/proc/" + std::to_string(id);
  // An ended process keeps its entry under /proc until its parent collects it, so the entry's
  // going shows that somebody did, though no handle was left to wait.
  EXPECT_TRUE(eventually([&] { return !fs::exists(entry); }));  // reaped, not a zombie
}

TEST_F(ProcessTest, OnlyAWebAddressGoesToTheDesktopsOpener) {
  // A stand-in opener on PATH that writes what it got.
  std::ofstream(dir_ / "xdg-open")
      << "#!/bin/sh\nprintf '%s|' \"$@\" > \"" + (dir_ / "opened.txt").string() + "\"\n";
  fs::permissions(dir_ / "xdg-open", fs::perms::owner_all);
  // The folder goes in front of the old PATH, so this opener is found before an installed one.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir_.string() + ":" + path).c_str(), 1);
  // The refused texts are another scheme, a bare path, something that begins like an option, a
  // scheme with nothing after it, an address with a space, a script and the empty text.
  for (const char* refused : {"file:///etc/passwd", "/usr/bin/xterm", "-x http://a", "http://",
                              "https://a b", "javascript:alert(1)", ""})
    EXPECT_EQ(openAddress(refused), ErrorStatus::eInvalidInput) << refused;
  // The scheme is accepted in capitals, and the check on the file below shows that the address is
  // handed over as typed.
  EXPECT_EQ(openAddress("HTTPS://quarvent.example/patch?a=1"), ErrorStatus::eOk);
  // Once the file exists the opener has been found and started, so PATH can go back. The shell
  // creates the file before printf fills it, hence the second wait for its size.
  EXPECT_TRUE(eventually([&] { return fs::exists(dir_ / "opened.txt"); }));
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(eventually([&] { return contents(dir_ / "opened.txt").size() > 0; }));
  // A single bar at the end means that the opener got one argument.
  EXPECT_EQ(contents(dir_ / "opened.txt"), "HTTPS://quarvent.example/patch?a=1|");
}

TEST(SplitCommandLine, FollowsTheWindowsStartUpRules) {
  struct Case {
    std::string text;
    std::vector<std::string> arguments;
  };
  // Backslashes are special only before a quote. In the third case three of them stand before one:
  // two make a single backslash and the third makes the quote a character. In the fourth, two make
  // one backslash and the quote closes. Two quotes inside quotes give one, and an empty pair on
  // its own is an empty argument.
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
