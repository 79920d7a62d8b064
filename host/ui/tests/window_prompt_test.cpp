// "window" typed alone at a program's terminal or in a dialog must list the open windows and ask
// which to work, taking the window's name or the whole "window NAME" typed again.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "host/ui/dialog.h"
#include "host/ui/program_front_end.h"
#include "host/ui/terminal_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

// A program whose "forms" opens the modeless window 900 "Drawing forms" with a text edit,
// and whose "ask" shows the modal dialog 300.
struct FormsProgram {
  FormsProgram() {
    program.name = "forms";
    program.command = [this](const std::string& line, std::ostream&, std::string& error) {
      if (line == "forms") {
        window = std::make_unique<Dialog>(900, "Drawing forms");
        window->addEdit(1001, "Text");
        window->create();
        return true;
      }
      if (line == "ask") {
        Dialog ask(300, "Ask");
        ask.addButton(IDCANCEL, "Cancel");
        ask.doModal();
        return true;
      }
      error = "unknown";
      return false;
    };
  }
  ~FormsProgram() {
    if (window) window->destroy();
  }
  Program program;
  std::unique_ptr<Dialog> window;
};

struct PromptCase {
  const char* typed;
  const char* text;   // what the window's edit holds at the end
  const char* shown;  // what the terminal said
};

TEST(WindowPrompt, WindowAloneListsTheWindowsAndTakesANameOrTheWholeCommand) {
  const PromptCase cases[] = {
      {"forms\nwindow\nwindow 900\n1001 = A\nend\n", "A",
       "Open windows:\n  900  Drawing forms\nWindow to work (id or title) <none>: == 900"},
      {"forms\nwindow\nDrawing forms\n1001 = B\nend\n", "B",
       "Window to work (id or title) <none>: == 900"},
      {"forms\nwindow\n\n", "", "Window to work (id or title) <none>: forms> "},
      {"forms\nwindow\nwindow 901\n", "", "No window window 901 is open.\n"},
      {"window\n", "", "forms> No window is open.\nforms> "},
      // In a dialog, the same; the dialog goes on after the window's "end".
      {"forms\nask\nwindow\n900\n1001 = C\nend\ncancel\n", "C",
       "Open windows:\n  900  Drawing forms\nWindow to work (id or title) <none>: == 900"},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.typed);
    FormsProgram forms;
    std::istringstream in(std::string(c.typed) + "quit\n");
    std::ostringstream out, err;
    EXPECT_EQ(runProgram(forms.program, {}, in, out, err), 0);
    EXPECT_NE(out.str().find(c.shown), std::string::npos) << out.str();
    EXPECT_EQ(forms.window ? forms.window->itemText(1001) : "", c.text);
  }
}

}  // namespace
}  // namespace host::ui
