// A modeless window must take its script's steps each time it shows, stay open without them,
// be reachable between two answers of the script, and make the run fail where a step cannot
// be taken or is never used.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/editor/script_reader.h"
#include "host/ui/dialog.h"
#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

// A forms window: a text edit and a "Place" button that records what was placed.
struct FormsWindow : Dialog {
  FormsWindow() : Dialog(900, "Drawing forms") {
    addEdit(1001, "Text");
    addButton(1002, "Place");
    on(1002, Notify::Clicked, [this] {
      placed.push_back(itemText(1001));
      if (itemText(1001).empty()) currentPresenter().messageBox("Nothing to place", "", 0);
    });
  }
  std::vector<std::string> placed;
};

struct Hooked {
  Hooked() : guard(p) { installScriptDirectives(&p); }
  ~Hooked() { installScriptDirectives(nullptr); }
  ScriptedPresenter p;
  PresenterGuard guard;
};

// Reads every answer of a script, as a command loop would.
std::vector<std::string> answers(editor::ScriptInput& in) {
  std::vector<std::string> out;
  while (auto t = in.next("Command: "))
    out.push_back(t->text);
  return out;
}

bool failure(std::string& where, std::string& message) {
  return editor::directiveHandler()->takeFailure(where, message);
}

TEST(ModelessWindows, AWindowTakesTheDialogNamingItEachTimeItShows) {
  Hooked h;
  editor::ScriptInput in(
      "forms\n"
      "#dialog Drawing forms\n"
      "#set 1001 A\n"
      "#click 1002\n"
      "#dialog 900\n"
      "#set 1001 B\n"
      "#click 1002\n",
      "f.scr");
  FormsWindow w;
  ASSERT_TRUE(w.create());
  EXPECT_EQ(w.placed, (std::vector<std::string>{"A"}));
  EXPECT_TRUE(w.isOpen());  // without #close it stays open
  w.showWindow(false);
  EXPECT_TRUE(h.p.windows().empty());
  w.showWindow(true);
  EXPECT_EQ(w.placed, (std::vector<std::string>{"A", "B"}));
  w.showWindow(false);
  w.showWindow(true);  // shown with no step left: still open, no failure
  EXPECT_TRUE(w.isWindowVisible());
  EXPECT_EQ(answers(in), (std::vector<std::string>{"forms"}));
  EXPECT_FALSE(h.p.failed()) << h.p.errors().front();
}

TEST(ModelessWindows, AWindowBlockActsBetweenTwoAnswersAndItsBoxesTakeTheirSteps) {
  Hooked h;
  editor::ScriptInput in(
      "line\n"
      "#window Drawing forms\n"
      "; comments may stand in a block\n"
      "#set 1001 \n"
      "#click 1002\n"
      "#msgbox ok Nothing\n"
      "#set 1001 Room 1\n"
      "#click 1002\n"
      "#end\n"
      "0,0\n"
      "#window 900\n"
      "#close cancel\n"
      "#end\n",
      "f.scr");
  FormsWindow w;
  w.create();
  ASSERT_EQ(in.next("Command: ")->text, "line");
  EXPECT_TRUE(w.placed.empty());
  ASSERT_EQ(in.next("Point: ")->text, "0,0");
  EXPECT_EQ(w.placed, (std::vector<std::string>{"", "Room 1"}));
  EXPECT_TRUE(w.isOpen());
  EXPECT_FALSE(in.next("Command: "));
  EXPECT_FALSE(w.isOpen());
  EXPECT_FALSE(h.p.failed()) << h.p.errors().front();
}

TEST(ModelessWindows, FailuresNameTheLineOfTheirStep) {
  struct Case {
    const char* script;
    const char* where;
    const char* message;
  };
  const Case cases[] = {
      {"#window Layers\n#click 1\n#end\nline\n", "f.scr:1", "no window Layers is open"},
      {"#window 900\n#click 1003\n#end\n", "f.scr:2",
       "dialog 900 \"Drawing forms\": cannot click 1003"},
      {"#window 900\n#close cancel\n#click 1002\n#end\n", "f.scr:3",
       "window 900 closed before click 1002"},
      {"#window 900\n#msgbox ok\n#end\n", "f.scr:2", "message box answer 1 was never used"},
      {"#window 900\n#click 1002\n", "f.scr:1", "#window 900 without #end"},
      {"#window 900\n#frob\n#end\n", "f.scr:2", "unknown directive; line skipped: #frob"},
      {"line\n#dialog Wall\n#close ok\n#msgbox yes\n", "f.scr:2", "dialog Wall was never used"},
  };
  for (const Case& c : cases) {
    Hooked h;
    FormsWindow w;
    w.create();
    editor::ScriptInput in(c.script, "f.scr");
    answers(in);
    std::string where, message;
    ASSERT_TRUE(failure(where, message)) << c.script;
    EXPECT_EQ(where, c.where) << c.script;
    EXPECT_EQ(message, c.message) << c.script;
    // Taken once: it stops one run, and the presenter still lists it.
    EXPECT_FALSE(failure(where, message)) << c.script;
    EXPECT_TRUE(h.p.failed()) << c.script;
  }
}

TEST(ModelessWindows, AnInnerScriptLeavesTheOuterScriptsStepsAlone) {
  Hooked h;
  editor::ScriptInput outer("#dialog 900\n#click 1002\nforms\n", "outer.scr");
  editor::ScriptInput inner("line\n", "inner.scr");
  answers(inner);
  std::string where, message;
  EXPECT_FALSE(failure(where, message)) << message;
  EXPECT_EQ(h.p.pending(), 2u);
}

}  // namespace
}  // namespace host::ui
