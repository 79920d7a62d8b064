// The terminal session as a person meets it: a pseudo-terminal, keys typed, the screen read.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "apps/qvhost/commands.h"
#include "apps/qvhost/tests/pty_program.h"
#include "host/db/attribute.h"
#include "host/db/attribute_definition.h"
#include "host/db/block_reference.h"
#include "host/db/circle.h"
#include "host/db/line.h"
#include "host/db/text.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "testing/program_run.h"

namespace qvhost {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// qvhost's terminal session in a child process on a pseudo-terminal.
class TerminalSession : public PtyProgram {
 public:
  // With `errors`, what the session writes on stderr goes to that file instead.
  explicit TerminalSession(const SessionOptions& options, const fs::path& errors = {})
      : PtyProgram([&] {
          if (!errors.empty() && !std::freopen(errors.c_str(), "w", stderr)) return 2;
          const int status = runTerminal(options);
          std::fflush(nullptr);
          return status;
        }) {}

  void type(const std::string& keys) { ASSERT_TRUE(PtyProgram::type(keys)); }
  bool waitFor(const std::string& text) { return PtyProgram::waitFor(text, 20s); }
  // The exit code once the input has ended.
  int wait() { return PtyProgram::wait("the terminal session"); }
};

TEST(TerminalSession, LineEditingHistoryCompletionAndCancelKeys) {
  fs::path dir = fs::temp_directory_path() / ("qvhost_terminal_keys_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  SessionOptions options;
  options.save = (dir / "typed.dxf").string();
  TerminalSession t(options);
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();

  // Tab completes the command name; Escape cancels the prompt the command asks.
  // ("lin" alone is no command).
  t.type("lin\t\r");
  ASSERT_TRUE(t.waitFor("first point")) << t.screen();
  t.type("\x1b");
  ASSERT_TRUE(t.waitFor("*Cancel*")) << t.screen();
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();

  // Up recalls the last line; a line typed and taken back with Backspace is edited, not sent.
  t.type("\x1b[A\r");
  ASSERT_TRUE(t.waitFor("first point")) << t.screen();
  t.type("0,09\x7f\r");
  ASSERT_TRUE(t.waitFor("next point")) << t.screen();
  t.type("100,0\r\r");
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();

  // Ctrl-C empties the line at the Command: prompt and asks again.
  t.type("circ\x03");
  ASSERT_TRUE(t.waitFor("*Cancel*")) << t.screen();
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();

  // Ctrl-C stops a LISP loop that never ends.
  t.type("(while t)\r");
  t.type("\x03");
  ASSERT_TRUE(t.waitFor("cancelled")) << t.screen();
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();

  // Ctrl-D at a command's prompt cancels it; at Command: it quits as QUIT does, asking to save
  // the changes (Cancel stays); the session then writes --save.
  t.type("line\r");
  ASSERT_TRUE(t.waitFor("first point")) << t.screen();
  t.type("\x04");
  ASSERT_TRUE(t.waitFor("*Cancel*")) << t.screen();
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  t.type("\x04");
  ASSERT_TRUE(t.waitFor("Save changes to ")) << t.screen();
  t.type("c\r");
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  t.type("\x04");
  ASSERT_TRUE(t.waitFor("Save changes to ")) << t.screen();
  t.type("n\r");
  EXPECT_EQ(t.wait(), 0) << t.screen();
  host::dxf::ReadResult saved = host::dxf::readDxfFile(dir / "typed.dxf");
  ASSERT_TRUE(saved.db);
  std::vector<const host::db::Line*> lines;
  for (host::db::ObjectId id : saved.db->modelSpaceEntities())
    if (auto* l = dynamic_cast<const host::db::Line*>(saved.db->peek(id))) lines.push_back(l);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0]->startPoint().x, 0);
  EXPECT_DOUBLE_EQ(lines[0]->endPoint().x, 100);
  fs::remove_all(dir);
}

