// LISP at the command line and in scripts: results printed, errors printed, reactors told,
// and (command ...) driving the host's commands; entity data lists and selection sets.
#include <gtest/gtest.h>

#include "host/editor/reactors.h"
#include "lisp_commands_fixture.h"

namespace host::lisp {
namespace {

using geom::Point3d;

// Adds nothing to the base fixture; the name of its own keeps these tests apart from those of
// other suites built on LispCommandsTest.
class LispCommandLineTest : public LispCommandsTest {};

// Both callbacks append to one vector, so a test can check that each start is followed by its own
// end and not merely count them.
struct LispReactor : editor::EditorReactor {
  std::vector<std::string> events;
  void lispWillStart(const std::string& firstLine) override { events.push_back(firstLine); }
  void lispEnded() override { events.push_back("ended"); }
};

TEST_F(LispCommandLineTest, TypedExpressionsPrintTheirResult) {
  LispReactor reactor;
  session.addReactor(&reactor);
  input.push("(setq a 1)");
  // A newline inside the token keeps this one expression: it is evaluated whole to 42, while the
  // reactor is told only its first line, "(progn".
  input.push("(progn\n(+ a 41))");
  input.push("(strcat \"x\" \"y\")");
  ASSERT_TRUE(session.run());
  const std::string& text = session.transcript().text();
  EXPECT_NE(text.find("\n1"), std::string::npos) << text;
  EXPECT_NE(text.find("\n42"), std::string::npos) << text;
  // The string is looked for with its quotes: a result is printed in prin1 form, not as princ
  // would write it.
  EXPECT_NE(text.find("\n\"xy\""), std::string::npos) << text;
  EXPECT_EQ(reactor.events, (std::vector<std::string>{"(setq a 1)", "ended", "(progn", "ended",
                                                      "(strcat \"x\" \"y\")", "ended"}));
  // The reactor is a local and the session belongs to the fixture, so it must be taken off before
  // the test returns or the session would keep a pointer to a dead object.
  session.removeReactor(&reactor);
}

TEST_F(LispCommandLineTest, AnErrorIsPrintedAndFailsTheScript) {
  input.push("(+ 1 \"a\")");
  std::string error;
  // A LISP error makes run() itself return false, and the message also goes to the transcript on a
  // line begun by "; error:".
  EXPECT_FALSE(session.run(&error));
  EXPECT_NE(session.transcript().text().find("\n; error: bad argument type: numberp: \"a\""),
            std::string::npos)
      << session.transcript().text();
}

TEST_F(LispCommandLineTest, CommandMakesALine) {
  // The closing "" ends LINE inside the call, so no input is pushed and the line exists as soon as
  // eval() returns.
  EXPECT_EQ(eval("(command \"line\" '(0 0) '(10 0) \"\")"), "nil");
  auto made = lines();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->startPoint(), Point3d(0, 0));
  EXPECT_EQ(made[0]->endPoint(), Point3d(10, 0));
  EXPECT_EQ(eval("(cdr (assoc 0 (entget (entlast))))"), "\"LINE\"");
}

TEST_F(LispCommandLineTest, APendingCommandTakesTheRestFromTheOuterInput) {
  // With no closing "" LINE is still asking when the expression ends. "5,0" becomes its third
  // point and the empty answer ends it, giving (0,0)-(5,5) and (5,5)-(5,0).
  input.push("(command \"line\" '(0 0) '(5 5))");
  input.push("5,0");
  input.push("");
  ASSERT_TRUE(session.run());
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[1]->endPoint(), Point3d(5, 0));
}

TEST_F(LispCommandLineTest, PauseTakesOneAnswerFromTheOuterInput) {
  // Only the second point is left to the outer input. The "" after pause still comes from the
  // expression, so one pushed answer is enough to finish LINE.
  input.push("(command \"line\" '(0 0) pause \"\")");
  input.push("3,4");
  ASSERT_TRUE(session.run());
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0]->endPoint(), Point3d(3, 4));
}

