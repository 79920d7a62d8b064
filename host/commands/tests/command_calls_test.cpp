// Commands typed, sent by a module's scripted calls one part at a time, finished by the outer
// input, paused, cancelled and refused; scripts that stop on a fault.
#include <gtest/gtest.h>

#include "host/commands/host_commands.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/editor/command_calls.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace host::commands {
namespace {

using editor::InputToken;
using geom::Point3d;

class CommandCallsTest : public ::testing::Test {
 protected:
  CommandCallsTest() {
    registerHostCommands(session_);
    session_.newDocument();
    session_.pushInput(input_);
  }

  db::Database& db() { return session_.currentDocument()->database(); }

  template <class T>
  std::vector<const T*> entities() {
    std::vector<const T*> out;
    for (db::ObjectId id : db().modelSpaceEntities())
      if (auto* e = dynamic_cast<const T*>(db().peek(id))) out.push_back(e);
    return out;
  }

  // A module command whose body is `body`.
  void addModuleCommand(const char* name, std::function<void()> body) {
    session_.commands().addCommand("QV_TEST", std::string("Qv") + name, name, editor::kCmdModal,
                                   std::move(body), "test_module");
  }

  editor::Session session_;
  editor::QueueInput input_;
};

TEST_F(CommandCallsTest, TypedLineDrawsItsSegments) {
  for (const char* a : {"line", "0,0", "100,0", "100,50", ""})
    input_.push(a);
  ASSERT_TRUE(session_.run());
  auto lines = entities<db::Line>();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]->startPoint(), Point3d(100, 0));
  EXPECT_EQ(lines[1]->endPoint(), Point3d(100, 50));
  EXPECT_NE(session_.transcript().text().find("Specify next point"), std::string::npos);
}

TEST_F(CommandCallsTest, ScriptedCallWithAllAnswersEndsTheCommand) {
  int rc = 0;
  addModuleCommand("DRAW", [&] {
    rc = session_.command({InputToken::typed("line"), InputToken::of(Point3d(0, 0)),
                           InputToken::of(Point3d(10, 0)), InputToken::enter()});
    EXPECT_FALSE(session_.commandCalls().pending());
  });
  input_.push("DRAW");
  ASSERT_TRUE(session_.run());
  EXPECT_EQ(rc, RTNORM);
  EXPECT_EQ(entities<db::Line>().size(), 1u);
}

TEST_F(CommandCallsTest, PendingPolylineTakesPointsOneCallAtATime) {
  std::vector<int> codes;
  addModuleCommand("OUTLINE", [&] {
    codes.push_back(session_.command({InputToken::typed("pline"), InputToken::of(Point3d(0, 0))}));
    EXPECT_TRUE(session_.commandCalls().pending());
    for (Point3d p : {Point3d(40, 0), Point3d(40, 30)}) {
      codes.push_back(session_.command({InputToken::of(p)}));
      EXPECT_TRUE(session_.commandCalls().pending());
      // The polyline exists only once the command ends.
      EXPECT_TRUE(entities<db::LwPolyline>().empty());
    }
    codes.push_back(session_.command({InputToken::typed("c")}));
    EXPECT_FALSE(session_.commandCalls().pending());
  });
  input_.push("_.OUTLINE");
  ASSERT_TRUE(session_.run());
  EXPECT_EQ(codes, (std::vector<int>{RTNORM, RTNORM, RTNORM, RTNORM}));
  auto plines = entities<db::LwPolyline>();
  ASSERT_EQ(plines.size(), 1u);
  EXPECT_TRUE(plines[0]->isClosed());
  EXPECT_EQ(plines[0]->numVerts(), 3u);
}

