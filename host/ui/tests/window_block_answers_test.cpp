// A "#window" block's answers must answer what its clicks raise, at once or through the command
// a click posts (which runs where the block ends), and an answer nothing took must fail the run
// at its line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/editor/command_stack.h"
#include "host/editor/script_reader.h"
#include "host/editor/session.h"
#include "host/ui/dialog.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

// FORMS opens the window 900: 1002 asks at once, 1003 posts CLEARALL (which asks yes or no),
// 1004 posts SETTINGS (the modal dialog 300), 1005 closes the window and posts CLEARALL. DONE
// does nothing: what a block posts runs before the script's next line.
struct AskingHost {
  AskingHost() : guard(presenter) {
    session.newDocument();
    installScriptDirectives(&presenter);
    add("FORMS", [this] {
      window = std::make_unique<Dialog>(900, "Drawing forms");
      window->addButton(1002, "Check");
      window->on(1002, Notify::Clicked, [this] { answers.push_back(messageBox("Check now?")); });
      window->addButton(1003, "Clear");
      window->on(1003, Notify::Clicked, [this] { session.postCommand("CLEARALL "); });
      window->addButton(1004, "Settings");
      window->on(1004, Notify::Clicked, [this] { session.postCommand("SETTINGS "); });
      window->addButton(1005, "Clear and close");
      window->on(1005, Notify::Clicked, [this] {
        window->destroy();
        session.postCommand("CLEARALL ");
      });
      window->create();
    });
    add("DONE", [] {});
    add("CLEARALL",
        [this] { answers.push_back(messageBox("Clear all the areas?", {}, MB_YESNO)); });
    add("SETTINGS", [this] {
      Dialog settings(300, "Settings");
      settings.addEdit(1001, "Name");
      settings.addButton(IDOK, "OK", ButtonStyle::Default);
      if (settings.doModal() == IDOK) named = settings.itemText(1001);
    });
  }
  ~AskingHost() {
    if (window) window->destroy();
    installScriptDirectives(nullptr);
  }
  void add(const char* name, std::function<void()> handler) {
    session.commands().addCommand("TEST", name, name, editor::kCmdModal, std::move(handler));
  }
  void run(const std::string& script) {
    editor::ScriptInput in(script, "t.scr");
    session.pushInput(in);
    session.run();
    session.popInput();
  }

  editor::Session session;
  ScriptedPresenter presenter;
  PresenterGuard guard;
  std::unique_ptr<Dialog> window;
  std::vector<int> answers;
  std::string named;
};

struct BlockCase {
  const char* block;  // between "#window 900" and "#end"
  std::vector<int> answers;
  const char* named;
  const char* error;  // the first failure, or empty
};

TEST(WindowBlockAnswers, AnAnswerInTheBlockAnswersWhatItsClicksRaiseAtOnceOrThroughACommand) {
  const BlockCase cases[] = {
      {"#click 1003\n#msgbox yes\n", {IDYES}, "", ""},
      // The box asked at once takes its answer first; the posted command's comes after the block.
      {"#click 1003\n#msgbox no\n#click 1002\n#msgbox ok\n", {IDOK, IDNO}, "", ""},
      {"#click 1004\n#dialog 300\n#set 1001 Hall\n#close ok\n", {}, "Hall", ""},
      {"#click 1005\n#msgbox yes\n", {IDYES}, "", ""},
      {"#click 1002\n#msgbox ok\n#msgbox yes\n",
       {IDOK},
       "",
       "t.scr:5: message box answer 6 was never used"},
      {"#click 1005\n#click 1002\n", {}, "", "t.scr:4: window 900 closed before click 1002"},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.block);
    AskingHost h;
    h.run(std::string("FORMS\n#window 900\n") + c.block + "#end\nDONE\n");
    EXPECT_EQ(h.answers, c.answers);
    EXPECT_EQ(h.named, c.named);
    EXPECT_EQ(h.presenter.failed() ? h.presenter.errors().front() : "", c.error);
  }
}

}  // namespace
}  // namespace host::ui
