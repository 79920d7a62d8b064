// LISP at a command's prompts: "(expression)" and "!name" answer with their value, typed and in
// scripts; nil leaves the prompt asking; (command ...) at a prompt feeds that prompt's command.
#include <gtest/gtest.h>

#include "host/commands/host_commands.h"
#include "host/commands/tests/draw_test_harness.h"
#include "host/db/text.h"
#include "host/editor/command_calls.h"
#include "host/editor/script_reader.h"
#include "host/editor/sysvars.h"
#include "lisp_fixture.h"

namespace host::lisp {
namespace {

// Answers a person types.
struct TypedInput : editor::QueueInput {
  bool interactive() const override { return true; }
};

// A session with the host's commands and LISP, run by scripts or typed answers.
class AnswerSession : public LispFixture {
 public:
  AnswerSession() {
    session.popInput();
    commands::registerHostCommands(session);
  }

  // Runs a script; the entities it left, described.
  std::vector<std::string> runScript(const std::string& text, std::string* error = nullptr) {
    editor::ScriptInput script(text, "answers.scr");
    session.pushInput(script);
    std::string why;
    bool ok = session.run(&why);
    session.popInput();
    if (error) *error = ok ? std::string() : why;
    return made();
  }

  std::vector<std::string> made() {
    std::vector<std::string> out;
    db::Database& db = doc->database();
    for (db::ObjectId id : db.modelSpaceEntities()) {
      const db::DbObject* o = db.peek(id);
      if (auto* t = dynamic_cast<const db::Text*>(o))
        out.push_back("TEXT " + t->textString() + " " + commands::testing::degrees(t->rotation()));
      else
        out.push_back(commands::testing::describe(o));
    }
    return out;
  }
};

class LispAnswersTest : public ::testing::Test, public AnswerSession {};

TEST(LispAnswers, ValuesAnswerEveryKindOfPrompt) {
  struct Case {
    const char* name;
    const char* script;
    std::vector<std::string> made;
  } cases[] = {
      {"point from a symbol", "(setq p (list 50 50))\ncircle !p 4\n", {"CIRCLE (50,50,0) 4"}},
      {"point from an expression", "circle (list 1 2 3) 5\n", {"CIRCLE (1,2,3) 5"}},
      {"distance", "circle 5,5 (* 2 3)\n", {"CIRCLE (5,5,0) 6"}},
      {"distance from a symbol", "(setq r 2.5)\ncircle 0,0 !r\n", {"CIRCLE (0,0,0) 2.5"}},
      {"keyword from a string", "circle (strcat \"2\" \"p\") 0,0 10,0\n", {"CIRCLE (5,0,0) 5"}},
      {"nil leaves the prompt asking", "circle (setq q nil) 0,0 2\n", {"CIRCLE (0,0,0) 2"}},
      {"integer",
       "polygon (+ 2 1) 0,0 i 10\n",
       {"LWPOLYLINE closed (-8.660254,-5) (8.660254,-5) (0,10)"}},
      {"angle and text", "text 0,0 250 (* 45 2) (strcat \"침실\" \" 1\")\n", {"TEXT 침실 1 90"}},
      {"entity name at a selection prompt",
       "line 0,0 1,0 \nline 0,5 1,5 \n(setq e (entlast))\nerase !e \n",
       {"LINE (0,0,0) (1,0,0)"}},
      {"selection set", "line 0,0 1,0 \nline 0,5 1,5 \n(setq s (ssget \"X\"))\nerase !s \n", {}},
  };
  for (const Case& c : cases) {
    AnswerSession fresh;
    std::string error;
    EXPECT_EQ(fresh.runScript(c.script, &error), c.made) << c.name << ": " << error;
    EXPECT_EQ(error, "") << c.name;
  }
}

TEST(LispAnswers, ValuesOfTheWrongKindGetThePromptsRefusal) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"circle (list 1 2 3 4) 5\n", "Invalid point."},
      {"circle 0,0 (strcat \"x\")\n", "Requires numeric distance or second point."},
      {"polygon 2.5 0,0 i 10\n", "Requires an integer value."},
      {"circle (car nil x\n", "Invalid point."},
  };
  for (const Case& c : cases) {
    AnswerSession fresh;
    std::string error;
    EXPECT_TRUE(fresh.runScript(c.script, &error).empty()) << c.script;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.script << error;
  }
}

