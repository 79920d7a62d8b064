// A program outside the host must run the same on a script (from a file or standard input) and
// at a terminal, answer its dialogs and windows from the script's directives, and fail with
// status 1 naming the line where the script cannot go on.
#include "host/ui/program_front_end.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "host/editor/script_reader.h"
#include "host/os/ini_file.h"
#include "host/ui/presenter.h"

namespace host::ui {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing output shows up as a failed
// comparison in the test and not as an error here.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A folder of its own for each test.
struct Folder {
  // The process number and the running test's name make the path, so test processes running side
  // by side do not meet in one folder. current_test_info() is null outside a running test, so a
  // Folder can be made only inside one.
  Folder() {
    path = fs::temp_directory_path() /
           ("qv_front_end_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same number may have left, since a stale output file
    // could otherwise be read as this run's.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

// Status stays -1 unless the program exited by itself; a real exit status is 0 to 255, so the two
// cannot be confused.
struct ProgramRun {
  int status = -1;
  std::string out, err;
};

// Runs the example program with `arguments` in `folder`, standard input from `input`.
ProgramRun tally(const Folder& folder, const std::string& arguments,
                 const std::string& input = "") {
  // The temporary stream closes at the end of this statement, so the input is fully on disk before
  // the shell opens it.
  std::ofstream(folder.path / "stdin.txt", std::ios::binary) << input;
  // The cd makes relative names such as "tally.scr" fall in the test's folder. The arguments go in
  // unquoted, so the shell splits "--script s.scr" into two.
  const std::string command = "cd '" + folder.path.string() + "' && " QV_TALLY_PROGRAM " " +
                              arguments + " <stdin.txt >stdout.txt 2>stderr.txt";
  ProgramRun r;
  int raw = std::system(command.c_str());
  // std::system returns a wait status, not the exit code; a program killed by a signal has no exit
  // code and gives -1.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = readAll(folder.path / "stdout.txt");
  r.err = readAll(folder.path / "stderr.txt");
  return r;
}

// Each block of directives follows the command whose dialog or window it drives. The total goes 5
// by "add 5", 8 by the panel's Add with step 3, 9 by "add 1" and 12 by the second Add. The panel
// is addressed once by its title and once by its number, 200.
const char* const kScript =
    "; a tally driven through its dialog and its panel\n"
    "add 5\n"
    "settings\n"
    "#dialog Settings\n"
    "#set 1001 3\n"
    "#close ok\n"
    "panel\n"
    "total\n"
    "#window Panel\n"
    "#click 1002\n"
    "#click 1003\n"
    "#wait 1031 Done 10\n"
    "#end\n"
    "add 1\n"
    "#window 200\n"
    "#click 1002\n"
    "#close cancel\n"
    "#end\n"
    "total\n"
    "save tally.ini\n";

// The start argument belongs to the program and the script argument to the front end, so the first
// pass also shows that the two can be mixed.
TEST(ProgramFrontEnd, AScriptFromAFileOrStandardInputRunsToItsEnd) {
  for (bool fromFile : {true, false}) {
    Folder f;
    std::ofstream(f.path / "tally.scr") << kScript;
    ProgramRun r =
        fromFile ? tally(f, "--start=0 --script tally.scr") : tally(f, "--script -", kScript);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Commands are echoed behind the prompt but directives are not. The first total is still 5
    // because the window block that adds 3 comes after that command.
    EXPECT_EQ(r.out,
              "tally> add 5\ntally> settings\ntally> panel\ntally> total\ntotal 5\n"
              "tally> add 1\ntally> total\ntotal 12\ntally> save tally.ini\n");
    EXPECT_EQ(os::getProfileInt("Tally", "Total", 0, f.path / "tally.ini"), 12);
    EXPECT_EQ(os::getProfileInt("Tally", "Step", 0, f.path / "tally.ini"), 3);
  }
}

TEST(ProgramFrontEnd, AScriptThatCannotGoOnEndsWithStatusOneNamingItsLine) {
  // Both streams are compared whole: the output shows how far the script got before it stopped,
  // the error text which line is blamed.
  struct Case {
    const char* script;
    const char* err;
    const char* out;
  };
  const Case cases[] = {
      {"add 1\nfrobnicate\ntotal\n", "tally: s.scr:2: unknown command: frobnicate\n",
       "tally> add 1\ntally> frobnicate\n"},
      {"add 1\n#window Panel\n#click 1002\n#end\ntotal\n",
       "tally: s.scr:2: no window Panel is open\n", "tally> add 1\n"},
      {"panel\n#window Panel\n#wait 1031 Done 0.2\n#end\n",
       "tally: s.scr:3: dialog 200 \"Panel\": cannot wait 1031 \"Done\" 0.2s: gave up after 0.2 s: "
       "1031 shows \"Idle\"\n",
       "tally> panel\n"},
      {"settings\n#dialog Settings\n#set 1001 500\n#close ok\n#close cancel\n",
       "tally: s.scr:1: unexpected message box \"Please enter an integer between 1 and 100.\"\n",
       "tally> settings\n"},
      {"add 1\n#dialog Settings\n#close ok\ntotal\n",
       "tally: s.scr:2: dialog Settings was never used\n", "tally> add 1\ntally> total\ntotal 1\n"},
      {"#nonsense\nadd 1\n#click\n",
       "tally: s.scr:1: unknown directive; line skipped: #nonsense\n"
       "tally: s.scr:3: #click: needs a control\n",
       ""},
  };
  for (const Case& c : cases) {
    Folder f;
    std::ofstream(f.path / "s.scr") << c.script;
    ProgramRun r = tally(f, "--script s.scr");
    EXPECT_EQ(r.status, 1) << c.script;
    EXPECT_EQ(r.err, c.err) << c.script;
    EXPECT_EQ(r.out, c.out) << c.script;
  }
  Folder f;
  ProgramRun r = tally(f, "--script missing.scr");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tally: missing.scr: no such script\n");
  // The front end passes on what it does not know, and the program's own start callback refuses
  // it; the front end puts the name before the message.
  r = tally(f, "--colour --script -", "");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tally: unknown argument --colour\n");
}

// A run in the process itself leaves no directive hook nor presenter behind, whether it ran to
// its end or stopped: the next run of the process must not read this one's failures.
TEST(ProgramFrontEnd, ARunLeavesNothingInstalledBehindIt) {
  Program echo;
  echo.name = "echo";
  echo.command = [](const std::string& line, std::ostream& out, std::string&) {
    out << line << "\n";
    return true;
  };
  // The first script runs to its end; the second stops because its dialog block answers a dialog
  // that the echo program never opens.
  for (const char* script : {"one\ntwo\n", "one\n#dialog Gone\n#close ok\ntwo\n"}) {
    std::istringstream in(script);
    std::ostringstream out, err;
    runProgram(echo, {"--script", "-"}, in, out, err);
    EXPECT_EQ(editor::directiveHandler(), nullptr) << script;
    // With no presenter installed the refusing default answers a Yes/No box with IDNO; one left
    // over from the run could answer otherwise or record a failure.
    EXPECT_EQ(currentPresenter().messageBox("Go on?", "", MB_YESNO), IDNO) << script;
  }
}

// A script the project manager's users save in code page 949 reached the program as bytes that
// are no UTF-8: a Korean drawing name in it named no file.
TEST(ProgramFrontEnd, AScriptIsReadInItsOwnCoding) {
  const std::string korean = "open \xED\x95\x9C\xEA\xB8\x80.dxf";  // "open 한글.dxf"
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"UTF-8", korean + "\n"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + korean + "\n"},
      {"code page 949", "open \xC7\xD1\xB1\xDB.dxf\r\n"},
  };
  // All three codings must reach the command as the same UTF-8 text, without the byte order mark
  // and without the carriage return of the third case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> ran;
    Program program;
    program.name = "p";
    program.command = [&](const std::string& line, std::ostream&, std::string&) {
      ran.push_back(line);
      return true;
    };
    for (bool fromFile : {true, false}) {
      // The list is shared by the file pass and the standard input pass, so it is emptied before
      // each.
      ran.clear();
      Folder f;
      std::ofstream(f.path / "k.scr", std::ios::binary) << c.bytes;
      std::istringstream in(c.bytes);
      std::ostringstream out, err;
      const std::vector<std::string> args = {"--script",
                                             fromFile ? (f.path / "k.scr").string() : "-"};
      EXPECT_EQ(runProgram(program, args, in, out, err), 0) << err.str();
      EXPECT_EQ(ran, std::vector<std::string>{korean}) << fromFile;
    }
  }
}

// tmux on a socket of its own, ended with the test.
struct Tmux {
  Tmux() : socket("qvfe" + std::to_string(::getpid())) {}
  ~Tmux() { run("kill-server"); }
  // Clearing TMUX lets the test run from inside another session, and the empty configuration keeps
  // a user's settings from changing how it behaves. The result is the shell's wait status, 0 on
  // success.
  int run(const std::string& args) const {
    return std::system(
        ("env -u TMUX tmux -L " + socket + " -f /dev/null " + args + " >/dev/null 2>&1").c_str());
  }
  std::string screen(const Folder& f) const {
    const fs::path file = f.path / "screen.txt";
    // Starts 200 lines back in the scrollback, so text that has left the visible pane is still
    // found.
    std::system(("env -u TMUX tmux -L " + socket + " capture-pane -p -S -200 -t t > '" +
                 file.string() + "' 2>/dev/null")
                    .c_str());
    return readAll(file);
  }
  std::string socket;
};

TEST(ProgramFrontEnd, AProgramThatEndsItselfStopsTheScriptAndTheTerminal) {
  // An empty mode passes no arguments, which makes the front end read its input as a terminal.
  for (const char* mode : {"--script", ""}) {
    bool ended = false;
    std::vector<std::string> ran;
    Program program;
    program.name = "p";
    program.command = [&](const std::string& line, std::ostream&, std::string&) {
      ran.push_back(line);
      // The command that ends the program still succeeds; it is the ended callback, asked
      // afterwards, that keeps "b" from running. The status stays 0 because ending this way is no
      // failure.
      ended = line == "end";
      return true;
    };
    program.ended = [&] { return ended; };
    std::istringstream in("a\nend\nb\n");
    std::ostringstream out, err;
    std::vector<std::string> args;
    if (*mode) args = {mode, "-"};
    EXPECT_EQ(runProgram(program, args, in, out, err), 0) << mode << err.str();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "end"})) << mode;
  }
}

