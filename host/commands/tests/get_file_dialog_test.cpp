// The modules' file request: what reaches the presenter and what comes back.
#include "host/ui/get_file_dialog.h"

#include <gtest/gtest.h>

#include "host/base/status.h"
#include "host/ui/presenter.h"
#include "host/ui/scripted_presenter.h"

namespace host::commands {
namespace {

// Checks what ui::getFileD asks of the presenter and what it gives back. The presenter here keeps
// a copy of each request and then lets its scripted base answer it. The fixture installs that
// presenter as the global one, so the calls under test reach it without being handed it. A single
// test runs the answered requests from a table, then a cancelled one.
class RecordingPresenter : public ui::ScriptedPresenter {
 public:
  bool fileDialog(const ui::FileDialogRequest& request, std::string& path) override {
    seen = request;
    return ui::ScriptedPresenter::fileDialog(request, path);
  }
  ui::FileDialogRequest seen;
};

class GetFileDialogTest : public ::testing::Test {
 protected:
  GetFileDialogTest() { ui::setPresenter(&presenter); }
  // Runs before the presenter member is destroyed, so the global pointer never outlives it.
  ~GetFileDialogTest() override { ui::setPresenter(nullptr); }
  RecordingPresenter presenter;
};

TEST_F(GetFileDialogTest, RequestAndAnswer) {
  struct Case {
    const char* what;
    int flags;
    const char* chosen;
    bool save;
    const char* filter;
    const char* result;
  };
  const Case cases[] = {
      {"open, extension added", 2, "/w/plan", false, "*.dwg|*.dwg", "/w/plan.dwg"},
      {"save keeps a given extension", 1 | 2, "/w/plan.dwg", true, "*.dwg|*.dwg", "/w/plan.dwg"},
      {"any extension", 4, "/w/notes", false, "*.dwg|*.dwg|All (*.*)|*.*", "/w/notes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    presenter.answerFile(c.chosen);
    std::string out = "unchanged";
    ASSERT_EQ(ui::getFileD("Drawing", "/w/old.dwg", "dwg", c.flags, out), RTNORM);
    EXPECT_EQ(out, c.result);
    EXPECT_EQ(presenter.seen.save, c.save);
    EXPECT_EQ(presenter.seen.filter, c.filter);
    EXPECT_EQ(presenter.seen.title, "Drawing");
    EXPECT_EQ(presenter.seen.initialPath, "/w/old.dwg");
  }
  presenter.cancelFile();
  // The preset text shows that a cancel leaves the caller's string alone.
  std::string out = "unchanged";
  EXPECT_EQ(ui::getFileD("Drawing", "", "dwg", 0, out), RTCAN);
  EXPECT_EQ(out, "unchanged");
  EXPECT_FALSE(presenter.failed());
}

}  // namespace
}  // namespace host::commands
