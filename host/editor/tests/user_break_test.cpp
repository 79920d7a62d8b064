// A command's break test (an Escape waiting in the input, a script's "#break") and the screen
// menu switches that change nothing here.
#include <gtest/gtest.h>

#include <csignal>

#include "host/base/interrupt.h"
#include "host/editor/display.h"
#include "host/editor/input_source.h"
#include "host/editor/reactors.h"
#include "host/editor/script_reader.h"
#include "host/editor/session.h"
#include "host/editor/user_break.h"

namespace host::editor {
namespace {

TEST(UserBreak, AScriptBreakLineIsAnEscapeInItsPlace) {
  ScriptText parsed = parseScript("move\n#break\n#BREAK  \n#breaks\n0,0\n", "b.scr");
  ASSERT_EQ(parsed.answers.size(), 4u);
  EXPECT_TRUE(parsed.answers[1].escape && parsed.answers[2].escape);
  EXPECT_EQ(parsed.answers[2].line, 3);
  // "#breaks" is some other directive.
  ASSERT_EQ(parsed.warnings.size(), 1u);
  EXPECT_NE(parsed.warnings[0].find("b.scr:4: unknown directive"), std::string::npos);

  ScriptInput in("a\n#break\n#break\nb\n", "b.scr");
  EXPECT_FALSE(in.takeBreak());  // "a" waits: no break, nothing taken
  EXPECT_EQ(in.next("")->text, "a");
  EXPECT_TRUE(in.takeBreak());
  EXPECT_EQ(in.where(), "b.scr:2");
  // A prompt that meets the Escape is cancelled; the text prompt likewise.
  EXPECT_EQ(in.nextText("")->kind, InputToken::Kind::kCancel);
  EXPECT_FALSE(in.takeBreak());
  EXPECT_EQ(in.next("")->text, "b");
  EXPECT_FALSE(in.takeBreak());  // at the end
}

TEST(UserBreak, TheSessionTakesPostedThenScriptedEscapes) {
  Session session;
  session.newDocument();
  EXPECT_FALSE(userBreak());  // no input at all

  ScriptInput script("#break\nx\n#break\n", "b.scr");
  session.pushInput(script);
  EXPECT_TRUE(userBreak());
  EXPECT_FALSE(userBreak());  // "x" waits
  // Posted answers come first: an Escape there is the break, anything else hides the script's.
  session.postCommand("\x1b");
  EXPECT_TRUE(userBreak());
  session.postCommand("line ");
  EXPECT_FALSE(userBreak());
  session.popInput();
}

TEST(UserBreak, CtrlCAtATerminalIsABreakAndIsTaken) {
  class Person : public QueueInput {
   public:
    bool interactive() const override { return true; }
  } person;
  Session session;
  session.newDocument();
  session.pushInput(person);
  requestInterrupt(SIGINT);
  EXPECT_TRUE(userBreak());
  EXPECT_EQ(pendingInterrupt(), 0);
  EXPECT_FALSE(userBreak());
  session.popInput();

  // In a script Ctrl-C stops the run; the break test leaves it to that.
  ScriptInput script("x\n");
  session.pushInput(script);
  requestInterrupt(SIGINT);
  EXPECT_FALSE(userBreak());
  EXPECT_EQ(pendingInterrupt(), SIGINT);
  clearInterrupt();
  session.popInput();
}

// A command whose loop ends at a request to stop (Ctrl-C, SIGTERM) ended cancelled: its status
// is RTCAN and the editor's reactors are told so.
TEST(UserBreak, ACommandEndedByAStopRequestEndsCancelled) {
  struct Ends : EditorReactor {
    std::vector<std::string> seen;
    void commandEnded(const std::string& name) override { seen.push_back("ended " + name); }
    void commandCancelled(const std::string& name) override { seen.push_back("cancelled " + name); }
  } ends;
  Session session;
  session.newDocument();
  session.addReactor(&ends);
  int steps = 0, stopAt = 3;
  session.commands().addCommand("QV_TEST", "QvLoop", "LOOP", kCmdModal, [&] {
    for (steps = 0; steps < 100 && !pendingInterrupt(); ++steps)
      if (steps == stopAt) requestInterrupt(SIGTERM);
  });
  EXPECT_EQ(session.runCommand("LOOP"), RTCAN);
  clearInterrupt();
  EXPECT_EQ(steps, 4);
  stopAt = -1;
  EXPECT_EQ(session.runCommand("LOOP"), RTNORM);  // no stop: it runs to its end
  EXPECT_EQ(steps, 100);
  EXPECT_EQ(ends.seen, (std::vector<std::string>{"cancelled QVLOOP", "ended QVLOOP"}));
  session.removeReactor(&ends);
}

TEST(MenuCmd, ScreenMenuSwitchesAreNotedAndChangeNothing) {
  Session session;
  session.newDocument();
  EXPECT_EQ(menuCmd("s=off-dis"), RTNORM);
  EXPECT_EQ(menuCmd("S=G"), RTNORM);
  EXPECT_EQ(menuCmd("P1=*"), RTERROR);
  EXPECT_EQ(menuCmd("s"), RTERROR);
  EXPECT_EQ(menuCalls(), (std::vector<std::string>{"s=off-dis", "S=G"}));
  EXPECT_EQ(session.transcript().text(), "");
}

}  // namespace
}  // namespace host::editor