TEST_F(LispCommandLineTest, EntityDataListsMakeReadChangeAndDelete) {
  // entmake gives back the list it was handed and not an entity name, which is why the name is
  // fetched with entlast afterwards.
  EXPECT_EQ(eval("(setq e (entmake '((0 . \"LINE\") (8 . \"WALL\") (10 1 2 0) (11 4 6 0))))"),
            "((0 . \"LINE\") (8 . \"WALL\") (10 1 2 0) (11 4 6 0))");
  EXPECT_NE(eval("(setq n (entlast))"), "nil");
  EXPECT_EQ(eval("(cdr (assoc 8 (entget n)))"), "\"WALL\"");
  // The coordinates were given as integers and read back as reals.
  EXPECT_EQ(eval("(cdr (assoc 11 (entget n)))"), "(4.0 6.0 0.0)");
  // With one entity in the drawing, entnext without an argument finds that entity, and entnext
  // from it has nowhere to go and gives nil.
  EXPECT_EQ(eval("(equal (entnext) n)"), "T");
  EXPECT_EQ(eval("(entnext n)"), "nil");
  EXPECT_NE(eval("(setq el (entget n))"), "nil");
  // el came from entget and so carries the entity's name; subst swaps only the layer pair, and
  // entmod finds its entity by that name.
  EXPECT_NE(eval("(entmod (subst '(8 . \"DOOR\") (assoc 8 el) el))"), "nil");
  EXPECT_EQ(eval("(cdr (assoc 8 (entget n)))"), "\"DOOR\"");
  // The list need not be complete: the name under -1 and the one group to change are enough.
  EXPECT_NE(eval("(entmod (cons (cons -1 n) '((62 . 1))))"), "nil");
  EXPECT_EQ(eval("(cdr (assoc 62 (entget n)))"), "1");
  EXPECT_EQ(eval("(entmod '((8 . \"X\")))"), "nil");  // no entity named
  EXPECT_EQ(eval("(entmake '((0 . \"NOSUCH\")))"), "nil");
  // An item that is not a pair is an error that stops the evaluation, unlike the unknown entity
  // type above, which only gives nil.
  EXPECT_EQ(eval("(entmake '((0 . \"LINE\") bad))"), "error: bad entity list item: BAD");
  EXPECT_EQ(eval("(equal (entdel n) n)"), "T");
  // n still holds the name after entdel, but the name no longer leads to data.
  EXPECT_EQ(eval("(entget n)"), "nil");
  EXPECT_EQ(eval("(entlast)"), "nil");
}

// U after an expression that made its entities without a command says what it took back, as
// after one that ran commands: the step had no name and U printed nothing for it.
TEST_F(LispCommandLineTest, UNamesTheStepOfEveryExpressionItTakesBack) {
  input.push("(repeat 3 (entmake '((0 . \"LINE\") (10 0 0 0) (11 10 10 0))))");
  input.push("(command \"line\" '(0 0) '(10 0) \"\")");
  input.push("(entmake '((0 . \"CIRCLE\") (10 0 0 0) (40 . 5.0)))");
  for (int k = 0; k < 3; ++k)
    input.push("u");
  ASSERT_TRUE(session.run());
  // Five entities went with three U's: the three lines made by repeat are one step, because a
  // whole expression is undone at once.
  EXPECT_TRUE(doc->database().modelSpaceEntities().empty());
  const std::string& text = session.transcript().text();
  // Undo runs backwards, so the names must come as GROUP for the circle, LINE for the command,
  // GROUP for the repeat. Each search starts at the match before it, which makes this a check of
  // order and not only of presence.
  const std::size_t first = text.find("\nGROUP");
  ASSERT_NE(first, std::string::npos) << text;
  const std::size_t line = text.find("\nLINE", first);
  ASSERT_NE(line, std::string::npos) << text;
  EXPECT_NE(text.find("\nGROUP", line), std::string::npos) << text;
}