// The module asks the vertices with its own prompt while the polyline stays open: "C" closes
// it; Enter, or Escape that cancels it, ends it open with the vertices given.
TEST_F(CommandCallsTest, PendingPolylineBetweenTheModulesOwnPrompts) {
  struct Case {
    std::vector<InputToken> answers;
    std::size_t made;
    bool closed;
  };
  const Case cases[] = {
      {{InputToken::typed("10,0"), InputToken::typed("10,10"), InputToken::typed("C")}, 1, true},
      {{InputToken::typed("10,0"), InputToken::typed("10,10"), InputToken::enter()}, 1, false},
      {{InputToken::typed("10,0"), InputToken::typed("10,10"), InputToken::cancel()}, 1, false},
  };
  addModuleCommand("OUTLINE", [&] {
    ASSERT_EQ(session_.command({InputToken::typed("pline"), InputToken::of(Point3d(0, 0))}),
              RTNORM);
    for (;;) {
      Point3d p;
      editor::initGet(0, "C");
      const int rc = editor::getPoint(nullptr, "\n>> 닫기(C)/<다음점>: ", p);
      if (rc == RTNORM) {
        EXPECT_EQ(session_.command({InputToken::of(p)}), RTNORM);
        EXPECT_TRUE(session_.commandCalls().pending());
        continue;
      }
      if (rc == RTKWORD) session_.command({InputToken::typed("C")});
      if (rc == RTNONE) session_.command({InputToken::enter()});
      if (rc == RTCAN) session_.commandCalls().cancelPending();
      break;
    }
    EXPECT_FALSE(session_.commandCalls().pending());
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.back().describe());
    session_.newDocument();
    input_.push(InputToken::typed("OUTLINE"));
    for (const InputToken& t : c.answers)
      input_.push(t);
    ASSERT_TRUE(session_.run());
    auto plines = entities<db::LwPolyline>();
    ASSERT_EQ(plines.size(), c.made);
    if (c.made) {
      EXPECT_EQ(plines[0]->isClosed(), c.closed);
      EXPECT_EQ(plines[0]->numVerts(), 3u);
    }
  }
}

TEST_F(CommandCallsTest, CommandLeftPendingIsFinishedByTheOuterInput) {
  addModuleCommand("START", [&] {
    EXPECT_EQ(session_.command({InputToken::typed("line"), InputToken::of(Point3d(1, 1))}), RTNORM);
  });
  for (const char* a : {"START", "5,5", ""})
    input_.push(a);
  ASSERT_TRUE(session_.run());
  auto lines = entities<db::Line>();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->endPoint(), Point3d(5, 5));
}

TEST_F(CommandCallsTest, PauseTakesOneAnswerFromTheOuterInput) {
  addModuleCommand("PAUSED", [&] {
    EXPECT_EQ(session_.command({InputToken::typed("line"), InputToken::of(Point3d(0, 0)),
                                InputToken::pause(), InputToken::enter()}),
              RTNORM);
  });
  for (const char* a : {"PAUSED", "7,7"})
    input_.push(a);
  ASSERT_TRUE(session_.run());
  auto lines = entities<db::Line>();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->endPoint(), Point3d(7, 7));
}

// With CMDECHO 0 a module's calls show no prompts and no answers, except the prompt a PAUSE
// hands to the person; typed commands still show theirs.
TEST_F(CommandCallsTest, CmdechoZeroKeepsACallQuietUntilAPause) {
  addModuleCommand("QUIET", [&] {
    session_.sysvars().set(session_.currentDocument(), "CMDECHO",
                           db::TypedValue(editor::RTSHORT, 0));
    session_.transcript().clear();
    EXPECT_EQ(session_.command({InputToken::typed("line"), InputToken::of(Point3d(0, 0)),
                                InputToken::of(Point3d(5, 0)), InputToken::enter()}),
              RTNORM);
    EXPECT_EQ(session_.transcript().text(), "");
    EXPECT_EQ(session_.command({InputToken::typed("line"), InputToken::of(Point3d(0, 0)),
                                InputToken::pause(), InputToken::enter()}),
              RTNORM);
    EXPECT_EQ(session_.transcript().text(), "\nSpecify next point or [Undo]: ");
  });
  for (const char* a : {"QUIET", "7,7", "line", "1,1", "2,2", ""})
    input_.push(a);
  ASSERT_TRUE(session_.run());
  EXPECT_EQ(entities<db::Line>().size(), 3u);
  EXPECT_NE(session_.transcript().text().find("Specify first point: "), std::string::npos);
}

