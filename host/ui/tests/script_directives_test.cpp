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
      {"#set 1002 two words \r", "set 1002 \"two words \""},  // the blank is typed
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
      {"#set 1002 one\\ntwo \\\\n C:\\Qv", "set 1002 \"one\ntwo \\n C:\\Qv\""},
      {"#select 1010 C:/Quarvent/Libr/Door", "select 1010 C:/Quarvent/Libr/Door"},
      {"#select 1010 Program Files/Qv", "select 1010 Program Files/Qv"},
      {"#dblclick 1009 2,1", "double click 1009 2,1"},
      {"#cell 1009 2,1", "cell 1009 2,1"},
      {"#cell 1009 2,1 right", "cell 1009 2,1 right"},
      {"#point 1020 15 40", "point 1020 15 40"},
      {"#point 1020 15 40 Right", "point 1020 15 40 right"},
      {"#point 1020 15 40 double", "point 1020 15 40 double"},
      {"#point 1020 15 40 MOVE", "point 1020 15 40 move"},
      {"#point 1020 15 40 alt", "point 1020 15 40 alt"},
      {"#point 1020 15 40 drag 90 -3", "point 1020 15 40 drag 90 -3"},
      {"#cell 1009 2,1 Alt", "cell 1009 2,1 alt"},
      {"#focus 1002", "focus 1002"},
      {"#size 640 480", "size 640 480"},
      {"#size MIN", "size min"},
      {"#size restore", "size restore"},
      {"#key Shift+9", "key Shift+9"},
      {"#wait 1030 Done", "wait 1030 \"Done\" 10s"},
      {"#wait 1030 Copied 3 of 5 2.5", "wait 1030 \"Copied 3 of 5\" 2.5s"},
      {"#wait 1030 \"100\" 3", "wait 1030 \"100\" 3s"},
      {"#wait 1030 100", "wait 1030 \"100\" 10s"},
      {"#wait @title QUARVENT Patch 설치에 성공하였습니다. 30",
       "wait @title \"QUARVENT Patch 설치에 성공하였습니다.\" 30s"},
      {"#wait @end 5", "wait @end \"\" 5s"},
      {"#wait @end", "wait @end \"\" 10s"},
      {"#wait 1009 @SHOWN 2", "wait 1009 \"@shown\" 2s"},
      {"#wait 1009 @hidden", "wait 1009 \"@hidden\" 10s"},
      {"#menu 0", "menu dismissed"},
      {"#menu 251", "menu 251"},
      {"#menu Sort ascending", "menu Sort ascending"},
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
      {"#select 1005", "#select: needs a control and an item number or path"},
      {"#click", "#click: needs a control"},
      {"#click 1 2", "#click: unexpected \"2\""},
      {"#edit 1009 a text", "#edit: needs an item number N or N,C"},
      {"#close maybe", "#close: needs an end code"},
      {"#msgbox", "#msgbox: needs an answer"},
      {"#color 300", "#color: needs 1..255, bylayer, byblock or cancel"},
      {"#frobnicate 1", "unknown directive; line skipped: #frobnicate 1"},
      {"#point 1020 15", "#point: needs a control and X Y"},
      {"#point 1020 15 40 left", "#point: unexpected \"left\""},
      {"#point 1020 15 40 drag 90", "#point: drag needs the X Y the pointer is let go at"},
      {"#cell 1009 2", "#cell: needs a control and ROW,COL"},
      {"#dblclick 1009 a,b", "#dblclick: needs a control and an item number or ROW,COL"},
      {"#key Hyper+x", "#key: needs a key: Enter, Escape, Tab, Space, a character"},
      {"#key", "#key: needs a key: Enter, Escape, Tab, Space, a character"},
      {"#size 640", "#size: needs a width and a height, \"min\" or \"restore\""},
      {"#wait 1030", "#wait: needs a control, a text and at most 3600 seconds"},
      {"#wait 1030 \"open", "#wait: needs a control, a text and at most 3600 seconds"},
      {"#wait 1030 \"Done\" soon", "#wait: needs a control, a text and at most 3600 seconds"},
      {"#wait @end soon", "#wait: takes at most 3600 seconds"},
      {"#wait 1009 @shown 0", "#wait: takes at most 3600 seconds"},
      {"#menu", "#menu: needs a command id or label"},
      {"#end", "#end: without #window"},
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
      "0,0\n",
      "walls.scr");
  ASSERT_EQ(script.answers.size(), 2u);
  EXPECT_EQ(script.answers[0].text, "wall");
  EXPECT_EQ(script.answers[1].text, "0,0");
  EXPECT_EQ(script.answers[1].line, 8);
  EXPECT_TRUE(script.warnings.empty());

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

