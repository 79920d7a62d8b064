// An edit's limit counts code page 949 bytes (a Korean syllable two), as the module reading the
// field counts them: the field stops taking text there, between characters, so that what it
// shows is what the module keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ui/dialog.h"
#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

std::string syllables(int n) {
  std::string s;
  for (int i = 0; i < n; ++i)
    s += "벽";
  return s;
}

// Runs the dialog on the directives after "#dialog", ended by "#close".
void drive(Dialog& d, const std::vector<std::string>& steps, ScriptedPresenter& p) {
  std::string error;
  ASSERT_TRUE(applyDirective(p, "#dialog " + std::to_string(d.resourceId()), error));
  for (const std::string& step : steps)
    ASSERT_TRUE(applyDirective(p, step, error)) << step << ": " << error;
  d.doModal();
}

TEST(FieldLimit, AnEditStopsAtItsLimitInCodePageBytes) {
  const struct {
    const char* what;
    std::vector<std::string> steps;
    const char* shown;
  } cases[] = {
      {"typed whole", {"#set 1001 지하주차장동"}, "지하"},
      {"an ASCII head", {"#set 1001 A지하주차"}, "A지하"},
      {"a key at the start", {"#set 1001 지하", "#key Home", "#key A"}, "A지하"},
      {"a key with no room", {"#set 1001 지하", "#key Home", "#key A", "#key B"}, "A지하"},
      {"a key over a syllable",
       {"#set 1001 A지하", "#key Home", "#key Right", "#key Shift+Right", "#key x"},
       "Ax하"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Dialog d(200, "Limit");
    Edit& e = d.addEdit(1001);
    e.setLimit(5);
    ScriptedPresenter p;
    PresenterGuard guard(p);
    std::vector<std::string> steps = c.steps;
    steps.push_back("#close cancel");
    drive(d, steps, p);
    EXPECT_FALSE(p.failed()) << p.errors().front();
    EXPECT_EQ(e.text(), c.shown);
  }
}

// A wall type name of 24 bytes: twenty syllables would be 40 in the file.
TEST(FieldLimit, ABoundStringLimitsItsEditAndRefusesALongerValue) {
  std::string name = "W150";
  Dialog d(201, "Name");
  d.addEdit(1002);
  d.addButton(IDOK, "OK", ButtonStyle::Default);
  d.bindString(1002, name, 24);
  ScriptedPresenter p;
  PresenterGuard guard(p);
  drive(d, {"#set 1002 " + syllables(20), "#wait 1002 " + syllables(12), "#close ok"}, p);
  EXPECT_FALSE(p.failed()) << p.errors().front();
  EXPECT_EQ(name, syllables(12));

  // A value longer than the limit that a program put in the field is refused on OK.
  name = syllables(13);
  Dialog again(202, "Name");
  again.addEdit(1002);
  again.addButton(IDOK, "OK", ButtonStyle::Default);
  again.bindString(1002, name, 24);
  ScriptedPresenter q;
  PresenterGuard second(q);
  drive(again, {"#close ok", "#msgbox ok no more than 24 characters", "#close cancel"}, q);
  EXPECT_FALSE(q.failed()) << q.errors().front();
  EXPECT_EQ(name, syllables(13));
  EXPECT_EQ(again.endCode(), IDCANCEL);
}

}  // namespace
}  // namespace host::ui
