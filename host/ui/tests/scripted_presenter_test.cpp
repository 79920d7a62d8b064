#include "host/ui/scripted_presenter.h"

#include <gtest/gtest.h>

#include "host/ui/dialog.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

bool logHas(const Presenter& p, const std::string& text) {
  for (const std::string& l : p.log())
    if (l.find(text) != std::string::npos) return true;
  return false;
}

TEST(ScriptedPresenter, AnUnexpectedDialogIsCancelledAndReported) {
  ScriptedPresenter p;
  PresenterGuard guard(p);
  bool cancelled = false;
  Dialog d(100, "Wall");
  d.onCancel([&] { return cancelled = true; });
  EXPECT_EQ(d.doModal(), IDCANCEL);
  EXPECT_TRUE(cancelled);
  ASSERT_TRUE(p.failed());
  EXPECT_EQ(p.errors()[0], "unexpected dialog 100 \"Wall\"");
}

TEST(ScriptedPresenter, MismatchesAndFailedActionsAreReported) {
  struct Case {
    const char* what;
    std::function<void(ScriptedPresenter&)> script;
    int code;
    std::string error;
  };
  const Case cases[] = {
      {"another dialog expected", [](ScriptedPresenter& p) { p.expectDialog(200).close(IDOK); },
       IDCANCEL, "dialog 100 \"Wall\" shown where dialog 200 was expected"},
      {"an action comes first", [](ScriptedPresenter& p) { p.click(1); }, IDCANCEL,
       "unexpected dialog 100 \"Wall\" (next step: click 1)"},
      {"unknown control", [](ScriptedPresenter& p) { p.expectDialog(100).set(55, "x").close(1); },
       IDOK, "dialog 100 \"Wall\": cannot set 55 \"x\""},
      {"left open", [](ScriptedPresenter& p) { p.expectDialog("wall").set(1001, "x"); }, IDCANCEL,
       "dialog 100 \"Wall\" still open after its steps; cancelled"},
  };
  for (const Case& c : cases) {
    ScriptedPresenter p;
    PresenterGuard guard(p);
    c.script(p);
    Dialog d(100, "Wall");
    d.addEdit(1001);
    EXPECT_EQ(d.doModal(), c.code) << c.what;
    ASSERT_TRUE(p.failed()) << c.what;
    EXPECT_EQ(p.errors()[0], c.error) << c.what;
  }
}

// The frame dragged smaller than the dialog allows stops at its minimum; a minimised window's
// size message gives 0 by 0 and restoring gives the size back.
TEST(ScriptedPresenter, ResizingSendsSizeMessagesKeptToTheMinimum) {
  Dialog d(100, "Sized");
  d.setWindowSize(300, 200);
  d.setMinTrackSize(300, 200);
  std::vector<std::string> sizes;
  d.onSize([&](int kind, int w, int h) {
    sizes.push_back(std::to_string(kind) + ":" + std::to_string(w) + "x" + std::to_string(h));
  });
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.expectDialog(100).resize(400, 250).resize(100, 100).minimize(true).minimize(false).close(IDOK);
  EXPECT_EQ(d.doModal(), IDOK);
  EXPECT_FALSE(p.failed()) << p.errors().front();
  EXPECT_EQ(sizes, (std::vector<std::string>{"0:400x250", "0:300x200", "1:0x0", "0:300x200"}));
  EXPECT_EQ(d.windowWidth(), 300);
  EXPECT_FALSE(d.isMinimized());
}

TEST(ScriptedPresenter, NestedDialogsTakeTheirStepsInOrder) {
  std::string inner;
  Dialog outer(100, "Outer");
  outer.addButton(1005, "More...");
  outer.on(1005, Notify::Clicked, [&] {
    Dialog more(101, "More");
    more.addEdit(2001);
    more.bindString(2001, inner);
    more.doModal();
  });
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.expectDialog(100).click(1005).expectDialog(101).set(2001, "deep").close(IDOK).close(IDOK);
  EXPECT_EQ(outer.doModal(), IDOK);
  EXPECT_EQ(inner, "deep");
  EXPECT_FALSE(p.failed()) << p.errors().front();
  EXPECT_EQ(p.log(), (std::vector<std::string>{"dialog 100 \"Outer\" shown", "  click 1005",
                                               "dialog 101 \"More\" shown", "  set 2001 \"deep\"",
                                               "  close 1", "dialog 101 \"More\" ended 1",
                                               "  close 1", "dialog 100 \"Outer\" ended 1"}));
}