// With CMDECHO 0 the settings a module's host commands report ("Current layer: ...") and the
// counts of their selections are not shown either, while their errors are; typed, the same
// commands report them.
TEST_F(CommandCallsTest, CmdechoZeroKeepsTheMessagesOfACallQuietButNotItsErrors) {
  const std::vector<std::vector<InputToken>> calls = {
      {InputToken::typed("-layer"), InputToken::typed("m"), InputToken::typed("WALL"),
       InputToken::enter()},
      {InputToken::typed("pline"), InputToken::of(Point3d(0, 0)), InputToken::of(Point3d(5, 0)),
       InputToken::enter()},
      {InputToken::typed("text"), InputToken::of(Point3d(0, 0)), InputToken::typed("2.5"),
       InputToken::typed("0"), InputToken::typed("abc")},
      {InputToken::typed("move"), InputToken::typed("all"), InputToken::enter(),
       InputToken::of(Point3d(0, 0)), InputToken::of(Point3d(0, 0))},
      // A room the boundary is traced in, and an area measured by points.
      {InputToken::typed("pline"), InputToken::of(Point3d(20, 0)), InputToken::of(Point3d(30, 0)),
       InputToken::of(Point3d(30, 10)), InputToken::of(Point3d(20, 10)), InputToken::typed("c")},
      {InputToken::typed("-boundary"), InputToken::of(Point3d(25, 5)), InputToken::enter()},
      {InputToken::typed("area"), InputToken::of(Point3d(0, 0)), InputToken::of(Point3d(10, 0)),
       InputToken::of(Point3d(10, 10)), InputToken::enter()},
      {InputToken::typed("hatch"), InputToken::typed("ansi31"), InputToken::typed("1"),
       InputToken::typed("0"), InputToken::typed("l"), InputToken::enter()},
  };
  addModuleCommand("QUIET", [&] {
    session_.sysvars().set(session_.currentDocument(), "CMDECHO",
                           db::TypedValue(editor::RTSHORT, 0));
    for (const auto& call : calls)
      EXPECT_EQ(session_.command(call), RTNORM);
    session_.command({InputToken::typed("-layer"), InputToken::typed("s"),
                      InputToken::typed("NOSUCH"), InputToken::enter()});
  });
  input_.push("QUIET");
  ASSERT_TRUE(session_.run());
  const std::string quiet = session_.transcript().text();
  EXPECT_EQ(quiet.find("Current"), std::string::npos) << quiet;
  EXPECT_EQ(quiet.find("found"), std::string::npos) << quiet;
  for (const char* chatter :
       {"Analyzing", "Selecting everything", "BOUNDARY created", "Area =", "hatch boundary"})
    EXPECT_EQ(quiet.find(chatter), std::string::npos) << chatter << quiet;
  EXPECT_EQ(entities<db::LwPolyline>().size(), 3u);
  EXPECT_NE(quiet.find("NOSUCH"), std::string::npos) << quiet;

  session_.transcript().clear();
  for (const char* a : {"-layer", "m", "WALL2", "", "pline", "0,0", "1,1", "", "text", "0,0", "2.5",
                        "0", "abc", "move", "all", "", "0,0", "0,0"})
    input_.push(a);
  ASSERT_TRUE(session_.run());
  const std::string typed = session_.transcript().text();
  for (const char* said :
       {"Current layer:", "Current line-width is", "Current text style:", "found"})
    EXPECT_NE(typed.find(said), std::string::npos) << said << typed;
}

TEST_F(CommandCallsTest, EscapeCancelsAndARefusedAnswerIsAnError) {
  int cancelled = 0, refused = 0, unknown = 0;
  addModuleCommand("FAULTS", [&] {
    cancelled = session_.command(
        {InputToken::typed("line"), InputToken::of(Point3d(0, 0)), InputToken::cancel()});
    EXPECT_FALSE(session_.commandCalls().pending());
    refused = session_.command({InputToken::typed("line"), InputToken::typed("abc")});
    EXPECT_FALSE(session_.commandCalls().pending());
    unknown = session_.command({InputToken::typed("nosuchcommand")});
  });
  input_.push("FAULTS");
  ASSERT_TRUE(session_.run());
  EXPECT_EQ(cancelled, RTCAN);
  EXPECT_EQ(refused, RTERROR);
  EXPECT_EQ(unknown, RTERROR);
  EXPECT_TRUE(entities<db::Line>().empty());
}

