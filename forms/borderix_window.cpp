// The life of the one form window: made by Borderix, hidden while a box is picked, closed by
// itself or at unload.
#include <memory>
#include <vector>

#include "forms/borderix.h"
#include "forms/borderix_dialog.h"
#include "forms/borderix_settings.h"
#include "host/editor/resource_store.h"
#include "host/editor/session.h"
#include "runtime/module_frame.h"
#include "runtime/module_state.h"
#include "runtime/window_position.h"

namespace qv::forms {
namespace {

constexpr const char* kSettings = "Settings";

CBorderixDlg* window = nullptr;
// A closed window is freed later: its own handler may be what closed it.
std::vector<std::unique_ptr<CBorderixDlg>> closedWindows;

qv::ModuleState<BorderixState> state;

}  // namespace

BorderixState& borderixState() {
  return state.get();
}

CBorderixDlg* formWindow() {
  return window;
}

void closeFormWindowAtUnload() {
  CloseFormWindow();
  closedWindows.clear();
}

}  // namespace qv::forms

bool CreateFormWindow() {
  using namespace qv::forms;
  closedWindows.clear();
  host::editor::ResourceModuleScope scope(qv::moduleName());
  auto made = std::make_unique<CBorderixDlg>();
  qv::restoreWindowPos(*made, borderixSettings(), kSettings);
  window = made.get();
  if (!made->create()) {
    window = nullptr;
    return false;
  }
  made.release();
  return true;
}

bool CloseFormWindow() {
  using namespace qv::forms;
  if (!window) return true;
  // Esc to the command line: a box prompt queued by the window stops waiting.
  if (host::editor::Session::exists()) host::editor::Session::current().postCommand("\x1b");
  CBorderixDlg* closing = window;
  window = nullptr;
  SaveWindowPlacement(*closing);
  closing->destroy();
  closedWindows.emplace_back(closing);
  return true;
}

void HideFormWindow(CBorderixDlg& dialog) {
  SaveWindowPlacement(dialog);
  dialog.showWindow(false);
}

void SaveWindowPlacement(const CBorderixDlg& dialog) {
  qv::saveWindowPos(dialog, qv::forms::borderixSettings(), qv::forms::kSettings);
}