TEST(ScriptedPresenter, MessageBoxesFileAndColourDialogsTakeTheirAnswers) {
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.answerMessageBox(IDYES, "Save")
      .answerFile("/tmp/plan.dwg")
      .cancelFile()
      .answerColor(256)
      .answerColor(256)
      .cancelColor();
  EXPECT_EQ(messageBox("Save changes?", "Plan", MB_YESNO | MB_ICONQUESTION), IDYES);
  std::string path = "/home";
  EXPECT_TRUE(openFileDialog("Open drawing", "Drawing (*.dwg)|*.dwg", path));
  EXPECT_EQ(path, "/tmp/plan.dwg");
  EXPECT_FALSE(folderDialog("Folder", path));
  EXPECT_EQ(path, "/tmp/plan.dwg");
  int color = 7;
  EXPECT_TRUE(colorDialog(7, true, color));
  EXPECT_EQ(color, 256);
  EXPECT_FALSE(colorDialog(7, false, color));  // BYLAYER not offered
  EXPECT_FALSE(colorDialog(7, true, color));
  EXPECT_EQ(p.pending(), 0u);
  ASSERT_EQ(p.errors().size(), 1u);
  EXPECT_EQ(p.errors()[0], "colour 256 is not offered by this colour dialog");
  EXPECT_TRUE(logHas(p, "message box \"Save changes?\" [Plan]"));
  EXPECT_TRUE(logHas(p, "open file dialog \"Open drawing\""));
  EXPECT_TRUE(logHas(p, "folder dialog \"Folder\""));
}

TEST(ScriptedPresenter, AnUnansweredBoxGetsTheCautiousAnswer) {
  struct Case {
    int flags;
    int answer;
  };
  for (Case c : {Case{MB_OK, IDOK}, Case{MB_OKCANCEL, IDCANCEL}, Case{MB_YESNO, IDNO},
                 Case{MB_YESNOCANCEL | MB_ICONWARNING, IDCANCEL}}) {
    ScriptedPresenter p;
    PresenterGuard guard(p);
    EXPECT_EQ(messageBox("Overwrite?", "", c.flags), c.answer) << c.flags;
    EXPECT_TRUE(p.failed());
  }
  ScriptedPresenter p;
  PresenterGuard guard(p);
  p.answerMessageBox(IDNO, "Erase");
  EXPECT_EQ(messageBox("Overwrite?", "", MB_YESNO), IDNO);
  EXPECT_EQ(p.errors().at(0), "message box \"Overwrite?\" does not say \"Erase\"");
}

// With a person to hand to (a start script at the terminal), what comes while no step of its
// kind is next goes to the person instead of failing; a step of its kind still answers it, and a
// dialog step that names another dialog still fails without asking the person.
TEST(ScriptedPresenter, WhatComesWithoutItsStepGoesToThePerson) {
  ScriptedPresenter person;
  person.expectDialog("Wall")
      .set(1001, "typed")
      .close(IDOK)
      .answerMessageBox(IDYES)
      .answerFile("/tmp/plan.dxf")
      .answerColor(3)
      .answerMenu("Copy");
  ScriptedPresenter p;
  p.handUnansweredTo(&person);
  PresenterGuard guard(p);
  p.answerMessageBox(IDNO);  // the script's, queued before the dialog shows

  Dialog wall(100, "Wall");
  std::string value;
  wall.addEdit(1001);
  wall.bindString(1001, value);
  EXPECT_EQ(wall.doModal(), IDOK);
  EXPECT_EQ(value, "typed");
  EXPECT_EQ(messageBox("Erase?", "", MB_YESNO), IDNO);
  EXPECT_EQ(messageBox("Overwrite?", "", MB_YESNO), IDYES);
  std::string path;
  EXPECT_TRUE(saveFileDialog("Save", "", path));
  EXPECT_EQ(path, "/tmp/plan.dxf");
  int color = 7;
  EXPECT_TRUE(colorDialog(7, true, color));
  EXPECT_EQ(color, 3);
  const std::vector<MenuEntry> menu{{10, "&Copy", true, false, {}},
                                    {11, "&Paste", true, false, {}}};
  EXPECT_EQ(currentPresenter().popupMenu(menu), 10);
  EXPECT_EQ(person.pending(), 0u);
  EXPECT_FALSE(p.failed()) << p.errors().front();
  EXPECT_FALSE(person.failed()) << person.errors().front();
  EXPECT_TRUE(logHas(p, "handed to the person"));

  p.expectDialog(200).close(IDOK);
  person.expectDialog("*").close(IDOK);
  Dialog other(100, "Wall");
  EXPECT_EQ(other.doModal(), IDCANCEL);
  ASSERT_TRUE(p.failed());
  EXPECT_EQ(p.errors()[0], "dialog 100 \"Wall\" shown where dialog 200 was expected");
  EXPECT_EQ(person.pending(), 2u);
}

TEST(ScriptedPresenter, WithoutAPresenterEverythingIsRefused) {
  setPresenter(nullptr);
  Dialog d(100);
  EXPECT_EQ(d.doModal(), IDCANCEL);
  std::string path;
  EXPECT_FALSE(openFileDialog("Open", "", path));
  int color = 1;
  EXPECT_FALSE(colorDialog(1, true, color));
  EXPECT_EQ(messageBox("Sure?", "", MB_YESNO), IDNO);
  EXPECT_TRUE(logHas(currentPresenter(), "no presenter: dialog 100 cancelled"));
}

}  // namespace
}  // namespace host::ui