TEST_F(LispAnswersTest, ATypedAnswerIsEvaluatedAndABadOneAskedAgain) {
  TypedInput typed;
  for (const char* answer : {"circle", "(list 7 7)", "(strcat \"x\")", "(+ 1 \"a\")", "(* 2 2)"})
    typed.push(answer);
  session.pushInput(typed);
  EXPECT_TRUE(session.run());
  session.popInput();
  EXPECT_EQ(made(), (std::vector<std::string>{"CIRCLE (7,7,0) 4"}));
  const std::string& text = session.transcript().text();
  EXPECT_NE(text.find("Requires numeric distance or second point."), std::string::npos) << text;
  EXPECT_NE(text.find("; error: bad argument type"), std::string::npos) << text;
}

TEST(LispAnswers, CommandAtAPromptFeedsThatCommand) {
  struct Case {
    const char* name;
    const char* script;
    std::vector<std::string> made;
  } cases[] = {
      {"started from LISP, finished on the next line",
       "(command \"circle\" \"5,5\")\n(command 7)\n",
       {"CIRCLE (5,5,0) 7"}},
      {"started by name", "circle 1,1 (command 3)\n", {"CIRCLE (1,1,0) 3"}},
      {"several answers", "line (command \"0,0\" \"10,0\" \"\")\n", {"LINE (0,0,0) (10,0,0)"}},
      {"text with blanks",
       "(command \"text\" \"0,0\" 250 0)\n(command \"거실 2\")\n",
       {"TEXT 거실 2 0"}},
  };
  for (const Case& c : cases) {
    AnswerSession fresh;
    std::string error;
    EXPECT_EQ(fresh.runScript(c.script, &error), c.made) << c.name << ": " << error;
    EXPECT_FALSE(fresh.session.commandCalls().pending()) << c.name;
  }
}

TEST_F(LispAnswersTest, AModuleCallLeftPendingIsFinishedByACommandLine) {
  // A module's command that starts CIRCLE and returns with it waiting for its radius.
  ASSERT_EQ(session.commands().addCommand("TEST_MODULE", "QvRing", "QvRing", editor::kCmdModal,
                                          [this] {
                                            session.command({editor::InputToken::typed("circle"),
                                                             editor::InputToken::typed("20,20")});
                                          }),
            ErrorStatus::eOk);
  std::string error;
  EXPECT_EQ(runScript("QvRing\n(command (* 3 4))\nline 0,0 1,1 \n", &error),
            (std::vector<std::string>{"CIRCLE (20,20,0) 12", "LINE (0,0,0) (1,1,0)"}))
      << error;
  EXPECT_EQ(error, "");
}

TEST_F(LispAnswersTest, AnswersHandedOverByACommandCallAreNeverEvaluated) {
  // A module's text and a LISP command call's text that look like expressions stay text.
  ASSERT_EQ(session.commands().addCommand("TEST_MODULE", "QvNote", "QvNote", editor::kCmdModal,
                                          [this] {
                                            session.command({editor::InputToken::typed("text"),
                                                             editor::InputToken::typed("0,0"),
                                                             editor::InputToken::typed("250"),
                                                             editor::InputToken::typed("0"),
                                                             editor::InputToken::typed("(+ 1 2)")});
                                          }),
            ErrorStatus::eOk);
  std::string error;
  EXPECT_EQ(runScript("(setq a 5)\nQvNote\n(command \"text\" \"0,9\" 250 0 \"!a\")\n", &error),
            (std::vector<std::string>{"TEXT (+ 1 2) 0", "TEXT !a 0"}))
      << error;
}

}  // namespace
}  // namespace host::lisp
