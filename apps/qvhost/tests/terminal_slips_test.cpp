// qvhost itself at a terminal, meeting a person's slips: the terminal window closed in the middle
// of the work, END typed after a window's button ran a command, a typo at a LISP pause. Each ends
// in a question or a named failure, never in a lost drawing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "apps/qvhost/tests/pty_program.h"
#include "host/db/line.h"
#include "host/dxf/dxf_reader.h"
#include "testing/program_run.h"
#include "testing/temp_install.h"

namespace qvhost {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A line of a drawing, rounded to the millimetre.
struct Seg {
  long x1, y1, x2, y2;
  bool operator==(const Seg&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seg& s) {
  return out << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

// The lines of a DXF file; {} when it cannot be read.
std::vector<Seg> linesOf(const fs::path& file) {
  host::dxf::ReadResult r = host::dxf::readDxfFile(file);
  std::vector<Seg> out;
  if (!r.db) return out;
  for (host::db::ObjectId id : r.db->modelSpaceEntities())
    if (auto* l = dynamic_cast<const host::db::Line*>(r.db->peek(id)))
      out.push_back({std::lround(l->startPoint().x), std::lround(l->startPoint().y),
                     std::lround(l->endPoint().x), std::lround(l->endPoint().y)});
  return out;
}

// A DXF drawing of lines on layer `layer`.
void writeDrawing(const fs::path& file, const std::vector<Seg>& lines,
                  const std::string& layer = "0") {
  std::ofstream out(file);
  out << "0\nSECTION\n2\nENTITIES\n";
  for (const Seg& s : lines)
    out << "0\nLINE\n8\n"
        << layer << "\n10\n"
        << s.x1 << "\n20\n"
        << s.y1 << "\n11\n"
        << s.x2 << "\n21\n"
        << s.y2 << "\n";
  out << "0\nENDSEC\n0\nEOF\n";
}

// How qvhost is started at the terminal.
struct Start {
  std::vector<std::string> args;
  // The registry store (QV_REGISTRY); the test folder's own, with no install record, when empty.
  fs::path registry;
  // Else the output goes to out.txt, and lines are read as typed.
  bool lineEditor = true;
  // 0: qvhost leads the terminal's session, and SIGHUP comes with the hang-up. Else a shell
  // leads it and passes SIGHUP on this many milliseconds later; never when negative.
  int hangUpPassedOnMs = 0;
};

volatile std::sig_atomic_t shellHungUp = 0;
void onShellHangUp(int) {
  shellHungUp = 1;
}

// Stands for the person's shell leading the terminal's session: runs `program` as its job in
// the foreground and passes a SIGHUP on to it `afterMs` later (never when negative), as a shell
// passes it on to its jobs. Its status is the job's, as a shell's $? is.
template <class Program>
int runUnderShell(int afterMs, Program program) {
  struct sigaction hangUp {};
  hangUp.sa_handler = afterMs < 0 ? SIG_IGN : onShellHangUp;
  sigemptyset(&hangUp.sa_mask);
  sigaction(SIGHUP, &hangUp, nullptr);
  const pid_t job = fork();
  if (job == 0) {
    std::signal(SIGHUP, SIG_DFL);
    _exit(program());
  }
  int status = 0;
  bool passedOn = false;
  while (waitpid(job, &status, 0) < 0) {
    if (errno != EINTR) return 2;
    if (shellHungUp && !passedOn) {
      std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
      kill(job, SIGHUP);
      passedOn = true;
    }
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Clears what an earlier start left in the test folder before the next one starts.
struct FreshOutput {
  explicit FreshOutput(const fs::path& dir) {
    fs::remove(dir / "out.txt");
    fs::remove(dir / "err.txt");
  }
};

// The qvhost program started at a terminal in `dir`, with a Windows folder and a message
// folder of its own. Its standard error goes to err.txt, where a sanitizer's report outlives a
// closed terminal.
class HostAtATerminal : private FreshOutput, public PtyProgram {
 public:
  HostAtATerminal(const fs::path& dir, const Start& start)
      : FreshOutput(dir),
        PtyProgram([&] {
          auto program = [&] { return exec(dir, start); };
          return start.hangUpPassedOnMs == 0 ? program()
                                             : runUnderShell(start.hangUpPassedOnMs, program);
        }),
        dir_(dir),
        outputToFile_(!start.lineEditor) {}

  void type(const std::string& keys) { ASSERT_TRUE(PtyProgram::type(keys)); }
  // Waits for `text` after what was matched before, on the terminal or in out.txt.
  bool shows(const std::string& text) {
    if (!outputToFile_) return waitFor(text, 60s);
    for (auto until = std::chrono::steady_clock::now() + 60s;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(20ms)) {
      const std::string out = fileText(dir_ / "out.txt");
      const std::size_t at = out.find(text, matched_);
      if (at != std::string::npos) {
        matched_ = at + text.size();
        return true;
      }
    }
    return false;
  }
  // All the program showed: the terminal, out.txt and err.txt.
  std::string shown() const {
    return screen() + (outputToFile_ ? "\n[out.txt]\n" + fileText(dir_ / "out.txt") : "") +
           "\n[err.txt]\n" + fileText(dir_ / "err.txt");
  }
  // The exit code; a signal or a sanitizer's report fails it.
  int wait() {
    const int code = PtyProgram::wait("qvhost");
    EXPECT_EQ(qvtest::sanitizerReport(fileText(dir_ / "err.txt")), "") << shown();
    return code;
  }

 private:
  static int exec(const fs::path& dir, const Start& start) {
    if (::chdir(dir.c_str()) != 0) return 2;
    const fs::path registry = start.registry.empty() ? dir / "registry" : start.registry;
    ::setenv("QV_REGISTRY", registry.c_str(), 1);
    ::setenv("QV_WINDOWS_DIR", dir.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
    ::setenv("ASAN_OPTIONS", "detect_leaks=1", 1);
    ::unsetenv("QV_MODULE_DIR");
    if (!std::freopen((dir / "err.txt").c_str(), "w", stderr)) return 2;
    if (!start.lineEditor && !std::freopen((dir / "out.txt").c_str(), "w", stdout)) return 2;
    std::vector<std::string> texts{QV_HOST_PROGRAM};
    texts.insert(texts.end(), start.args.begin(), start.args.end());
    std::vector<char*> argv;
    for (std::string& t : texts)
      argv.push_back(t.data());
    argv.push_back(nullptr);
    ::execv(QV_HOST_PROGRAM, argv.data());
    return 127;
  }

  fs::path dir_;
  bool outputToFile_;
  std::size_t matched_ = 0;
};

class TerminalSlips : public ::testing::Test {
 protected:
  TerminalSlips() {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "registry");
    fs::create_directories(dir_ / "run");
    fs::permissions(dir_ / "run", fs::perms::owner_all);
  }
  ~TerminalSlips() override { fs::remove_all(dir_); }

  // The person ends the session at Command: with QUIT, answering No to saving the changes.
  void quitWithoutSaving(HostAtATerminal& host) {
    host.type("quit\r");
    ASSERT_TRUE(host.shows("Save changes to ")) << host.shown();
    host.type("n\r");
    EXPECT_EQ(host.wait(), 0) << host.shown();
  }

  const fs::path dir_ =
      fs::temp_directory_path() / ("qvhost_slips_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  const std::vector<std::string> modules_{"--module-dir", QV_MODULE_BUILD_DIR, "--load",
                                          "Arvex,QvCalcTools,Qv90Open"};
};

// Closing the terminal window in the middle of the work keeps it in the autosave file, every
// time: the closed terminal ends the input (or fails the read) before SIGHUP comes, if it comes
// at all, and either one is the hang-up. The next start names the file. Ctrl-D on an empty line
// is the person ending the session, which keeps no autosave file.
TEST_F(TerminalSlips, AClosedTerminalKeepsTheWorkInTheAutosaveFileEveryTime) {
  enum class End { kCloseTheWindow, kCtrlD };
  struct Case {
    const char* name;
    bool lineEditor;
    int hangUpPassedOnMs;
    End end;
    int tries;
  };
  const Case cases[] = {
      {"the window closed, SIGHUP passed on by the shell", true, 20, End::kCloseTheWindow, 20},
      {"the window closed, SIGHUP never passed on", true, -1, End::kCloseTheWindow, 3},
      {"the window closed, lines read as typed", false, 0, End::kCloseTheWindow, 5},
      {"Ctrl-D at Command:, No to saving", true, 0, End::kCtrlD, 1},
      {"Ctrl-D on an empty line read as typed", false, 0, End::kCtrlD, 1},
  };
  const fs::path plan = dir_ / "plan.dxf";
  const fs::path kept = dir_ / "plan.sv$";
  writeDrawing(plan, {});
  for (const Case& c : cases) {
    fs::remove(kept);
    for (int i = 0; i < c.tries; ++i) {
      SCOPED_TRACE(std::string(c.name) + ", try " + std::to_string(i + 1));
      Start start;
      start.args = {"--open", plan.string()};
      start.lineEditor = c.lineEditor;
      start.hangUpPassedOnMs = c.hangUpPassedOnMs;
      HostAtATerminal host(dir_, start);
      ASSERT_TRUE(host.started());
      ASSERT_TRUE(host.shows("Command: ")) << host.shown();
      if (i > 0) {
        EXPECT_NE(host.shown().find("An autosave file of this drawing is there: " + kept.string()),
                  std::string::npos)
            << host.shown();
      }
      const long x = 100 * (i + 1);
      host.type("line\r0,0\r" + std::to_string(x) + ",0\r\r");
      ASSERT_TRUE(host.shows("Command: ")) << host.shown();
      if (c.end == End::kCloseTheWindow) {
        std::this_thread::sleep_for(200ms);
        host.hangUp();
        EXPECT_EQ(host.wait(), 0) << host.shown();
        EXPECT_EQ(linesOf(kept), (std::vector<Seg>{{0, 0, x, 0}})) << host.shown();
      } else {
        host.type("\x04");
        if (c.lineEditor) {
          ASSERT_TRUE(host.shows("Save changes to ")) << host.shown();
          host.type("n\r");
        }
        EXPECT_EQ(host.wait(), 0) << host.shown();
        EXPECT_FALSE(fs::exists(kept)) << host.shown();
      }
      // The drawing itself was never saved.
      EXPECT_EQ(linesOf(plan), std::vector<Seg>{});
    }
  }
}

// END typed after a window's button ran a command for the person (leaving the window) is asked
// about, as END typed once too often after "end": the command a window posted is not one the
// person typed. A command typed after it makes END the person's END.
TEST_F(TerminalSlips, EndAfterAWindowsButtonRanACommandIsAskedAbout) {
  struct Case {
    const char* name;
    const char* opens;    // the command that shows the window
    const char* window;   // its id
    const char* prepare;  // a line worked in the window first
    const char* button;   // the line that runs a command from it, cancelled with Escape
    const char* typed;    // typed at Command: after that, before END
    bool asked;
  };
  const Case cases[] = {
      {"the area window's pointing button", "QvArvex", "129", "", "click 1002", "", true},
      {"the calculator's output button", "TextCalc", "101", "201 = 2+3", "click 309", "", true},
      {"a command typed after the button's", "QvArvex", "129", "", "click 1002", "circle 0,0 7\r",
       false},
  };
  const fs::path plan = dir_ / "plan.dxf";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeDrawing(plan, {{0, 0, 100, 0}});
    Start start;
    start.args = modules_;
    start.args.insert(start.args.end(), {"--open", plan.string()});
    HostAtATerminal host(dir_, start);
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(host.shows("Command: ")) << host.shown();
    host.type("line 0,0 0,50  ");
    ASSERT_TRUE(host.shows("Command: ")) << host.shown();
    host.type(std::string(c.opens) + "\r");
    ASSERT_TRUE(host.shows(std::string("== ") + c.window + ": ")) << host.shown();
    ASSERT_TRUE(host.shows("Command: ")) << host.shown();
    host.type(std::string("window ") + c.window + "\r");
    ASSERT_TRUE(host.shows(std::string(c.window) + "> ")) << host.shown();
    if (*c.prepare) {
      host.type(std::string(c.prepare) + "\r");
      ASSERT_TRUE(host.shows(std::string(c.window) + "> ")) << host.shown();
    }
    host.type(std::string(c.button) + "\r");
    ASSERT_TRUE(host.shows(" left to run its command")) << host.shown();
    ASSERT_TRUE(host.shows("Command: ")) << host.shown();
    std::this_thread::sleep_for(300ms);
    host.type("\x1b");
    ASSERT_TRUE(host.shows("*Cancel*")) << host.shown();
    ASSERT_TRUE(host.shows("Command: ")) << host.shown();
    if (*c.typed) {
      host.type(c.typed);
      ASSERT_TRUE(host.shows("Command: ")) << host.shown();
    }
    host.type("end\r");
    if (c.asked) {
      ASSERT_TRUE(host.shows("End the session? [Yes/No] <No>: ")) << host.shown();
      host.type("\r");
      ASSERT_TRUE(host.shows("Command: ")) << host.shown();
      quitWithoutSaving(host);
      EXPECT_EQ(linesOf(plan), (std::vector<Seg>{{0, 0, 100, 0}}));
    } else {
      EXPECT_EQ(host.wait(), 0) << host.shown();
      EXPECT_EQ(host.shown().find("A window was just left"), std::string::npos) << host.shown();
      EXPECT_EQ(linesOf(plan), (std::vector<Seg>{{0, 0, 100, 0}, {0, 0, 0, 50}}));
    }
  }
}

// A typo at a LISP pause is refused and asked for again inside the same pause, as the prompt
// does at Command:: the next answer is still the pause's, and what the program gives after the
// pause stays the program's.
TEST_F(TerminalSlips, ARefusedAnswerAtAPauseIsAskedAgainInTheSamePause) {
  struct Step {
    const char* awaited;
    const char* keys;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<Seg> drawn;  // besides the jamb at x 1000, unless it moved
  };
  const Case cases[] = {
      {"LINE with two pauses, a typo at the first",
       {{"Command: ", "(command \"line\" pause pause \"\")\r"},
        {"first point", "abc\r"},
        {"Invalid point.", "0,0\r"},
        {"next point", "100,0\r"}},
       {{1000, 0, 1000, 200}, {0, 0, 100, 0}}},
      {"the door and window move, a typo at its first displacement point",
       {{"Command: ", "DoorWindowMove\r"},
        {"시작점: ", "950,-50\r"},
        {"다음점: ", "1950,250\r"},
        {"변위 시작점: ", "abc\r"},
        {"Invalid point.", "0,0\r"},
        {"변위 다음점: ", "300,0\r"},
        {"시작점: ", "\x1b"}},
       {{1300, 0, 1300, 200}}},
  };
  // The door and window move reads the product's layer table.
  const qvtest::TempInstall install;
  const fs::path plan = dir_ / "plan.dxf";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeDrawing(plan, {{1000, 0, 1000, 200}}, "WAL");
    Start start;
    start.args = modules_;
    start.registry = install.registryFolder();
    start.args.insert(start.args.end(), {"--open", plan.string()});
    HostAtATerminal host(dir_, start);
    ASSERT_TRUE(host.started());
    for (const Step& step : c.steps) {
      ASSERT_TRUE(host.shows(step.awaited)) << host.shown();
      host.type(step.keys);
    }
    ASSERT_TRUE(host.shows("Command: ")) << host.shown();
    host.type("end\r");
    EXPECT_EQ(host.wait(), 0) << host.shown();
    EXPECT_EQ(linesOf(plan), c.drawn) << host.shown();
  }
}

// What a LISP expression typed at Command: draws is a change of the drawing as what a command
// typed there draws: QUIT asks to save it and a closed terminal keeps it in the autosave file.
// Ctrl-D after a LISP pause answered at the terminal is the person's Ctrl-D still, and runs QUIT
// as it does without the pause.
TEST_F(TerminalSlips, WorkDoneThroughLispIsKeptWhenTheSessionEnds) {
  enum class End { kQuit, kCtrlD, kCloseTheWindow };
  struct Step {
    const char* awaited;
    const char* keys;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    End end;
    std::vector<Seg> drawn;
  };
  const Case cases[] = {
      {"a LINE run by (command), QUIT",
       {{"Command: ", "(command \"line\" \"0,0\" \"100,0\" \"\")\r"}},
       End::kQuit,
       {{0, 0, 100, 0}}},
      {"a LINE run by (command), Ctrl-D",
       {{"Command: ", "(command \"line\" \"0,0\" \"100,0\" \"\")\r"}},
       End::kCtrlD,
       {{0, 0, 100, 0}}},
      {"a line made by (entmake), QUIT",
       {{"Command: ", "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 0.0 70.0 0.0)))\r"}},
       End::kQuit,
       {{0, 0, 0, 70}}},
      {"a LINE run by (command), the window closed",
       {{"Command: ", "(command \"line\" \"0,0\" \"100,0\" \"\")\r"}},
       End::kCloseTheWindow,
       {{0, 0, 100, 0}}},
      {"a LINE with its points given at two pauses, Ctrl-D",
       {{"Command: ", "(command \"line\" pause pause \"\")\r"},
        {"first point", "0,0\r"},
        {"next point", "100,0\r"}},
       End::kCtrlD,
       {{0, 0, 100, 0}}},
  };
  const fs::path plan = dir_ / "plan.dxf";
  const fs::path kept = dir_ / "plan.sv$";
  // Each case in a function of its own, which a failed assertion leaves for the next case.
  auto check = [&](const Case& c) {
    writeDrawing(plan, {});
    fs::remove(kept);
    Start start;
    start.args = {"--open", plan.string()};
    HostAtATerminal host(dir_, start);
    ASSERT_TRUE(host.started());
    for (const Step& step : c.steps) {
      ASSERT_TRUE(host.shows(step.awaited)) << host.shown();
      host.type(step.keys);
    }
    ASSERT_TRUE(host.shows("Command: ")) << host.shown();
    if (c.end == End::kCloseTheWindow) {
      std::this_thread::sleep_for(200ms);
      host.hangUp();
      EXPECT_EQ(host.wait(), 0) << host.shown();
      EXPECT_EQ(linesOf(kept), c.drawn) << host.shown();
      EXPECT_EQ(linesOf(plan), std::vector<Seg>{});
      return;
    }
    host.type(c.end == End::kQuit ? "quit\r" : "\x04");
    ASSERT_TRUE(host.shows("Save changes to ")) << host.shown();
    host.type("y\r");
    EXPECT_EQ(host.wait(), 0) << host.shown();
    EXPECT_EQ(linesOf(plan), c.drawn) << host.shown();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    check(c);
  }
}

// An autosave file left by a closed terminal was never cleared: every later start named it as
// work to take back, even after the drawing was saved with more work, and taking it back then
// undid that work. Opened with OPEN in a session (not only on the start line), one older than its
// drawing is said to be older, and a save of the drawing sets it aside under a name saying so;
// no later start names it again.
TEST_F(TerminalSlips, AnAutosaveOlderThanItsDrawingIsSaidToBeAndSetAsideOnceTheDrawingIsSaved) {
  const fs::path plan = dir_ / "plan.dxf";
  const fs::path kept = dir_ / "plan.sv$";
  writeDrawing(kept, {{0, 0, 100, 0}});
  writeDrawing(plan, {{0, 0, 100, 0}, {0, 100, 100, 100}});
  fs::last_write_time(kept, fs::last_write_time(plan) - std::chrono::hours(1));
  {
    HostAtATerminal host(dir_, Start{});
    ASSERT_TRUE(host.shows("Command: ")) << host.shown();
    host.type("open\r" + plan.string() + "\r");
    ASSERT_TRUE(host.shows("An autosave file of this drawing is there: " + kept.string() +
                           ", older than the drawing; its work may be saved already"))
        << host.shown();
    ASSERT_TRUE(host.shows("Command: ")) << host.shown();
    host.type("line\r0,200\r100,200\r\r");
    ASSERT_TRUE(host.shows("Command: ")) << host.shown();
    host.type("qsave\r");
    ASSERT_TRUE(host.shows("The autosave file " + kept.string() +
                           " is older than the drawing just saved: set aside as " +
                           (dir_ / "plan.older.sv$").string()))
        << host.shown();
    ASSERT_TRUE(host.shows("Command: ")) << host.shown();
    host.type("quit\r");
    EXPECT_EQ(host.wait(), 0) << host.shown();
  }
  EXPECT_FALSE(fs::exists(kept));
  EXPECT_EQ(linesOf(dir_ / "plan.older.sv$"), (std::vector<Seg>{{0, 0, 100, 0}}));
  EXPECT_EQ(linesOf(plan).size(), 3u);
  Start again;
  again.args = {"--open", plan.string()};
  HostAtATerminal host(dir_, again);
  ASSERT_TRUE(host.shows("Command: ")) << host.shown();
  host.type("quit\r");
  EXPECT_EQ(host.wait(), 0) << host.shown();
  EXPECT_EQ(host.shown().find("An autosave file"), std::string::npos) << host.shown();
}

// After OPEN of an autosave file, SAVE wrote into the autosave itself, and SAVEAS over the
// drawing left two open documents with one file. The autosave opens as the drawing it belongs
// to, in place of that drawing: QSAVE writes the drawing's file, keeps the one it replaces as
// ".bak", and clears the autosave, whose work is in the drawing now.
TEST_F(TerminalSlips, OpeningAnAutosaveTakesItsWorkBackIntoTheDrawingItBelongsTo) {
  const fs::path plan = dir_ / "plan.dxf";
  const fs::path kept = dir_ / "plan.sv$";
  writeDrawing(plan, {{0, 0, 100, 0}});
  writeDrawing(kept, {{0, 0, 100, 0}, {0, 100, 100, 100}});
  fs::last_write_time(plan, fs::last_write_time(kept) - std::chrono::hours(1));
  Start start;
  start.args = {"--open", plan.string()};
  HostAtATerminal host(dir_, start);
  ASSERT_TRUE(host.shows("An autosave file of this drawing is there: " + kept.string() +
                         " (OPEN it to take back the work it holds: it opens as " + plan.string() +
                         ", and SAVE writes it there"))
      << host.shown();
  ASSERT_TRUE(host.shows("Command: ")) << host.shown();
  host.type("open\r" + kept.string() + "\r");
  ASSERT_TRUE(host.shows(kept.string() + " opens as the drawing it belongs to, " + plan.string()))
      << host.shown();
  ASSERT_TRUE(host.shows("Command: ")) << host.shown();
  // One drawing is open, the autosave's work under the drawing's name.
  host.type("drawings\r");
  ASSERT_TRUE(host.shows("Drawing to make current (number or name) <1>: ")) << host.shown();
  host.type("\r");
  ASSERT_TRUE(host.shows("Command: ")) << host.shown();
  host.type("qsave\r");
  ASSERT_TRUE(host.shows("Drawing saved as " + plan.string())) << host.shown();
  ASSERT_TRUE(host.shows("Command: ")) << host.shown();
  host.type("quit\r");
  EXPECT_EQ(host.wait(), 0) << host.shown();
  EXPECT_EQ(linesOf(plan), (std::vector<Seg>{{0, 0, 100, 0}, {0, 100, 100, 100}}));
  EXPECT_EQ(linesOf(dir_ / "plan.bak"), (std::vector<Seg>{{0, 0, 100, 0}}));
  EXPECT_FALSE(fs::exists(kept)) << host.shown();
}

}  // namespace
}  // namespace qvhost
