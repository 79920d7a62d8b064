// An edit must keep a caret and a selection that the arrow keys, Home and End move (Shift held:
// the selection's end), and typing must go at the caret in place of the selection, from a
// script's keys and from a person's at the terminal alike.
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

struct Case {
  const char* text;  // typed first with #set: the caret at its end
  std::vector<std::string> keys;
  const char* after;
  const char* selected;  // what stays selected
};

const Case kCases[] = {
    {"12345", {"Left", "Left", "x"}, "123x45", ""},
    {"12345", {"Home", "Shift+Right", "Shift+Right", "9"}, "9345", ""},
    {"12345", {"Shift+Left", "Shift+Left", "Backspace"}, "123", ""},
    {"12345", {"Home", "Right", "Delete"}, "1345", ""},
    {"12345", {"Left", "Left", "Shift+End"}, "12345", "45"},
    {"12345", {"Left", "Left", "Shift+Home", "Shift+Right"}, "12345", "23"},
    // Right and Left leave a selection at its end and its start.
    {"12345", {"Shift+Home", "Right", "x"}, "12345x", ""},
    {"12345", {"Shift+Home", "Left", "x"}, "x12345", ""},
    {"12345",
     {"Home", "Backspace", "End", "Delete", "Left", "Shift+Left", "Shift+Right"},
     "12345",
     ""},
    {"가나다", {"Left", "Shift+Left", "x"}, "가x다", ""},
};

TEST(EditCaret, ScriptKeysMoveTheCaretAndTypingReplacesTheSelection) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.after);
    Dialog d(200, "Caret");
    Edit& e = d.addEdit(1001, "Text");
    ScriptedPresenter p;
    PresenterGuard guard(p);
    std::string error;
    ASSERT_TRUE(applyDirective(p, "#dialog 200", error));
    ASSERT_TRUE(applyDirective(p, std::string("#set 1001 ") + c.text, error));
    for (const std::string& key : c.keys)
      ASSERT_TRUE(applyDirective(p, "#key " + key, error)) << error;
    ASSERT_TRUE(applyDirective(p, "#close cancel", error));
    d.doModal();
    EXPECT_FALSE(p.failed()) << p.errors().front();
    EXPECT_EQ(e.text(), c.after);
    EXPECT_EQ(e.selectedText(), c.selected);
  }
}

// Tab into an edit, or the focus put there, selects its whole text: the character typed then
// replaces it instead of landing after it.
TEST(EditCaret, TheFocusEnteringAnEditSelectsItsTextSoTypingReplacesIt) {
  for (const char* into : {"#key Tab", "#key Shift+Tab", "#focus 1002"}) {
    SCOPED_TRACE(into);
    Dialog d(200, "Caret");
    d.addEdit(1001, "First");
    Edit& e = d.addEdit(1002, "Second");
    d.addEdit(1003, "Third");
    ScriptedPresenter p;
    PresenterGuard guard(p);
    std::string error;
    const std::vector<std::string> lines = {
        "#dialog 200",
        "#set 1002 1005",
        std::string("#focus ") + (into[5] == 'S' ? "1003" : "1001"),
        into,
        "#key 2",
        "#close cancel"};
    for (const std::string& line : lines)
      ASSERT_TRUE(applyDirective(p, line, error)) << line << error;
    d.doModal();
    EXPECT_FALSE(p.failed()) << p.errors().front();
    EXPECT_EQ(e.text(), "2");
  }
}

TEST(EditCaret, ALimitRefusesTypingInTheMiddleAndADigitEditRefusesALetter) {
  Dialog d(200, "Caret");
  Edit& limited = d.addEdit(1001);
  limited.setLimit(4);
  Edit& digits = d.addEdit(1002);
  digits.setDigitsOnly(true);
  ScriptedPresenter p;
  PresenterGuard guard(p);
  std::string error;
  for (const char* line :
       {"#dialog 200", "#set 1001 1234", "#key Home", "#key 9", "#key Shift+End", "#key 7",
        "#set 1002 12", "#key Left", "#key 5", "#key a", "#close cancel"})
    ASSERT_TRUE(applyDirective(p, line, error)) << error;
  d.doModal();
  EXPECT_EQ(limited.text(), "7");
  EXPECT_EQ(digits.text(), "152");
  // The letter was refused with the reason, as typing it whole is.
  EXPECT_EQ(p.errors(),
            std::vector<std::string>{
                "dialog 200 \"Caret\": cannot key a: 1002: 숫자만 입력할 수 있습니다."});
}

TEST(EditCaret, ADigitEditWithSignsTakesPlusAndMinusButNoPointOrLetter) {
  Dialog d(200, "Signs");
  Edit& signs = d.addEdit(1001);
  signs.setDigitsOnly(true, true);
  Edit& digits = d.addEdit(1002);
  digits.setDigitsOnly(true);
  EXPECT_TRUE(signs.userSet("-30"));
  EXPECT_TRUE(signs.userSet("+5"));
  EXPECT_FALSE(signs.userSet("1.5"));
  EXPECT_FALSE(signs.userSet("12a"));
  EXPECT_EQ(signs.text(), "+5");
  EXPECT_FALSE(digits.userSet("-30"));
}

TEST(EditCaret, APersonAtTheTerminalMovesTheCaretWithTheSameKeys) {
  std::istringstream in(
      "focus text\nkey Home\nkey Shift+Right\nkey 9\nkey End\nkey Left\nkey x\n"
      "cancel\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  Dialog d(200, "Caret");
  d.addEdit(1001, "Text").setText("1234");
  d.addButton(IDCANCEL, "Cancel");
  EXPECT_EQ(d.doModal(), IDCANCEL);
  EXPECT_EQ(d.itemText(1001), "923x4");
  EXPECT_NE(out.str().find("1001 = 9234\n"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace host::ui
