// What a person types into a field reaches it as typed, in a script and at the terminal: blanks
// at its end are kept, a capital letter key types the capital, a refused text or key is
// answered with the reason, and a multi-line field takes line breaks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/ui/dcl_functions.h"
#include "host/ui/dialog.h"
#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"
#include "host/ui/terminal_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace field_input {
namespace {

// Runs the dialog on the directive lines after "#dialog".
void drive(Dialog& d, const std::vector<std::string>& steps, ScriptedPresenter& p) {
  std::string error;
  ASSERT_TRUE(applyDirective(p, "#dialog " + std::to_string(d.resourceId()), error));
  for (const std::string& step : steps)
    ASSERT_TRUE(applyDirective(p, step, error)) << step << ": " << error;
  d.doModal();
}

// Runs the dialog at the terminal on the typed lines; what the terminal showed.
std::string atTerminal(Dialog& d, const std::string& typed) {
  std::istringstream in(typed);
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  d.doModal();
  return out.str();
}

TEST(FieldInput, ATrailingBlankTypedIntoAFieldIsKept) {
  {
    Dialog d(200, "Name");
    Edit& e = d.addEdit(1001);
    ScriptedPresenter p;
    PresenterGuard guard(p);
    drive(d, {"#set 1001 거실 ", "#close cancel"}, p);
    EXPECT_FALSE(p.failed()) << p.errors().front();
    EXPECT_EQ(e.text(), "거실 ");
  }
  Dialog d(200, "Name");
  Edit& e = d.addEdit(1001);
  const std::string shown = atTerminal(d, "1001 = 거실  \ncancel\n");
  EXPECT_EQ(e.text(), "거실  ") << shown;
}

// A digits-only or read-only field refused a text with "?" and the whole help at the terminal,
// and with `cannot set` and no reason in a script.
TEST(FieldInput, ARefusedTextIsAnsweredWithTheReason) {
  const struct {
    const char* what;
    void (*make)(Edit&);
    const char* typed;
    const char* why;
  } cases[] = {
      {"digits only", [](Edit& e) { e.setDigitsOnly(true); }, "12a", "숫자만 입력할 수 있습니다."},
      {"digits and signs", [](Edit& e) { e.setDigitsOnly(true, true); }, "1.5",
       "숫자와 부호(+, -)만 입력할 수 있습니다."},
      {"read-only", [](Edit& e) { e.setReadOnly(true); }, "7",
       "읽기 전용이어서 입력할 수 없습니다."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      Dialog d(200, "Size");
      c.make(d.addEdit(1001));
      ScriptedPresenter p;
      PresenterGuard guard(p);
      drive(d, {std::string("#set 1001 ") + c.typed, "#close cancel"}, p);
      ASSERT_TRUE(p.failed());
      EXPECT_NE(
          p.errors().front().find(std::string("cannot set 1001 \"") + c.typed + "\": " + c.why),
          std::string::npos)
          << p.errors().front();
    }
    Dialog d(200, "Size");
    Edit& e = d.addEdit(1001);
    c.make(e);
    const std::string shown = atTerminal(d, std::string("1001 = ") + c.typed + "\ncancel\n");
    EXPECT_NE(shown.find(std::string("? 1001 = ") + c.typed + ": " + c.why), std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("KEY = TEXT, click KEY"), std::string::npos) << shown;
    EXPECT_EQ(e.text(), "");
  }
}

// A key typed into a read-only field was answered "nothing took it" in a script and "does
// nothing here" at the terminal, where typing the whole text gave the reason.
TEST(FieldInput, AKeyTypedIntoAReadOnlyFieldIsAnsweredWithTheReason) {
  const std::string why = "1001: 읽기 전용이어서 입력할 수 없습니다.";
  for (const char* key : {"7", "D", "Backspace", "Delete"}) {
    SCOPED_TRACE(key);
    {
      Dialog d(200, "Total");
      d.addEdit(1001).setReadOnly(true);
      ScriptedPresenter p;
      PresenterGuard guard(p);
      drive(d, {"#focus 1001", std::string("#key ") + key, "#close cancel"}, p);
      ASSERT_TRUE(p.failed());
      EXPECT_NE(p.errors().front().find(std::string("cannot key ") + key + ": " + why),
                std::string::npos)
          << p.errors().front();
    }
    Dialog d(200, "Total");
    Edit& e = d.addEdit(1001);
    e.setText("9600");
    e.setReadOnly(true);
    const std::string shown = atTerminal(d, std::string("focus 1001\nkey ") + key + "\ncancel\n");
    EXPECT_NE(shown.find(std::string("? key ") + key + ": " + why), std::string::npos) << shown;
    EXPECT_EQ(e.text(), "9600");
  }
  // A key no field would take still says only that nothing takes it.
  Dialog d(200, "Total");
  d.addEdit(1001).setReadOnly(true);
  const std::string shown = atTerminal(d, "focus 1001\nkey F2\ncancel\n");
  EXPECT_NE(shown.find("? F2 does nothing here"), std::string::npos) << shown;
}

// A capital letter given to `#key` or `key` types the capital into every kind of field (Shift
// is held for it), and is named so where the key is said: "Shift+d" read as a lowercase d.
TEST(FieldInput, ACapitalLetterKeyTypesAndIsNamedAsTheCapital) {
  const struct {
    const char* what;
    void (*make)(Dialog&);
  } fields[] = {
      {"edit", [](Dialog& d) { d.addEdit(1001); }},
      {"combo", [](Dialog& d) { d.addCombo(1001, ComboStyle::DropDown); }},
      {"rich edit", [](Dialog& d) { d.addRichEdit(1001); }},
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(f.what);
    {
      Dialog d(200, "Name");
      f.make(d);
      ScriptedPresenter p;
      PresenterGuard guard(p);
      drive(d, {"#focus 1001", "#key D", "#key Shift+x", "#key e", "#close cancel"}, p);
      EXPECT_FALSE(p.failed()) << p.errors().front();
      EXPECT_EQ(d.itemText(1001), "DXe");
    }
    Dialog d(200, "Name");
    f.make(d);
    const std::string shown = atTerminal(d, "focus 1001\nkey D\nkey Shift+x\ncancel\n");
    EXPECT_NE(shown.find("  1001 = DX\n"), std::string::npos) << shown;
  }
  // A DCL edit box, in a script and at the terminal.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("capital_" + std::to_string(::getpid()) + ".dcl");
  std::ofstream(file) << "name : dialog { : edit_box { key = \"wn\"; } ok_cancel; }\n";
  for (const bool script : {true, false}) {
    SCOPED_TRACE(script ? "DCL edit box in a script" : "DCL edit box at the terminal");
    const int id = loadDialog(file.string());
    ASSERT_GT(id, 0) << lastDclError().text();
    DclHandle dcl = newDialog("name", id);
    ASSERT_NE(dcl, nullptr);
    std::string typed;
    actionTile(dcl, "wn", [&](const DclCallbackPacket& p) { typed = p.value; });
    int status = 0;
    if (script) {
      ScriptedPresenter p;
      PresenterGuard guard(p);
      std::string error;
      for (const char* line : {"#dialog name", "#focus wn", "#key D", "#key Shift+x", "#key e",
                               "#key Tab", "#close cancel"})
        ASSERT_TRUE(applyDirective(p, line, error)) << line << ": " << error;
      startDialog(dcl, status);
      EXPECT_FALSE(p.failed()) << p.errors().front();
    } else {
      std::istringstream in("focus wn\nkey D\nkey Shift+x\nkey e\nkey Tab\ncancel\n");
      std::ostringstream out;
      TerminalPresenter t(in, out);
      PresenterGuard guard(t);
      startDialog(dcl, status);
    }
    unloadDialog(id);
    EXPECT_EQ(typed, "DXe");
  }
  std::filesystem::remove(file);

  // A key nothing takes is named as it was given.
  Dialog d(200, "Name");
  d.addButton(1002, "Apply");
  const std::string shown = atTerminal(d, "focus 1002\nkey D\ncancel\n");
  EXPECT_NE(shown.find("? D does nothing here"), std::string::npos) << shown;
}
}  // namespace
}  // namespace field_input
}  // namespace host::ui