// A file the program writes as it ends (its window closed at "quit" or the script's end) that
// cannot be written is said, and the run ends 1, on a script and at the terminal alike.
TEST(ProgramFrontEnd, AWriteThatFailsAsTheProgramEndsIsSaidAndEndsTheRunWithOne) {
  for (const char* mode : {"--script -", ""}) {
    SCOPED_TRACE(*mode ? "script" : "terminal");
    // The tally's command function knows no "quit", so the front end has to take that line itself;
    // the empty string lets the input simply run out.
    for (const char* end : {"quit\n", ""}) {
      Folder f;
      std::ofstream(f.path / "total.txt") << "old\n";
      fs::permissions(f.path / "total.txt", fs::perms::all, fs::perm_options::remove);
      // The "keep" command only remembers the path, so it succeeds here; the write is tried when
      // the program finishes.
      const ProgramRun r = tally(f, mode, std::string("add 2\nkeep total.txt\n") + end);
      EXPECT_EQ(r.status, 1) << r.out << r.err;
      const std::string said = (f.path / "total.txt").string() + ": the file is read-only\n";
      // A script run reports on standard error, a terminal run among its ordinary output.
      EXPECT_NE((*mode ? r.err : r.out).find(said), std::string::npos) << r.out << r.err;
      // The permissions come back before the file is read, and the second run below needs them to
      // write it.
      fs::permissions(f.path / "total.txt", fs::perms::owner_all, fs::perm_options::add);
      EXPECT_EQ(readAll(f.path / "total.txt"), "old\n");

      // Written, the run ends 0.
      const ProgramRun written = tally(f, mode, std::string("add 2\nkeep total.txt\n") + end);
      EXPECT_EQ(written.status, 0) << written.out << written.err;
      EXPECT_EQ(readAll(f.path / "total.txt"), "2\n");
    }
  }
}

