#include "host/ui/script_directives.h"

#include <gtest/gtest.h>

#include "host/editor/script_reader.h"
#include "host/ui/dialog.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

TEST(ScriptDirectives, LinesBecomeSteps) {
  struct Case {
    const char* line;
    const char* step;
  };
  const Case cases[] = {
      {"#dialog 1001", "dialog 1001"},
      {"#DIALOG Wall settings", "dialog Wall settings"},
      {"#set 1002 two words \r", "set 1002 \"two words\""},
      {"#set 1002", "set 1002 \"\""},
      {"#click 1", "click 1"},
      {"#select 1005 3", "select 1005 3"},
      {"#dblclick 1005 0", "double click 1005 0"},
      {"#edit 1009 2,1 Door 2", "edit 1009 2,1 \"Door 2\""},
      {"#edit 1010 4 A-WALL", "edit 1010 4,0 \"A-WALL\""},
      {"#column 1009 1", "column 1009 1"},
      {"#expand 1010 0", "expand 1010 0"},
      {"#close ok", "close 1"},
      {"#close 2", "close 2"},
      {"#close 12", "close 12"},
      {"#msgbox yes", "message box answer 6"},
      {"#msgbox 7 Overwrite", "message box answer 7"},
      {"#file /path/to/x.dwg", "file /path/to/x.dwg"},
      {"#file", "file dialog cancelled"},
      {"#color 3", "colour 3"},
      {"#colour bylayer", "colour 256"},
      {"#color ByBlock", "colour 0"},
      {"#color cancel", "colour dialog cancelled"},
  };
  for (const Case& c : cases) {
    ScriptedPresenter p;
    std::string error;
    ASSERT_TRUE(applyDirective(p, c.line, error)) << c.line << ": " << error;
    ASSERT_EQ(p.pending(), 1u);
    EXPECT_EQ(p.steps().front().describe(), c.step);
  }
}

TEST(ScriptDirectives, BadLinesSayWhy) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"#dialog", "#dialog: needs a dialog id, name or title"},
      {"#select 1005", "#select: needs a control and an item number"},
      {"#select 1005 x", "#select: needs a control and an item number"},
      {"#click", "#click: needs a control"},
      {"#click 1 2", "#click: unexpected \"2\""},
      {"#edit 1009 a text", "#edit: needs an item number N or N,C"},
      {"#close maybe", "#close: needs an end code"},
      {"#msgbox", "#msgbox: needs an answer"},
      {"#color 300", "#color: needs 1..255, bylayer, byblock or cancel"},
      {"#frobnicate 1", "unknown directive; line skipped: #frobnicate 1"},
  };
  for (const Case& c : cases) {
    ScriptedPresenter p;
    std::string error;
    EXPECT_FALSE(applyDirective(p, c.line, error)) << c.line;
    EXPECT_EQ(error, c.error) << c.line;
    EXPECT_EQ(p.pending(), 0u);
  }
}

// Installs the directive hook for one test.
struct DirectiveGuard {
  explicit DirectiveGuard(ScriptedPresenter& p) { installScriptDirectives(&p); }
  ~DirectiveGuard() { installScriptDirectives(nullptr); }
};

TEST(ScriptDirectives, AScriptAnswersItsDialogsAndKeepsItsOtherAnswers) {
  ScriptedPresenter p;
  DirectiveGuard hook(p);
  editor::ScriptText script = editor::parseScript(
      "wall\n"
      "#dialog 100\n"
      "#set 1001 400\n"
      "#close ok\n"
      "#msgbox 1 between 1 and 360\n"
      "#set 1001 350\n"
      "#click 1\n"
      "#nonsense\n"
      "0,0\n",
      "walls.scr");
  ASSERT_EQ(script.answers.size(), 2u);
  EXPECT_EQ(script.answers[0].text, "wall");
  EXPECT_EQ(script.answers[1].text, "0,0");
  EXPECT_EQ(script.answers[1].line, 9);
  EXPECT_EQ(script.warnings,
            (std::vector<std::string>{"walls.scr:8: unknown directive; line skipped: #nonsense"}));

  int width = 0;
  Dialog d(100, "Wall");
  d.addEdit(1001);
  d.bindInt(1001, width, 1, 360);
  PresenterGuard guard(p);
  EXPECT_EQ(d.doModal(), IDOK);
  EXPECT_EQ(width, 350);
  EXPECT_FALSE(p.failed()) << p.errors().front();
  EXPECT_EQ(p.pending(), 0u);
}

TEST(ScriptDirectives, WithoutTheHookDirectivesAreSkippedWithAWarning) {
  installScriptDirectives(nullptr);
  editor::ScriptText script = editor::parseScript("#dialog 100\nline\n", "a.scr");
  EXPECT_EQ(script.answers.size(), 1u);
  EXPECT_EQ(
      script.warnings,
      (std::vector<std::string>{"a.scr:1: dialog directives are not supported yet; line skipped"}));
}

}  // namespace
}  // namespace host::ui
