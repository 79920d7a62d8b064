// Each command typed at Command: is one undo step named by what was typed, whatever it runs
// inside; a view command is a step of its own; U says what it took back and REDO makes it again.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "host/commands/host_commands.h"
#include "host/commands/undo_commands.h"
#include "host/db/undo_journal.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/editor/tests/person_input.h"

namespace host::commands {
namespace {

using editor::InputToken;
using geom::Point3d;

// Stands for a module's command: its frame's own undo group, inner groups, and host commands run
// by scripted calls.
void drawDoor(editor::Session& s) {
  db::UndoJournal& journal = s.currentDocument()->database().undo();
  journal.beginGroup();
  s.command({InputToken::typed("_.-layer"), InputToken::typed("_m"), InputToken::typed("DOOR"),
             InputToken::enter()});
  s.command({InputToken::typed("_.undo"), InputToken::typed("_be")});
  s.command({InputToken::typed("_.line"), InputToken::of(Point3d(0, 0)),
             InputToken::of(Point3d(1, 0)), InputToken::enter()});
  s.command({InputToken::typed("_.undo"), InputToken::typed("_e")});
  s.command({InputToken::typed("_.circle"), InputToken::of(Point3d(0, 0)), InputToken::typed("1")});
  journal.endGroup();
}

// A module's command that draws, then asks for a point a person may cancel.
void drawThenAsk(editor::Session& s) {
  s.command({InputToken::typed("_.line"), InputToken::of(Point3d(0, 0)),
             InputToken::of(Point3d(5, 0)), InputToken::enter()});
  Point3d p;
  if (editor::getPoint(nullptr, "\nNext: ", p) != RTNORM) return;
  s.command({InputToken::typed("_.line"), InputToken::of(Point3d(0, 0)), InputToken::of(p),
             InputToken::enter()});
}

// A session with the host's commands, the two module commands and a LISP evaluator that knows
// a few expressions.
struct StepHost {
  explicit StepHost(editor::QueueInput& input) {
    registerHostCommands(session);
    registerUndoCommands(session);
    session.commands().addCommand("QV_TEST", "QvDoorDraw", "DOORDRAW", editor::kCmdModal,
                                  [this] { drawDoor(session); });
    session.commands().addCommand("QV_TEST", "QvDrawAsk", "DRAWASK", editor::kCmdModal,
                                  [this] { drawThenAsk(session); });
    const std::map<std::string, std::function<void()>> lisp = {
        {"(setq a 1)", [] {}},
        {"(draw)",
         [this] {
           session.command({InputToken::typed("line"), InputToken::of(Point3d(0, 0)),
                            InputToken::of(Point3d(2, 0)), InputToken::enter()});
           session.command({InputToken::typed("circle"), InputToken::of(Point3d(0, 0)),
                            InputToken::typed("2")});
           session.command({InputToken::typed("line"), InputToken::of(Point3d(0, 0)),
                            InputToken::of(Point3d(0, 2)), InputToken::enter()});
         }},
        {"(door)", [this] { session.command({InputToken::typed("DOORDRAW")}); }},
    };
    session.setLispEvaluator([lisp](const std::string& expression, std::string& result) {
      auto it = lisp.find(expression);
      if (it == lisp.end()) return false;
      it->second();
      result = "nil";
      return true;
    });
    session.newDocument();
    session.pushInput(input);
  }

  std::size_t entities() {
    return session.currentDocument()->database().modelSpaceEntities().size();
  }
  std::pair<Point3d, double> view() {
    editor::Document* doc = session.currentDocument();
    return {session.sysvars().getPoint(doc, "VIEWCTR"), session.sysvars().getReal(doc, "VIEWSIZE")};
  }