// "#close ok" presses OK as a person does: the focus goes to the button first, so a dialog whose
// OK takes Enter in a field as the end of that field's edit closes all the same; "#key Enter"
// with the focus in the field keeps it open.
TEST(ScriptDirectives, CloseOkPressesTheButtonWhereEnterInAFieldDoesNot) {
  struct Case {
    const char* steps;
    int ended;
    const char* thickness;
  } cases[] = {{"#set 1001 80\n#close ok\n", IDOK, "80"},
               {"#set 1001 80\n#close 1\n", IDOK, "80"},
               {"#set 1001 80\n#focus 1001\n#key Enter\n#close cancel\n", IDCANCEL, "80"},
               {"#set 1001 80\n#close cancel\n", IDCANCEL, "80"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    ScriptedPresenter p;
    DirectiveGuard hook(p);
    editor::parseScript(std::string("#dialog 136\n") + c.steps, "case.scr");
    Dialog d(136, "Wall modify");
    d.addEdit(1001);
    d.addButton(IDOK, "OK", ButtonStyle::Default);
    d.addButton(IDCANCEL, "Cancel");
    std::vector<int> okFocus;
    d.onOK([&] {
      okFocus.push_back(d.focusId());
      return d.focusId() != 1001;  // Enter in the field only ends its edit
    });
    PresenterGuard guard(p);
    EXPECT_EQ(d.doModal(), c.ended);
    EXPECT_FALSE(p.failed()) << p.errors().front();
    EXPECT_EQ(p.pending(), 0u);
    EXPECT_EQ(d.itemText(1001), c.thickness);
    if (c.ended == IDOK) {
      EXPECT_EQ(okFocus, std::vector<int>{IDOK});
    }
  }
}

TEST(ScriptDirectives, ALineTheScriptCannotMeanFailsTheRunAtItsLine) {
  ScriptedPresenter p;
  DirectiveGuard hook(p);
  editor::ScriptText script = editor::parseScript("line\n#nonsense\n#click\n", "a.scr");
  EXPECT_EQ(script.warnings,
            (std::vector<std::string>{"a.scr:2: unknown directive; line skipped: #nonsense",
                                      "a.scr:3: #click: needs a control"}));
  EXPECT_EQ(p.errors(),
            (std::vector<std::string>{"a.scr:2: unknown directive; line skipped: #nonsense",
                                      "a.scr:3: #click: needs a control"}));
}

// A step that failed left the steps after it queued: they went on to press OK and answer the
// next box, and the command wrote what the failed script never meant it to.
TEST(ScriptDirectives, AFailedStepDropsTheStepsQueuedAfterIt) {
  struct Case {
    const char* script;
    const char* firstFailure;
  } cases[] = {
      {"typeadd\n#dialog 100\n#set 9999 a\n#click 1\n#msgbox yes\n", "t.scr:3: "},
      {"typeadd\n#dialog 100\n#set 1001 a\n#click 1\n#msgbox yes Delete\n"
       "typeadd\n#dialog 100\n#set 1001 b\n#click 1\n#msgbox yes\n",
       "t.scr:5: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ScriptedPresenter p;
    DirectiveGuard hook(p);
    editor::parseScript(c.script, "t.scr");
    PresenterGuard guard(p);
    // A command that adds the named type to a file once the person says yes.
    std::vector<std::string> written;
    auto typeAdd = [&] {
      std::string name;
      Dialog d(100, "Wall type");
      d.addEdit(1001);
      d.bindString(1001, name);
      if (d.doModal() != IDOK) return;
      if (currentPresenter().messageBox("Add " + name + "?", "", MB_YESNO) == IDYES)
        written.push_back(name);
    };
    typeAdd();
    typeAdd();
    EXPECT_TRUE(written.empty()) << written.front();
    ASSERT_TRUE(p.failed());
    EXPECT_EQ(p.errors().front().rfind(c.firstFailure, 0), 0u) << p.errors().front();
    EXPECT_EQ(p.pending(), 0u);
  }
}

// A presenter left installed when it went away made later runs read a dead one's failures.
TEST(ScriptDirectives, APresenterThatGoesAwayTakesItsHookAndItsPlaceWithIt) {
  {
    ScriptedPresenter p;
    installScriptDirectives(&p);
    setPresenter(&p);
    editor::parseScript("#frobnicate\n", "a.scr");
    ASSERT_NE(editor::directiveHandler(), nullptr);
  }
  EXPECT_EQ(editor::directiveHandler(), nullptr);
  EXPECT_EQ(currentPresenter().messageBox("Save?", "", MB_YESNO), IDNO);  // the refusing default
  // Another presenter's hook stays.
  ScriptedPresenter kept;
  DirectiveGuard hook(kept);
  { ScriptedPresenter other; }
  EXPECT_NE(editor::directiveHandler(), nullptr);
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
