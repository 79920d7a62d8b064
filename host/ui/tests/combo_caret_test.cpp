// A drop-down combo box's edit part must type where a person expects: given the focus it
// selects its whole text so that typing replaces it, after a text typed or set the caret is at
// its end, and an item picked is all selected; from a script's keys and a person's alike.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/ui/dialog.h"
#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"
#include "host/ui/terminal_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

// A name edit first, then the scale box holding "50" picked from its list.
struct ScaleDialog : Dialog {
  ScaleDialog() : Dialog(719, "Scale") {
    addEdit(429, "Name");
    ComboBox& box = addCombo(494, ComboStyle::DropDown);
    for (const char* s : {"30", "50", "100"})
      box.addString(s);
    box.setCurSel(1);
    on(494, Notify::Changed, [this] { changes.push_back(itemText(494)); });
    addButton(IDCANCEL, "Cancel");
  }
  std::vector<std::string> changes;
};

struct ComboCaretCase {
  std::vector<std::string> steps;
  const char* text;
};

TEST(ComboCaret, TypingReplacesTheTextTheFocusSelectedAndGoesOnAtTheCaret) {
  const ComboCaretCase cases[] = {
      {{"#focus 494", "#key 5", "#key 0"}, "50"},
      {{"#focus 494", "#key End", "#key 0"}, "500"},
      {{"#focus 494", "#key Home", "#key 1"}, "150"},
      {{"#focus 429", "#key Tab", "#key 7"}, "7"},
      {{"#set 494 75", "#key 0"}, "750"},
      {{"#focus 494", "#key 1", "#select 494 2", "#key 5"}, "5"},
      {{"#focus 494", "#key Backspace"}, ""},
  };
  for (const ComboCaretCase& c : cases) {
    SCOPED_TRACE(c.steps.front() + " " + c.steps.back());
    ScaleDialog d;
    ScriptedPresenter p;
    PresenterGuard guard(p);
    std::string error;
    ASSERT_TRUE(applyDirective(p, "#dialog 719", error));
    for (const std::string& step : c.steps)
      ASSERT_TRUE(applyDirective(p, step, error)) << error;
    ASSERT_TRUE(applyDirective(p, "#close cancel", error));
    d.doModal();
    EXPECT_FALSE(p.failed()) << p.errors().front();
    EXPECT_EQ(d.itemText(494), c.text);
  }
}

TEST(ComboCaret, APersonsKeysEchoTheTextTheyMade) {
  std::istringstream in("focus 494\nkey 5\nkey 0\ncancel\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  ScaleDialog d;
  d.doModal();
  EXPECT_NE(out.str().find(">   494 = 5\n>   494 = 50\n"), std::string::npos) << out.str();
  EXPECT_EQ(d.changes, (std::vector<std::string>{"5", "50"}));
}

// A drop-down list has no edit part: a key is no text in it.
TEST(ComboCaret, ADropDownListTypesNothing) {
  Dialog d(300, "Paper");
  ComboBox& paper = d.addCombo(11007, ComboStyle::DropDownList);
  paper.addString("A0");
  paper.setCurSel(0);
  ScriptedPresenter p;
  PresenterGuard guard(p);
  std::string error;
  for (const char* step : {"#dialog 300", "#focus 11007", "#key 5", "#close cancel"})
    ASSERT_TRUE(applyDirective(p, step, error)) << error;
  d.doModal();
  EXPECT_EQ(d.itemText(11007), "A0");
  ASSERT_TRUE(p.failed());
  EXPECT_NE(p.errors().front().find("cannot key 5: nothing took it"), std::string::npos)
      << p.errors().front();
}

// What subclasses the edit part sees each key before the edit types it: a key it takes goes no
// further (no text, no Changed), the others type as before.
TEST(ComboCaret, AKeyFilterSeesEachKeyFirst) {
  ScaleDialog d;
  std::vector<std::string> seen;
  d.get<ComboBox>(494)->setKeyFilter([&](const KeyEvent& key) {
    seen.push_back(keyName(key) + " at " + std::to_string(d.get<ComboBox>(494)->editSelStart()));
    return key.character == "x";
  });
  ScriptedPresenter p;
  PresenterGuard guard(p);
  std::string error;
  for (const char* step :
       {"#dialog 719", "#focus 494", "#key 1", "#key x", "#key 2", "#close cancel"})
    ASSERT_TRUE(applyDirective(p, step, error)) << error;
  d.doModal();
  EXPECT_FALSE(p.failed()) << p.errors().front();
  EXPECT_EQ(d.itemText(494), "12");
  EXPECT_EQ(d.changes, (std::vector<std::string>{"1", "12"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"1 at 0", "x at 1", "2 at 1"}));
}

}  // namespace
}  // namespace host::ui