  editor::Session session;
};

// What a step printed, without the prompt its number answered.
std::string printed(std::string text) {
  if (std::size_t at = text.find("<1>: "); at != std::string::npos)
    text.erase(0, text.find('\n', at));
  return text;
}

struct Step {
  std::vector<const char*> answers;  // ending with U, UNDO n or REDO
  const char* echo;                  // what it prints, "" for nothing
  std::size_t entities;              // left after it
};

struct Sequence {
  const char* name;
  std::vector<const char*> before;
  std::vector<Step> steps;
};

const Sequence kSequences[] = {
    {"a module command between view commands",
     {"DOORDRAW", "zoom", "e", "DOORDRAW", "zoom", "w", "-5,-5", "5,5"},
     {{{"u"}, "\nZOOM", 4},
      {{"u"}, "\nQVDOORDRAW", 2},
      {{"redo"}, "", 4},
      {{"u"}, "\nQVDOORDRAW", 2},
      {{"u"}, "\nZOOM", 2},
      {{"u"}, "\nQVDOORDRAW\nEverything has been undone", 0},
      {{"u"}, "\nNothing to undo", 0}}},
    {"REDO right after the U that took back a module command",
     {"line", "0,0", "3,0", "", "DOORDRAW", "zoom", "w", "-5,-5", "5,5"},
     {{{"u"}, "\nZOOM", 3}, {{"u"}, "\nQVDOORDRAW", 1}, {{"redo"}, "", 3}}},
    {"the same module command twice",
     {"DOORDRAW", "DOORDRAW"},
     {{{"u"}, "\nQVDOORDRAW", 2}, {{"u"}, "\nQVDOORDRAW\nEverything has been undone", 0}}},
    {"host commands and a window zoom",
     {"line", "0,0", "1,0", "", "circle", "0,0", "5", "zoom", "w", "-5,-5", "5,5"},
     {{{"u"}, "\nZOOM", 2},
      {{"u"}, "\nCIRCLE", 1},
      {{"u"}, "\nLINE\nEverything has been undone", 0}}},
    {"a LISP expression that changes nothing, then PAN",
     {"line", "0,0", "1,0", "", "(setq a 1)", "pan", "0,0", "5,0"},
     {{{"u"}, "\nPAN", 1}, {{"u"}, "\nLINE\nEverything has been undone", 0}}},
    {"a LISP expression that runs commands is one step",
     {"line", "0,0", "1,0", "", "(draw)"},
     {{{"u"}, "\nLINE CIRCLE", 1}, {{"redo"}, "", 4}, {{"u"}, "\nLINE CIRCLE", 1}}},
    {"a LISP expression that runs a module command",
     {"(door)", "zoom", "e"},
     {{{"u"}, "\nZOOM", 2}, {{"u"}, "\nQVDOORDRAW\nEverything has been undone", 0}}},
    {"UNDO n names each step, last first, and REDO makes them again",
     {"line", "0,0", "1,0", "", "DOORDRAW", "pan", "0,0", "1,1", "circle", "0,0", "5"},
     {{{"undo", "3"}, "\nCIRCLE PAN QVDOORDRAW", 1},
      {{"redo"}, "", 4},
      {{"u"}, "\nCIRCLE PAN QVDOORDRAW", 1}}},
    {"a host command cancelled half-way keeps what it made as one step",
     {"line", "0,0", "1,0", "", "line", "0,0", "2,0", "2,2", nullptr},
     {{{"u"}, "\nLINE", 1}, {{"u"}, "\nLINE\nEverything has been undone", 0}}},
    {"a command cancelled before it made anything makes no step",
     {"line", "0,0", "1,0", "", "circle", nullptr},
     {{{"u"}, "\nLINE\nEverything has been undone", 0}}},
    {"a module command cancelled at its prompt keeps what it drew",
     {"circle", "0,0", "5", "DRAWASK", nullptr},
     {{{"u"}, "\nQVDRAWASK", 1}, {{"u"}, "\nCIRCLE\nEverything has been undone", 0}}},
    {"a transparent zoom belongs to the command it ran in",
     {"line", "0,0", "'zoom", "w", "-5,-5", "5,5", "3,0", ""},
     {{{"u"}, "\nLINE\nEverything has been undone", 0}}},
};

void push(editor::QueueInput& input, const std::vector<const char*>& answers) {
  for (const char* a : answers)
    if (a)
      input.push(a);
    else
      input.push(InputToken::cancel());
}

TEST(UndoSteps, UAndRedoTakeBackAndMakeAgainWhatTheyName) {
  for (const Sequence& c : kSequences) {
    SCOPED_TRACE(c.name);
    editor::QueueInput input;
    StepHost h(input);
    push(input, c.before);
    ASSERT_TRUE(h.session.run());
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.answers.front());
      const std::size_t from = h.session.transcript().text().size();
      push(input, step.answers);
      ASSERT_TRUE(h.session.run());
      EXPECT_EQ(printed(h.session.transcript().text().substr(from)), step.echo);
      EXPECT_EQ(h.entities(), step.entities);
      EXPECT_EQ(h.session.currentDocument()->database().undo().groupDepth(), 0);
    }
  }
}

TEST(UndoSteps, UTakesBackTheViewOfAZoomOrPanAlone) {
  editor::QueueInput input;
  StepHost h(input);
  push(input, {"line", "0,0", "100,0", "", "zoom", "e"});
  ASSERT_TRUE(h.session.run());
  const auto extents = h.view();
  push(input, {"zoom", "w", "0,0", "4,3", "pan", "0,0", "2,0"});
  ASSERT_TRUE(h.session.run());
  const auto panned = h.view();
  push(input, {"u"});
  ASSERT_TRUE(h.session.run());
  EXPECT_EQ(h.view().second, 3);
  EXPECT_EQ(h.view().first, Point3d(2, 1.5, 0));
  push(input, {"u"});
  ASSERT_TRUE(h.session.run());
  EXPECT_EQ(h.view(), extents);
  EXPECT_EQ(h.entities(), 1u);
  push(input, {"redo"});
  ASSERT_TRUE(h.session.run());
  EXPECT_EQ(h.view().second, 3);
  EXPECT_NE(h.view(), panned);
}

// A person at the terminal: Escape ends a command half-way, and U and REDO answer the same.
TEST(UndoSteps, APersonAtTheTerminal) {
  editor::PersonInput input;
  StepHost h(input);
  push(input, {"DOORDRAW", "zoom", "e", "line", "0,0", "4,0", "4,4", nullptr, "zoom", "w", "-5,-5",
               "5,5"});
  ASSERT_TRUE(h.session.run());
  ASSERT_EQ(h.entities(), 4u);
  const std::string& t = h.session.transcript().text();
  const std::vector<std::pair<const char*, std::size_t>> steps = {{"u", 4}, {"u", 2}, {"redo", 4},
                                                                  {"u", 2}, {"u", 2}, {"u", 0}};
  const char* echoes[] = {"\nZOOM", "\nLINE", "",
                          "\nLINE", "\nZOOM", "\nQVDOORDRAW\nEverything has been undone"};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const std::size_t from = t.size();
    push(input, {steps[i].first});
    ASSERT_TRUE(h.session.run());
    EXPECT_EQ(t.substr(from), echoes[i]);
    EXPECT_EQ(h.entities(), steps[i].second);
  }
}

}  // namespace
}  // namespace host::commands