TEST_F(LispCommandLineTest, SelectionSetsFromLisp) {
  eval("(command \"line\" '(0 0) '(10 0) \"\")");
  eval("(command \"line\" '(0 5) '(10 5) \"\")");
  // ss is set inside the call and used by the next two lines, so this expression has to come
  // first.
  EXPECT_EQ(eval("(sslength (setq ss (ssget \"X\" '((0 . \"LINE\")))))"), "2");
  EXPECT_EQ(eval("(equal (ssname ss 1) (entlast))"), "T");
  EXPECT_EQ(eval("(ssname ss 5)"), "nil");
  // A filter that matches nothing gives nil and not an empty set, so a caller has to test for nil
  // before taking sslength.
  EXPECT_EQ(eval("(ssget \"X\" '((0 . \"CIRCLE\")))"), "nil");
  // The window from (-1,-1) to (11,1) holds the line at y = 0 and misses the one at y = 5.
  EXPECT_EQ(eval("(sslength (ssget \"C\" '(-1 -1) '(11 1)))"), "1");
  EXPECT_EQ(eval("(sslength 5)"), "error: bad argument type: lselsetp: 5");
}

// A drawing changed by LISP or by a module's scripted call is changed as one changed by a command
// typed at Command: is: DBMOD says so as soon as the change is made, and QUIT asks to save it.
TEST(LispCommandLine, EveryRouteOfAChangeMarksTheDrawingChanged) {
  // Built anew for each case, so that no change from an earlier route has already set DBMOD.
  struct Host : LispFixture {
    Host() { commands::registerHostCommands(session); }
    int dbmod() { return session.sysvars().getShort(doc, "DBMOD", -1); }
  };
  // Each row fills one of the two lists and draws exactly one entity, so the same checks serve all
  // the routes.
  struct Case {
    const char* name;
    std::vector<std::string> typed;
    // A module's call of a command, made outside any command.
    std::vector<std::string> called;
  };
  const Case cases[] = {
      {"LINE typed", {"line", "0,0", "100,0", ""}, {}},
      {"(command) typed", {"(command \"line\" \"0,0\" \"100,0\" \"\")"}, {}},
      {"(entmake) typed", {"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 5.0 0.0 0.0)))"}, {}},
      {"(command) with its points given at pauses",
       {"(command \"line\" pause pause \"\")", "0,0", "100,0"},
       {}},
      {"(command) left pending, finished by the input",
       {"(command \"line\" \"0,0\" \"100,0\")", ""},
       {}},
      {"a module's scripted call", {}, {"line", "0,0", "100,0", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host host;
    if (!c.called.empty()) {
      std::vector<editor::InputToken> answers;
      for (const std::string& a : c.called)
        answers.push_back(editor::InputToken::typed(a));
      EXPECT_EQ(host.session.command(answers), RTNORM);
    }
    for (const std::string& t : c.typed)
      host.input.push(t);
    // For the scripted call nothing was pushed, and run() on the empty input must still succeed.
    ASSERT_TRUE(host.session.run());
    ASSERT_EQ(host.doc->database().modelSpaceEntities().size(), 1u);
    EXPECT_EQ(host.dbmod(), 1);
    host.input.push("quit");
    // The "c" answers the save question by cancelling, so the question appears in the transcript
    // and quitRequested() stays false.
    host.input.push("c");
    ASSERT_TRUE(host.session.run());
    EXPECT_NE(host.session.transcript().text().find("Save changes to "), std::string::npos);
    EXPECT_FALSE(host.session.quitRequested());
  }
  // Read in the expression that made the change.
  Host host;
  // The arguments of list are evaluated from left to right: 0 before the line, nil from command, 1
  // after it, all within one expression.
  EXPECT_EQ(host.eval("(list (getvar \"DBMOD\") (command \"line\" \"0,0\" \"1,0\" \"\") "
                      "(getvar \"DBMOD\"))"),
            "(0 nil 1)");
}

}  // namespace
}  // namespace host::lisp
