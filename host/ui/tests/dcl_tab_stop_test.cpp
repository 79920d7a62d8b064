// Tab and Shift+Tab in a DCL dialog stopped on every tile that takes the focus, also one whose
// dialog file says `is_tab_stop = false`; such a tile is passed over, yet takes the focus when
// put there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "host/ui/dcl_functions.h"
#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

namespace fs = std::filesystem;

// The edit boxes' values when OK was pressed after the script's steps.
std::map<std::string, std::string> afterScript(const std::vector<std::string>& steps) {
  const fs::path file = fs::temp_directory_path() / ("tabs_" + std::to_string(::getpid()) + ".dcl");
  std::ofstream(file) << R"(tabs : dialog {
  label = "Tabs";
  : edit_box { key = "first"; label = "First:"; }
  : edit_box { key = "note"; label = "Note:"; is_tab_stop = false; }
  : toggle { key = "keep"; label = "Keep"; is_tab_stop = false; }
  : edit_box { key = "last"; label = "Last:"; is_tab_stop = true; }
  ok_cancel;
}
)";
  // The file is deleted on the next line, so loadDialog must have finished reading it by the time
  // it returns.
  const int id = loadDialog(file.string());
  fs::remove(file);
  EXPECT_GT(id, 0) << lastDclError().text();
  DclHandle d = newDialog("tabs", id);
  EXPECT_NE(d, nullptr);
  std::map<std::string, std::string> values;
  if (!d) return values;
  // The callback captures locals by reference, which holds because it runs inside startDialog,
  // while this function is still active.
  actionTile(d, "accept", [&](const DclCallbackPacket& p) {
    for (const char* key : {"first", "note", "keep", "last"})
      getTile(p.dialog, key, values[key]);
    // The 1 given here comes back as the status checked after startDialog.
    doneDialog(p.dialog, 1);
  });
  ScriptedPresenter p;
  PresenterGuard guard(p);
  std::string error;
  // Steps are queued before startDialog, which plays them: the dialog is expected first, then come
  // the caller's steps, then OK.
  EXPECT_TRUE(applyDirective(p, "#dialog tabs", error)) << error;
  for (const std::string& step : steps)
    EXPECT_TRUE(applyDirective(p, step, error)) << step << ": " << error;
  EXPECT_TRUE(applyDirective(p, "#click accept", error)) << error;
  int status = 0;
  startDialog(d, status);
  unloadDialog(id);
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(p.failed()) << p.errors().front();
  return values;
}

TEST(DclTabStop, TabAndShiftTabPassOverATileThatIsNoTabStop) {
  // Each digit shows where the focus went, since it lands in the field that has it. In the first
  // case, stopping at note would put the 5 there. Both note and keep lie between first and last,
  // so one key press must skip two tiles.
  const struct {
    const char* what;
    std::vector<std::string> steps;
    std::map<std::string, std::string> values;
  } cases[] = {
      {"Tab from the first field goes to the last",
       {"#focus first", "#key Tab", "#key 5"},
       {{"first", ""}, {"note", ""}, {"keep", "0"}, {"last", "5"}}},
      {"Shift+Tab from the last field goes back to the first",
       {"#focus last", "#key Shift+Tab", "#key 7"},
       {{"first", "7"}, {"note", ""}, {"keep", "0"}, {"last", ""}}},
      {"the field passed over takes the focus put on it",
       {"#focus note", "#key 9", "#key Tab", "#key 1"},
       {{"first", ""}, {"note", "9"}, {"keep", "0"}, {"last", "1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The dialog is loaded anew for each case, so nothing typed in one shows up in the next.
    EXPECT_EQ(afterScript(c.steps), c.values);
  }
}

}  // namespace
}  // namespace host::ui
