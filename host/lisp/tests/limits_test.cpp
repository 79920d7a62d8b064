// Runaway LISP: strings and lists past their bounds end with "; error:", and Ctrl-C or SIGTERM
// stop an endless loop; a script stops with the drawing as its last complete step left it, a
// person at the terminal gets the Command: prompt back.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host/base/interrupt.h"
#include "host/commands/host_commands.h"
#include "host/db/line.h"
#include "host/editor/tests/person_input.h"
#include "host/lisp/functions.h"
#include "host/lisp/lisp_limits.h"
#include "lisp_fixture.h"

namespace host::lisp {
namespace {

// Set by (looping), which the endless loops below call: the signal is sent only once the loop
// runs, so that a slow machine cannot deliver it to an earlier step.
std::atomic<bool> loopRunning{false};

// Sends `signal` to this process once the loop runs, as a person or a service manager would.
class DelayedSignal {
 public:
  explicit DelayedSignal(int signal)
      : thread_([signal] {
          while (!loopRunning.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          ::kill(::getpid(), signal);
        }) {}
  ~DelayedSignal() { thread_.join(); }

 private:
  std::thread thread_;
};

// Answers typed by a person.
using host::editor::PersonInput;

class LispLimitsTest : public ::testing::Test, public LispFixture {
 protected:
  LispLimitsTest() {
    commands::registerHostCommands(session);
    loopRunning = false;
    setDispatcher("loop", [](int) {
      loopRunning = true;
      return retT();
    });
    defineFunction(*doc, "looping", 1, "loop");
  }
  ~LispLimitsTest() override {
    setDispatcher("loop", nullptr);
    setLispLimits(LispLimits());
    clearInterrupt();
  }
  std::size_t lines() {
    std::size_t n = 0;
    db::Database& db = doc->database();
    for (db::ObjectId id : db.modelSpaceEntities())
      n += dynamic_cast<const db::Line*>(db.peek(id)) != nullptr;
    return n;
  }
  InterruptHandlers handlers_;
};

TEST_F(LispLimitsTest, StringsAndHeapPastTheirBoundsAreErrors) {
  setLispLimits({64 << 10, 256 << 10});
  std::size_t before = lispHeapInUse();
  struct Case {
    const char* code;
    const char* error;
  } cases[] = {
      {"(setq s \"x\") (repeat 40 (setq s (strcat s s)))",
       "error: string too long: more than 65536 bytes"},
      {"(setq l nil) (repeat 1000000 (setq l (cons 1 l)))",
       "error: insufficient memory: LISP lists would take more than 262144 bytes"},
      {"(setq l nil) (repeat 100000 (setq l (cons \"0123456789abcdef0123456789abcdef\" l)))",
       "error: insufficient memory: LISP lists would take more than 262144 bytes"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eval(c.code), c.error) << c.code;
    EXPECT_EQ(eval("(setq s nil l nil)"), "nil");
    EXPECT_LE(lispHeapInUse(), before + 4096) << c.code << ": what was made is given back";
  }
  EXPECT_EQ(eval("(strlen (strcat \"ab\" \"cd\"))"), "4");  // small work goes on
}

// A list built in 30 steps of shared parts printed as 2^30 items until memory ran out.
TEST_F(LispLimitsTest, PrintingStopsAtTheStringBound) {
  setLispLimits({64 << 10, 256 << 10});
  const std::string printed = eval("(setq a (list 1 1)) (repeat 30 (setq a (list a a))) a");
  EXPECT_EQ(printed.size(), std::size_t(64 << 10) + 3);
  EXPECT_TRUE(printed.starts_with("((((")) << printed.substr(0, 40);
  EXPECT_TRUE(printed.ends_with("...")) << printed.substr(printed.size() - 40);
  EXPECT_EQ(eval("(list 1 \"a\" 2.5)"), "(1 \"a\" 2.5)");  // whole below the bound
}

TEST_F(LispLimitsTest, CtrlCStopsAnEndlessLoop) {
  DelayedSignal ctrlC(SIGINT);
  EXPECT_EQ(eval("(while (looping))"), "error: Function cancelled");
  EXPECT_EQ(pendingInterrupt(), SIGINT);
}

TEST_F(LispLimitsTest, SigtermStopsAScriptAndTakesBackTheStoppedStep) {
  for (const char* answer : {"line", "0,0", "10,0", ""})
    input.push(answer);
  input.push("(progn (command \"line\" \"0,0\" \"0,10\" \"\") (while (looping)))");
  input.push("line");
  input.push("0,0");
  input.push("5,5");
  input.push("");
  std::string error;
  {
    DelayedSignal term(SIGTERM);
    EXPECT_FALSE(session.run(&error));
  }
  EXPECT_NE(error.find("중단되었습니다 (SIGTERM)"), std::string::npos) << error;
  EXPECT_NE(session.transcript().text().find("; error: Function cancelled"), std::string::npos);
  EXPECT_EQ(lines(), 1u);
  EXPECT_EQ(input.size(), 4u) << "nothing after the stopped step runs";
}

TEST_F(LispLimitsTest, CtrlCAtTheTerminalReturnsToTheCommandPrompt) {
  PersonInput person;
  session.pushInput(person);
  person.push("(while (looping))");
  for (const char* answer : {"line", "0,0", "10,0", ""})
    person.push(answer);
  {
    DelayedSignal ctrlC(SIGINT);
    EXPECT_TRUE(session.run());
  }
  session.popInput();
  EXPECT_NE(session.transcript().text().find("; error: Function cancelled"), std::string::npos);
  EXPECT_EQ(lines(), 1u);
  EXPECT_EQ(pendingInterrupt(), 0);
}

}  // namespace
}  // namespace host::lisp
