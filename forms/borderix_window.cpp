// The life of the one form window: made by Borderix, hidden while a box is picked, closed by
// itself or at unload.
#include "forms/borderix.h"
#include "forms/borderix_dialog.h"
#include "forms/borderix_settings.h"
#include "host/editor/resource_store.h"
#include "host/editor/session.h"
#include "host/ui/window_keeper.h"
#include "runtime/module_frame.h"
#include "runtime/module_state.h"
#include "runtime/window_position.h"

namespace qv::forms {
namespace {

constexpr const char* kSettings = "Settings";

// The window's one owner; its close box closes it from its own handler.
host::ui::WindowKeeper<CBorderixDlg> windows;

qv::ModuleState<BorderixState> state;

}  // namespace

BorderixState& borderixState() {
  return state.get();
}

CBorderixDlg* formWindow() {
  return windows.get();
}

void closeFormWindowAtUnload() {
  CloseFormWindow();
  windows.clear();
}

bool CreateFormWindow() {
  host::editor::ResourceModuleScope scope(qv::moduleName());
  qv::restoreWindowPos(windows.make(), borderixSettings(), kSettings);
  return windows.create();
}

bool CloseFormWindow() {
  CBorderixDlg* window = windows.get();
  if (!window) return true;
  // Esc to the command line: a box prompt queued by the window stops waiting.
  if (host::editor::Session::exists()) host::editor::Session::current().postCommand("\x1b");
  SaveWindowPlacement(*window);
  windows.close();
  return true;
}

void HideFormWindow(CBorderixDlg& dialog) {
  SaveWindowPlacement(dialog);
  dialog.showWindow(false);
}

void SaveWindowPlacement(const CBorderixDlg& dialog) {
  qv::saveWindowPos(dialog, borderixSettings(), kSettings);
}

}  // namespace qv::forms