// AREA asked about an object that has none says so and fails the call, so that the program
// reads no area; the same call about a circle measures it.
TEST_F(CommandCallsTest, AProgramsAreaOfAnObjectWithoutAnAreaFails) {
  int ofLine = 0, ofCircle = 0;
  std::string refusal;
  addModuleCommand("MEASURE", [&] {
    session_.command({InputToken::typed("line"), InputToken::of(Point3d(0, 0)),
                      InputToken::of(Point3d(10, 0)), InputToken::enter()});
    ofLine = session_.command(
        {InputToken::typed("area"), InputToken::typed("o"), InputToken::typed("l")});
    refusal = session_.commandCalls().lastRefusal();
    EXPECT_FALSE(session_.commandCalls().pending());
    session_.command(
        {InputToken::typed("circle"), InputToken::of(Point3d(0, 0)), InputToken::typed("1")});
    ofCircle = session_.command(
        {InputToken::typed("area"), InputToken::typed("o"), InputToken::typed("l")});
  });
  input_.push("MEASURE");
  ASSERT_TRUE(session_.run());
  EXPECT_EQ(ofLine, RTERROR);
  EXPECT_EQ(refusal, "Selected object does not have an area.");
  EXPECT_NE(session_.transcript().text().find("\nSelected object does not have an area."),
            std::string::npos);
  EXPECT_EQ(ofCircle, RTNORM);
}

TEST_F(CommandCallsTest, CmdnamesShowsTheCommandAndTransparentNesting) {
  std::vector<std::string> seen;
  auto record = [&] { seen.push_back(session_.activeCommand()); };
  session_.commands().addCommand("QV_TEST", "QvInner", "INNER", editor::kCmdTransparent, record);
  addModuleCommand("OUTER", [&] {
    record();
    session_.runCommand("INNER");
  });
  input_.push("outer");
  ASSERT_TRUE(session_.run());
  EXPECT_EQ(seen, (std::vector<std::string>{"QVOUTER", "QVOUTER'QVINNER"}));
  EXPECT_EQ(session_.activeCommand(), "");
}

TEST_F(CommandCallsTest, PostedCommandsRunWhenTheCurrentOneEnds) {
  std::vector<std::string> order;
  addModuleCommand("FIRST", [&] {
    session_.postCommand("SECOND ");
    order.push_back("first");
  });
  addModuleCommand("SECOND", [&] { order.push_back("second"); });
  input_.push("FIRST");
  ASSERT_TRUE(session_.run());
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(CommandCallsTest, ScriptStopsAtAFaultAndKeepsTheLastCompleteCommand) {
  for (const char* a : {"line", "0,0", "10,0", "", "line", "0,0", "20,0", "oops"})
    input_.push(a);
  std::string error;
  EXPECT_FALSE(session_.run(&error));
  EXPECT_FALSE(error.empty());
  // The first LINE stays; the second, refused halfway, is taken back whole.
  ASSERT_EQ(entities<db::Line>().size(), 1u);
  EXPECT_EQ(entities<db::Line>()[0]->endPoint(), Point3d(10, 0));

  editor::QueueInput more{InputToken::typed("frobnicate")};
  session_.pushInput(more);
  EXPECT_FALSE(session_.run(&error));
  EXPECT_NE(error.find("frobnicate"), std::string::npos);
  EXPECT_NE(session_.transcript().text().find("Unknown command \"FROBNICATE\""), std::string::npos);

  // Control bytes typed into a name never reach a command, and are shown, not sent.
  editor::QueueInput control{InputToken::typed("li\x1b[2Jne")};
  session_.pushInput(control);
  EXPECT_FALSE(session_.run(&error));
  EXPECT_NE(session_.transcript().text().find("Unknown command \"LI^[[2JNE\""), std::string::npos);
  EXPECT_EQ(session_.transcript().text().find('\x1b'), std::string::npos);
  ASSERT_EQ(entities<db::Line>().size(), 1u);
}

TEST_F(CommandCallsTest, ReactorsHearEveryCommand) {
  struct Log : editor::EditorReactor {
    std::vector<std::string> events;
    void commandWillStart(const std::string& n) override { events.push_back("start " + n); }
    void commandEnded(const std::string& n) override { events.push_back("end " + n); }
    void commandCancelled(const std::string& n) override { events.push_back("cancel " + n); }
    void unknownCommand(const std::string& n) override { events.push_back("unknown " + n); }
  } log;
  session_.addReactor(&log);
  for (const char* a : {"line", "0,0", "1,1", "", "line", "0,0"})
    input_.push(a);
  session_.run();
  session_.removeReactor(&log);
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"start LINE", "end LINE", "start LINE", "cancel LINE"}));
}

}  // namespace
}  // namespace host::commands
