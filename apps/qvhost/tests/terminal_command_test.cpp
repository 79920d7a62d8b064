// The terminal session as a person meets it: a pseudo-terminal, keys typed, the screen read.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "apps/qvhost/commands.h"
#include "host/db/line.h"
#include "host/db/text.h"
#include "host/dxf/dxf_reader.h"

namespace qvhost {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// qvhost's terminal session in a child process on a pseudo-terminal.
class TerminalSession {
 public:
  explicit TerminalSession(const SessionOptions& options) {
    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) _exit(runTerminal(options));
  }
  ~TerminalSession() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Keys typed once the line editor waits for them (type-ahead before it takes the terminal
  // would be echoed by the terminal itself).
  void type(const std::string& keys) {
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(write(master_, keys.data(), keys.size()), ssize_t(keys.size()));
  }
  // Reads the screen until `text` appears after what was matched before; false after 20 s.
  bool waitFor(const std::string& text) {
    auto until = std::chrono::steady_clock::now() + 20s;
    for (;;) {
      std::size_t at = screen_.find(text, matched_);
      if (at != std::string::npos) {
        matched_ = at + text.size();
        return true;
      }
      if (std::chrono::steady_clock::now() > until) return false;
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char chunk[4096];
      ssize_t n = read(master_, chunk, sizeof chunk);
      if (n <= 0) return false;
      screen_.append(chunk, std::size_t(n));
    }
  }
  // The exit code once the input has ended.
  int wait() {
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      char chunk[4096];
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 100) > 0 && read(master_, chunk, sizeof chunk) <= 0) continue;
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& screen() const { return screen_; }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  std::string screen_;
  std::size_t matched_ = 0;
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
TEST(TerminalSession, AHangUpKeepsTheWorkInTheAutosaveFile) {
  fs::path dir = fs::temp_directory_path() / ("qvhost_terminal_hangup_" + std::to_string(getpid()));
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
    kill(t.pid(), SIGHUP);
    t.wait();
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

}  // namespace
}  // namespace qvhost
