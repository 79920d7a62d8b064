// LayerMgr and the module's reactors: the manager window opened and closed, and kept in step
// with every layer change, whoever makes it.
#include "layers/layer_manager_window.h"

#include <memory>
#include <string>

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/database_reactor.h"
#include "host/db/object.h"
#include "host/editor/reactors.h"
#include "host/editor/resource_store.h"
#include "host/editor/session.h"
#include "host/ui/window_keeper.h"
#include "layers/layer_drawing.h"
#include "layers/layer_manager_dialog.h"
#include "layers/layer_switch.h"
#include "runtime/host_calls.h"
#include "runtime/module_frame.h"

namespace qv::layers {
namespace {

// The window's one owner; `window` names its open window.
host::ui::WindowKeeper<CLayerManagerDlg> windows;
// Null means closed, and the reactors, managerWindow and updateWindowRow rely on that. It owns
// nothing; the keeper above holds the dialog.
CLayerManagerDlg* window = nullptr;

// The class name picks layer records out of all the objects a database reports, and the null test
// drops a record that has no id to find its row by.
bool isLayerRecord(const host::db::DbObject& o) {
  return std::string_view(o.className()) == "AcDbLayerTableRecord" && !o.objectId().isNull();
}

class LayerMgrDbReactor : public host::db::DatabaseReactor {
 public:
  void objectAppended(const host::db::Database&, const host::db::DbObject& o) override {
    if (window && isLayerRecord(o)) window->AddLayerRow(o.objectId());
  }
  void objectModified(const host::db::Database&, const host::db::DbObject& o) override {
    if (window && isLayerRecord(o)) window->UpdateLayerRow(o.objectId());
  }
  void objectErased(const host::db::Database&, const host::db::DbObject& o, bool erased) override {
    if (window && erased && isLayerRecord(o)) window->RemoveLayerRow(o.objectId());
  }
  void headerSysVarChanged(const host::db::Database&, const std::string& name) override {
    // A new current layer changes no layer record, so objectModified cannot be relied on for it;
    // the variable's name, in either case, is the signal to move the marker.
    if (window && host::sameIgnoringAsciiCase(name, "CLAYER"))
      window->UpdateLayerRow(currentLayer());
  }
};

class LayerMgrEditorReactor : public host::editor::EditorReactor {
 public:
  void sysVarChanged(const std::string& name) override {
    if (window && host::sameIgnoringAsciiCase(name, "CLAYER"))
      window->UpdateLayerRow(currentLayer());
  }
};

std::unique_ptr<LayerMgrDbReactor> dbReactor;
host::db::Database* attachedTo = nullptr;
std::unique_ptr<LayerMgrEditorReactor> editorReactor;

// Whether an open drawing still has the database (a closed drawing's is gone).
bool isOpen(const host::db::Database* db) {
  // The pointer is only compared with the open documents' databases, never followed, so it may
  // belong to a drawing already closed.
  if (!db || !host::editor::Session::exists()) return false;
  for (host::editor::Document* doc : host::editor::Session::current().documents())
    if (&doc->database() == db) return true;
  return false;
}

void attachToCurrentDrawing() {
  if (!dbReactor) dbReactor = std::make_unique<LayerMgrDbReactor>();
  host::db::Database* db = drawing();
  // The one reactor follows the current drawing. Returning here keeps it from being added twice to
  // the same database, as LayerMgr calls this each time it opens the window.
  if (db == attachedTo) return;
  // A closed drawing's database is gone, so the reactor is taken off only while that drawing is
  // still open.
  if (isOpen(attachedTo)) attachedTo->removeReactor(dbReactor.get());
  attachedTo = db;
  if (db) db->addReactor(dbReactor.get());
}

void closeWindow() {
  if (!window) return;
  // Cleared first, so that a notification arriving while the placement is stored or the window
  // closes finds no window to update. The keeper still gives the dialog for the next step.
  window = nullptr;
  windows.get()->StorePlacement();
  if (host::editor::Session::exists()) host::editor::Session::current().focusCommandLine();
  windows.close();
}

}  // namespace

CLayerManagerDlg* managerWindow() {
  return window;
}

void updateWindowRow(host::db::ObjectId layer) {
  if (window) window->UpdateLayerRow(layer);
}

void attachReactors() {
  attachToCurrentDrawing();
  if (!editorReactor && host::editor::Session::exists()) {
    editorReactor = std::make_unique<LayerMgrEditorReactor>();
    host::editor::Session::current().addReactor(editorReactor.get());
  }
}

void drawingLoaded() {
  if (window) window->ReloadLayers();
  attachToCurrentDrawing();
}

void detachReactors() {
  // The window must not outlive the module's code.
  closeWindow();
  windows.clear();
  // The reactor leaves the database before it is destroyed below; otherwise the drawing would go
  // on calling a dead object.
  if (dbReactor && isOpen(attachedTo)) attachedTo->removeReactor(dbReactor.get());
  attachedTo = nullptr;
  dbReactor.reset();
  if (editorReactor && host::editor::Session::exists())
    host::editor::Session::current().removeReactor(editorReactor.get());
  editorReactor.reset();
}

namespace {

// LayerMgr: the window closed when open, else made.
void toggleWindow() {
  if (window) {
    closeWindow();
    return;
  }
  // The window hears of the drawing it shows.
  attachReactors();
  // The scope lasts until the function returns, so it covers both the making and the creating of
  // the dialog.
  host::editor::ResourceModuleScope scope(moduleName());
  // Set before create, so that code running while the window opens can already reach it; a failed
  // create sets it back to null.
  window = &windows.make();
  if (!windows.create()) {
    window = nullptr;
    print("\n다이얼로그를 생성할 수 없습니다.");
    print("\n명령을 실행할 수 없습니다.");
  }
  if (host::editor::Session::exists()) host::editor::Session::current().focusCommandLine();
}

}  // namespace
}  // namespace qv::layers

extern "C" void LayerMgr() {
  qv::layers::toggleWindow();
}