TEST(ProgramFrontEnd, APersonAtATerminalGetsTheScriptsResult) {
  Folder scripted;
  std::ofstream(scripted.path / "tally.scr") << kScript;
  ASSERT_EQ(tally(scripted, "--script tally.scr").status, 0);

  Folder f;
  Tmux tmux;
  // The dollar sign is escaped so that the pane's shell, not the one started by std::system,
  // expands the exit status. The sleep holds the pane open after the program ends, or there would
  // be no screen left to capture.
  ASSERT_EQ(tmux.run("new-session -d -s t -x 150 -y 60 -c '" + f.path.string() + "' \"" +
                     QV_TALLY_PROGRAM "; echo STATUS=\\$?; sleep 60\""),
            0);
  // The same steps as the script in the words a person types: "Step = 3" for the set directive,
  // "ok" for the close, and no "#" before the window's lines.
  const char* const typed[] = {
      "add 5",     "settings",    "Step = 3",       "ok",  "panel", "total",      "window Panel",
      "click Add", "click Count", "wait 1031 Done", "end", "add 1", "window 200", "click Add",
      "cancel",    "total",       "save tally.ini", "quit"};
  for (const char* line : typed) {
    std::string quoted;
    // A single quote cannot stand inside a single-quoted shell word, so it is written as close,
    // escaped quote, reopen.
    for (const char* c = line; *c; ++c)
      quoted += *c == '\'' ? std::string("'\\''") : std::string(1, *c);
    // The -l flag sends the text literally, so no word is taken for a key name; Enter is sent
    // apart because there the key is meant.
    tmux.run("send-keys -t t -l '" + quoted + "'");
    tmux.run("send-keys -t t Enter");
  }
  std::string screen;
  // Polls for up to 300 rounds of 100 ms, about 30 seconds, and stops as soon as the status line
  // shows.
  for (int i = 0; i < 300 && screen.find("STATUS=") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    screen = tmux.screen(f);
  }
  EXPECT_NE(screen.find("STATUS=0"), std::string::npos) << screen;
  EXPECT_NE(screen.find("total 12"), std::string::npos) << screen;
  EXPECT_EQ(readAll(f.path / "tally.ini"), readAll(scripted.path / "tally.ini"));
}

}  // namespace
}  // namespace host::ui