// A drafter's habits: Space answers as Enter does (but not inside a text), Enter at Command:
// repeats the last command, HELP names one command, U says what it took back and REDO brings it
// again.
TEST(TerminalSession, SpaceEnterRepeatsHelpUndoAndRedo) {
  fs::path dir = fs::temp_directory_path() / ("qvhost_terminal_habits_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  SessionOptions options;
  options.save = (dir / "habits.dxf").string();
  TerminalSession t(options);
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();

  t.type("l ");
  ASSERT_TRUE(t.waitFor("first point")) << t.screen();
  t.type("0,0 ");
  ASSERT_TRUE(t.waitFor("next point")) << t.screen();
  t.type("100,0  ");
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  // Enter, and Space, at Command: start LINE again.
  t.type("\r");
  ASSERT_TRUE(t.waitFor("first point")) << t.screen();
  t.type("0,10\r0,50\r\r");
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  t.type(" ");
  ASSERT_TRUE(t.waitFor("first point")) << t.screen();
  t.type("\x1b");
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();

  t.type("help line ");
  ASSERT_TRUE(t.waitFor("LINE: Draws straight line segments")) << t.screen();
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();

  // A text keeps its blanks.
  t.type("text 0,0 2.5 0 ");
  ASSERT_TRUE(t.waitFor("Enter text:")) << t.screen();
  t.type("two rooms\r");
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();

  t.type("u ");
  ASSERT_TRUE(t.waitFor("TEXT")) << t.screen();
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  t.type("redo ");
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  t.type("\x04");
  ASSERT_TRUE(t.waitFor("Save changes to ")) << t.screen();
  t.type("n\r");
  EXPECT_EQ(t.wait(), 0) << t.screen();

  host::dxf::ReadResult saved = host::dxf::readDxfFile(dir / "habits.dxf");
  ASSERT_TRUE(saved.db);
  std::vector<std::string> texts;
  int lines = 0;
  for (host::db::ObjectId id : saved.db->modelSpaceEntities()) {
    if (dynamic_cast<const host::db::Line*>(saved.db->peek(id))) ++lines;
    if (auto* text = dynamic_cast<const host::db::Text*>(saved.db->peek(id)))
      texts.push_back(text->textString());
  }
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(texts, std::vector<std::string>{"two rooms"});
  fs::remove_all(dir);
}

// A closed terminal loses nothing: SIGHUP writes the autosave file beside the drawing before
// the session ends, and the next start names it.
// A session stopped by a signal keeps its work in the autosave file. Stopped by SIGTERM it did
// not end as asked, and says so in its status as a stopped run does; a closed terminal (SIGHUP)
// has nobody left to tell.
TEST(TerminalSession, AStopBySignalKeepsTheWorkInTheAutosaveFileAndSaysHowItEnded) {
  struct Stop {
    int signal;
    int status;
  };
  for (const Stop stop : {Stop{SIGHUP, 0}, Stop{SIGTERM, 128 + SIGTERM}}) {
    SCOPED_TRACE(strsignal(stop.signal));
    fs::path dir =
        fs::temp_directory_path() / ("qvhost_terminal_hangup_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      SessionOptions first;
      first.save = (dir / "plan.dxf").string();
      TerminalSession t(first);
      ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
      t.type("\x04");
      EXPECT_EQ(t.wait(), 0) << t.screen();
    }
    SessionOptions options;
    options.open = (dir / "plan.dxf").string();
    {
      TerminalSession t(options);
      ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
      t.type("line 0,0 10,0  ");
      ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
      std::this_thread::sleep_for(200ms);
      kill(t.pid(), stop.signal);
      EXPECT_EQ(t.wait(), stop.status) << t.screen();
    }
    host::dxf::ReadResult kept = host::dxf::readDxfFile(dir / "plan.sv$");
    ASSERT_TRUE(kept.db);
    EXPECT_EQ(kept.db->modelSpaceEntities().size(), 1u);
    {
      TerminalSession t(options);
      ASSERT_TRUE(t.waitFor("An autosave file of this drawing is there: ")) << t.screen();
      ASSERT_TRUE(t.waitFor("plan.sv$")) << t.screen();
      ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
      t.type("\x04");
      EXPECT_EQ(t.wait(), 0) << t.screen();
    }
    fs::remove_all(dir);
  }
}

// A drafter works a modeless window from Command: (the area list window of the area module):
// WINDOW lists the open windows and works one until "end", the window's command typed again
// lists it again, and a script SCRIPT runs works it with its #window blocks. A block that fails
// is named with its line and stops its script; the session goes on.
TEST(TerminalSession, ModelessWindowsAreWorkedFromTheCommandPromptAndByScripts) {
  fs::path dir =
      fs::temp_directory_path() / ("qvhost_terminal_windows_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "hide.scr") << "#window 129\n#close ok\n#end\nwindow\n";
  std::ofstream(dir / "fail.scr") << "#window nosuch\n#end\nline 0,0 10,0 \n";
  SessionOptions options;
  options.moduleDir = QV_MODULE_BUILD_DIR;
  options.load = {"Arvex"};
  options.save = (dir / "out.dxf").string();
  TerminalSession t(options);
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();

  t.type("QvArvex\r");
  ASSERT_TRUE(t.waitFor("== 129: 면적계산 ==")) << t.screen();
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  t.type("window\r");
  ASSERT_TRUE(t.waitFor("Open windows:\r\n  129  면적계산\r\n")) << t.screen();
  ASSERT_TRUE(t.waitFor("Window to work (id or title) <none>: ")) << t.screen();
  t.type("\r");
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  t.type("window 129\r");
  ASSERT_TRUE(t.waitFor("== 129: 면적계산 ==")) << t.screen();
  ASSERT_TRUE(t.waitFor("129> ")) << t.screen();
  t.type("end\r");
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  t.type("QvArvex\r");
  ASSERT_TRUE(t.waitFor("== 129: 면적계산 ==")) << t.screen();
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();

  // Hidden by its block's OK, the window is no longer open when the script's WINDOW asks.
  t.type("script\r");
  t.type((dir / "hide.scr").string() + "\r");
  ASSERT_TRUE(t.waitFor("No window is open.")) << t.screen();
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  t.type("script\r");
  t.type((dir / "fail.scr").string() + "\r");
  ASSERT_TRUE(t.waitFor("fail.scr:1: no window nosuch is open")) << t.screen();
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  t.type("circle 0,0 5\r");
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  t.type("\x04");
  ASSERT_TRUE(t.waitFor("Save changes to ")) << t.screen();
  t.type("n\r");
  EXPECT_EQ(t.wait(), 0) << t.screen();
  host::dxf::ReadResult saved = host::dxf::readDxfFile(dir / "out.dxf");
  ASSERT_TRUE(saved.db);
  std::vector<std::string> kinds;
  for (host::db::ObjectId id : saved.db->modelSpaceEntities())
    kinds.push_back(std::string(saved.db->peek(id)->dxfName()));
  // The failing script's line was never drawn.
  EXPECT_EQ(kinds, std::vector<std::string>{"CIRCLE"});
  fs::remove_all(dir);
}

// A button that runs a command leaves the window at once: the command is named and asks its
// prompts there and then, one at a time, instead of waiting behind the window's next lines (a
// second click would answer the first command's prompt). In a script the command runs where
// the window's block ends, taking the lines that follow.
TEST(TerminalSession, AButtonThatRunsACommandLeavesTheWindowAndRunsItAtOnce) {
  fs::path dir = fs::temp_directory_path() / ("qvhost_terminal_posted_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "out.scr") << "#window 101\n#set 201 7+1\n#click 309\n#end\nR\n20,20\n";
  SessionOptions options;
  options.moduleDir = QV_MODULE_BUILD_DIR;
  options.load = {"QvCalcTools"};
  options.save = (dir / "out.dxf").string();
  TerminalSession t(options);
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  t.type("TextCalc\r");
  ASSERT_TRUE(t.waitFor("== 101: 계산기 ==")) << t.screen();
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  t.type("window 101\r");
  ASSERT_TRUE(t.waitFor("101> ")) << t.screen();
  t.type("click 205\r");
  ASSERT_TRUE(t.waitFor("101> ")) << t.screen();
  t.type("201 = 2+3\r");
  ASSERT_TRUE(t.waitFor("101> ")) << t.screen();
  t.type("click 309\r");
  ASSERT_TRUE(t.waitFor("208 = 5")) << t.screen();
  ASSERT_TRUE(
      t.waitFor("Window 101 left to run its command; WINDOW 101 works it again.\r\n"
                "Command: TextOut"))
      << t.screen();
  ASSERT_TRUE(t.waitFor("결과만 출력(R)")) << t.screen();
  t.type("R\r");
  ASSERT_TRUE(t.waitFor("결과 출력위치 지정 : ")) << t.screen();
  t.type("10,10\r");
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  // Back in the window, the same button runs its command again, alone.
  t.type("window 101\r");
  ASSERT_TRUE(t.waitFor("101> ")) << t.screen();
  t.type("click 309\r");
  ASSERT_TRUE(t.waitFor("Command: TextOut")) << t.screen();
  ASSERT_TRUE(t.waitFor("결과만 출력(R)")) << t.screen();
  t.type("R\r");
  ASSERT_TRUE(t.waitFor("결과 출력위치 지정 : ")) << t.screen();
  t.type("30,30\r");
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  t.type("script\r");
  t.type((dir / "out.scr").string() + "\r");
  ASSERT_TRUE(t.waitFor("결과 출력위치 지정 : ")) << t.screen();
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  t.type("\x04");
  ASSERT_TRUE(t.waitFor("Save changes to ")) << t.screen();
  t.type("n\r");
  EXPECT_EQ(t.wait(), 0) << t.screen();
  EXPECT_EQ(t.screen().find("Invalid"), std::string::npos) << t.screen();
  host::dxf::ReadResult saved = host::dxf::readDxfFile(dir / "out.dxf");
  ASSERT_TRUE(saved.db);
  std::vector<std::string> texts;
  for (host::db::ObjectId id : saved.db->modelSpaceEntities())
    if (auto* text = dynamic_cast<const host::db::Text*>(saved.db->peek(id)))
      texts.push_back(text->textString());
  EXPECT_EQ(texts, (std::vector<std::string>{"5", "5", "8"})) << t.screen();
  fs::remove_all(dir);
}

// "end" leaves a window, and typed once more it reaches Command:, where END saves over the
// drawing and ends the session. Right after a window was left END is asked about (No by
// default); with any command between, END is END.
TEST(TerminalSession, EndTypedRightAfterAWindowWasLeftIsAskedAbout) {
  struct Case {
    const char* between;  // typed at Command: after the window was left
    const char* answer;   // to the question; null when none is asked
    bool ended;           // END saved the drawing and ended the session
  };
  const Case cases[] = {
      {"", "\r", false},
      {"", "y\r", true},
      {"(+ 1 2)\r", nullptr, true},
  };
  fs::path dir = fs::temp_directory_path() / ("qvhost_terminal_end_" + std::to_string(getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.between) + "|" + (c.answer ? c.answer : "no question"));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "plan.dxf")
        << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n"
           "21\n0\n0\nENDSEC\n0\nEOF\n";
    SessionOptions options;
    options.moduleDir = QV_MODULE_BUILD_DIR;
    options.load = {"Arvex"};
    options.open = (dir / "plan.dxf").string();
    TerminalSession t(options);
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
    t.type("circle 0,0 5\r");
    ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
    t.type("QvArvex\r");
    ASSERT_TRUE(t.waitFor("== 129: 면적계산 ==")) << t.screen();
    ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
    t.type("window 129\r");
    ASSERT_TRUE(t.waitFor("129> ")) << t.screen();
    t.type("end\r");
    ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
    if (*c.between) {
      t.type(c.between);
      ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
    }
    t.type("end\r");
    if (c.answer) {
      ASSERT_TRUE(
          t.waitFor("A window was just left; END saves the drawing and ends the "
                    "session.\r\nEnd the session? [Yes/No] <No>: "))
          << t.screen();
      t.type(c.answer);
    }
    if (!c.ended) {
      ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
      t.type("\x04");
      ASSERT_TRUE(t.waitFor("Save changes to ")) << t.screen();
      t.type("n\r");
    }
    EXPECT_EQ(t.wait(), 0) << t.screen();
    if (!c.answer) {
      EXPECT_EQ(t.screen().find("A window was just left"), std::string::npos);
    }
    host::dxf::ReadResult saved = host::dxf::readDxfFile(dir / "plan.dxf");
    ASSERT_TRUE(saved.db);
    EXPECT_EQ(saved.db->modelSpaceEntities().size(), c.ended ? 2u : 1u) << t.screen();
  }
  fs::remove_all(dir);
}

// qvhost itself at a terminal, as a person starts it: a session that went well ends with status
// 0 and no sanitizer's report (a leak at exit would turn it into status 1).
TEST(TerminalSession, TheProgramAtATerminalEndsWithItsOwnStatusAndNoLeak) {
  const fs::path dir =
      fs::temp_directory_path() / ("qvhost_terminal_program_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "registry");
  fs::create_directories(dir / "run");
  fs::permissions(dir / "run", fs::perms::owner_all);
  PtyProgram t([&] {
    if (::chdir(dir.c_str()) != 0) return 2;
    ::setenv("QV_REGISTRY", (dir / "registry").c_str(), 1);
    ::setenv("QV_WINDOWS_DIR", dir.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
    ::setenv("ASAN_OPTIONS", "detect_leaks=1", 1);
    ::unsetenv("QV_MODULE_DIR");
    ::execl(QV_HOST_PROGRAM, QV_HOST_PROGRAM, static_cast<char*>(nullptr));
    return 127;
  });
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("Command: ", 60s)) << t.screen();
  ASSERT_TRUE(t.type("line 0,0 10,0  "));
  ASSERT_TRUE(t.waitFor("Command: ", 20s)) << t.screen();
  ASSERT_TRUE(t.type("\x04"));
  ASSERT_TRUE(t.waitFor("Save changes to ", 20s)) << t.screen();
  ASSERT_TRUE(t.type("n\r"));
  EXPECT_EQ(t.wait("qvhost"), 0) << t.screen();
  fs::remove_all(dir);
}

// A start script (the start-up line's /b) at the terminal: its directives answer the dialogs its
// commands show, a dialog it has no step for is the person's, and when it ends the person's
// dialogs are theirs again. Steps it leaves unused or cannot take are named on stderr with their
// line, and the person still gets the session.
class StartScriptAtTheTerminal : public ::testing::Test {
 protected:
  StartScriptAtTheTerminal() {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // A drawing to insert whose one attribute is asked for in the "Enter Attributes" dialog.
    host::db::Database tag;
    tag.ensureDefaultRecords();
    auto room = std::make_unique<host::db::AttributeDefinition>();
    room->setTag("ROOM");
    room->setPrompt("Room name");
    room->setDefaultValue("?");
    room->setHeight(100);
    host::db::ObjectId id;
    tag.appendEntity(std::move(room), id);
    EXPECT_EQ(host::dxf::writeDxfFile(tag, dir_ / "tag.dxf"), host::ErrorStatus::eOk);
    options_.startScript = (dir_ / "start.scr").string();
    options_.save = (dir_ / "out.dxf").string();
  }
  ~StartScriptAtTheTerminal() override { fs::remove_all(dir_); }

  void script(const std::string& text) { std::ofstream(options_.startScript) << text; }
  std::string insertTag(const std::string& at) {
    return "insert " + (dir_ / "tag").string() + " " + at + "   ";
  }
  // The person ends the session at Command:, the drawing then written to out.dxf.
  void quit(TerminalSession& t) {
    t.type("\x04");
    ASSERT_TRUE(t.waitFor("Save changes to ")) << t.screen();
    t.type("n\r");
    EXPECT_EQ(t.wait(), 0) << t.screen();
  }
  // The model space of out.dxf: "ATTRIBUTE VALUE" for an insert, the kind of anything else.
  std::vector<std::string> saved() {
    host::dxf::ReadResult r = host::dxf::readDxfFile(dir_ / "out.dxf");
    if (!r.db) return {"<unreadable>"};
    std::vector<std::string> out;
    for (host::db::ObjectId id : r.db->modelSpaceEntities()) {
      const host::db::DbObject* e = r.db->peek(id);
      auto* insert = dynamic_cast<const host::db::BlockReference*>(e);
      auto* value = insert && !insert->attributes().empty()
                        ? dynamic_cast<const host::db::AttributeReference*>(
                              r.db->peek(insert->attributes()[0]))
                        : nullptr;
      out.push_back(value ? "ATTRIB " + value->value() : std::string(e->dxfName()));
    }
    return out;
  }
  std::string errors() {
    std::ifstream in(dir_ / "err.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_ =
      fs::temp_directory_path() / ("qvhost_start_script_" + std::to_string(getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  SessionOptions options_;
};

TEST_F(StartScriptAtTheTerminal, DirectivesAnswerTheScriptsDialogsThenThePersonAnswersTheirs) {
  // The first insert's dialog is answered by the directives, the second has no step.
  script("attdia 1\n#dialog Enter Attributes\n#set 3101 Kitchen\n#close ok\n" + insertTag("0,0") +
         "\n" + insertTag("5000,0") + "\n");
  TerminalSession t(options_, dir_ / "err.txt");
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("== 3100: Enter Attributes ==")) << t.screen();
  ASSERT_TRUE(t.waitFor("Room name")) << t.screen();
  t.type("3101 = Hall\r");
  ASSERT_TRUE(t.waitFor("Hall")) << t.screen();
  t.type("ok\r");
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();

  t.type(insertTag("10000,0") + "\r");
  ASSERT_TRUE(t.waitFor("== 3100: Enter Attributes ==")) << t.screen();
  t.type("3101 = Bath\r");
  ASSERT_TRUE(t.waitFor("Bath")) << t.screen();
  t.type("ok\r");
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  quit(t);
  EXPECT_EQ(saved(), (std::vector<std::string>{"ATTRIB Kitchen", "ATTRIB Hall", "ATTRIB Bath"}));
  // The dialog the directives answered was never put to the person.
  const std::string& screen = t.screen();
  std::size_t listed = 0;
  for (std::size_t at = screen.find("Enter Attributes =="); at != std::string::npos;
       at = screen.find("Enter Attributes ==", at + 1))
    ++listed;
  EXPECT_EQ(listed, 2u) << screen;
  EXPECT_EQ(errors(), "");
}

TEST_F(StartScriptAtTheTerminal, StepsUnusedOrFailedAreNamedAndTheSessionStarts) {
  struct Case {
    const char* what;
    std::string script;
    std::string error;
    std::vector<std::string> drawn;  // before the person's circle
  };
  const Case cases[] = {
      {"a step left unused",
       "line 0,0 10,0 \n#dialog Gone\n#close ok\n",
       "qvhost: start.scr:2: dialog Gone was never used\n",
       {"LINE"}},
      // The failing step stops the script: its insert is taken back and the line never drawn.
      {"a step that fails",
       "attdia 1\n#dialog Enter Attributes\n#set 9999 x\n#close ok\n" + insertTag("0,0") +
           "\nline 0,0 10,0 \n",
       "qvhost: start.scr:3: dialog 3100 \"Enter Attributes\": cannot set 9999 \"x\"\n",
       {}},
      // Directives alone leave their steps for what runs next, which is the person.
      {"directives alone",
       "#dialog Gone\n#close ok\n",
       "qvhost: start.scr:1: dialog Gone was never used\n",
       {}},
      {"a directive it cannot read",
       "#close\nline 0,0 10,0 \n",
       "qvhost: start.scr:1: #close: needs an end code\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script(c.script);
    TerminalSession t(options_, dir_ / "err.txt");
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
    t.type("circle 0,0 5\r");
    ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
    quit(t);
    EXPECT_EQ(errors(), "\n" + c.error);
    std::vector<std::string> drawn = c.drawn;
    drawn.push_back("CIRCLE");
    EXPECT_EQ(saved(), drawn);
  }
}

// The shipped dialogs as a person who does not see them meets them: the elevation symbol
// dialog's marks listed by what they show, the layer pick dialog's rows with their checks and
// what "모두 선택" checked.
TEST(TerminalSession, ShippedDialogsListTheirPictureChoicesAndChecksInWords) {
  SessionOptions options;
  options.moduleDir = QV_MODULE_BUILD_DIR;
  options.load = {"Qv90SymDraw2", "QvLayerMgr"};
  TerminalSession t(options);
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  t.type("QvElevationSymbolDraw\r");
  ASSERT_TRUE(
      t.waitFor("  [420] radio showing \"원형 레벨 표시, 옆에 EL 문자\" (o)\r\n"
                "  [421] radio showing \"원형 레벨 표시, 밑줄 위 EL 문자\" ( )\r\n"
                "  [422] radio showing \"지시선 끝 원형 레벨 표시\" ( )\r\n"
                "  [423] radio showing \"지반선 GL 표시\" ( )\r\n"))
      << t.screen();
  ASSERT_TRUE(t.waitFor("> ")) << t.screen();
  t.type("cancel\r");
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  for (const char* line : {"-layer\r", "m\r", "A-WALL\r", "\r"})
    t.type(line);
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  t.type("QvLayerOff\r");
  ASSERT_TRUE(t.waitFor("Select objects: ")) << t.screen();
  t.type("\r");
  ASSERT_TRUE(t.waitFor("      0: [ ] 0\r\n")) << t.screen();
  ASSERT_TRUE(t.waitFor("> ")) << t.screen();
  t.type("click 1132\r");
  ASSERT_TRUE(t.waitFor("  1128 checked all ")) << t.screen();
  t.type("cancel\r");
  ASSERT_TRUE(t.waitFor("Command: ")) << t.screen();
  t.type("\x04");
  ASSERT_TRUE(t.waitFor("Save changes to ")) << t.screen();
  t.type("n\r");
  EXPECT_EQ(t.wait(), 0) << t.screen();
}

}  // namespace
}  // namespace qvhost
