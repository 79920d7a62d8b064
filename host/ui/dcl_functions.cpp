// The DCL functions modules call: loaded files, dialogs alive and shown, list and image targets.
#include "host/ui/dcl_functions.h"

#include <algorithm>
#include <map>
#include <memory>

#include "host/base/status.h"
#include "host/editor/file_search.h"
#include "host/editor/session.h"
#include "host/ui/dcl_paths.h"
#include "host/ui/presenter.h"

namespace host::ui {

namespace {

// One state for the whole process, shared by all the functions below. `dialogs` owns the dialogs;
// `shown`, `listDialog` and `imageDialog` are plain pointers into it, so they have to be cleared
// before their dialog is erased, as startDialog does.
struct DclState {
  std::vector<std::filesystem::path> folders;
  std::map<int, std::shared_ptr<const DclFile>> files;
  int nextId = 1;
  DclError lastError;
  std::vector<std::unique_ptr<DclDialog>> dialogs;  // made and not yet finished, in order
  std::vector<DclDialog*> shown;                    // startDialog running, outermost first
  DclDialog* listDialog = nullptr;
  DclDialog* imageDialog = nullptr;
};

DclState& state() {
  static DclState s;
  return s;
}

// A live dialog: the handle given, or the current one for null.
DclDialog* live(DclHandle handle) {
  DclState& s = state();
  // Null means the newest entry of `dialogs`, whether or not startDialog has been called for it:
  // with A on screen and B just made, null gives B.
  if (!handle) return s.dialogs.empty() ? nullptr : s.dialogs.back().get();
  // The handle is only compared with the owned pointers and is not followed until one of them
  // matches.
  for (const auto& d : s.dialogs)
    if (d.get() == handle) return handle;
  return nullptr;
}

// The folders a bare name is looked for in: those the host set, then the host's file search
// (the working folder, the drawing's, the support path, the program's).
std::vector<std::filesystem::path> searchFolders() {
  // A copy, so that the folders appended below do not pile up in the shared state from call to
  // call.
  std::vector<std::filesystem::path> folders = state().folders;
  if (!editor::Session::exists()) return folders;
  for (std::filesystem::path& f : editor::fileSearchFolders(editor::Session::current()))
    folders.push_back(std::move(f));
  return folders;
}

int result(bool ok) {
  return ok ? RTNORM : RTERROR;
}

}  // namespace

void setDclFolders(std::vector<std::filesystem::path> folders) {
  state().folders = std::move(folders);
}

// Ids come from a counter that starts at 1 and is not turned back by unloadDialog, so an old id
// does not come to mean another file.
int loadDialog(const std::string& file) {
  DclState& s = state();
  std::filesystem::path path(file);
  // "menu" becomes "menu.dcl", while "menu.v2" already counts as having an extension and is left
  // as it is.
  if (!path.has_extension()) path += ".dcl";
  std::optional<std::filesystem::path> found;
  // A name with a folder skips the search folders and is looked for in that folder alone, then in
  // the working folder below: "sub/menu.dcl" may end up as "./menu.dcl".
  if (path.has_parent_path())
    found = findFileNoCase(path.parent_path(), path.filename().string());
  else
    found = findFileInFolders(searchFolders(), path.filename().string());
  if (!found) found = findFileNoCase(".", path.filename().string());
  if (!found) {
    s.lastError = {path.filename().string(), 0, "file not found"};
    return -1;
  }
  auto dcl = std::make_shared<DclFile>();
  // The file gets an id and enters the map only after it was read, so a failed read leaves nothing
  // to unload.
  if (!readDclFile(*found, *dcl, s.lastError)) return -2;
  int id = s.nextId++;
  s.files[id] = std::move(dcl);
  return id;
}

// The reference leads into the shared state, so a later loadDialog can change what it shows; copy
// it to keep it.
const DclError& lastDclError() {
  return state().lastError;
}

std::vector<std::string> dclFileWarnings(int dclId) {
  auto file = state().files.find(dclId);
  return file == state().files.end() ? std::vector<std::string>{} : file->second->warnings;
}

// `erase` returns how many entries went, so an unknown or already unloaded id gives RTERROR.
int unloadDialog(int dclId) {
  return result(state().files.erase(dclId) > 0);
}

DclHandle newDialog(const std::string& name, int dclId, DclCallback defaultAction,
                    DclScreenPos position) {
  (void)position;  // no screen: every dialog is shown where the presenter shows it
  DclState& s = state();
  auto file = s.files.find(dclId);
  if (file == s.files.end()) return nullptr;
  const DclTile* tile = file->second->dialog(name);
  if (!tile) return nullptr;
  std::vector<std::filesystem::path> slideFolders;
  // The .dcl file's own folder goes in first, ahead of the general search folders.
  if (!file->second->path.empty()) slideFolders.push_back(file->second->path.parent_path());
  for (std::filesystem::path& f : searchFolders())
    slideFolders.push_back(std::move(f));
  // Added at the back, which makes it the dialog a null handle stands for until a newer one is
  // made or this one is finished.
  s.dialogs.push_back(std::make_unique<DclDialog>(*tile, slideFolders, std::move(defaultAction)));
  return s.dialogs.back().get();
}

// Runs the dialog to its end and then destroys it. Calls nest when an action starts another
// dialog, and the inner call returns before the outer one goes on.
int startDialog(DclHandle handle, int& status) {
  DclState& s = state();
  // A null handle is refused here, although live() would take it for the newest dialog.
  DclDialog* dialog = handle ? live(handle) : nullptr;
  // A dialog already running is refused too: the inner call would destroy it while the outer call
  // still uses it.
  if (!dialog || std::find(s.shown.begin(), s.shown.end(), dialog) != s.shown.end()) return RTERROR;
  // A dialog ended before it was shown skips the presenter and just hands over its status.
  if (!dialog->isEnded()) {
    s.shown.push_back(dialog);
    int code = currentPresenter().runModal(*dialog);
    // The presenter may return with the dialog still open. It is then closed as if by OK or
    // Cancel, and if that does not end it, done() sets 1 or 0 directly.
    if (!dialog->isEnded()) dialog->close(code == IDOK ? IDOK : IDCANCEL);
    if (!dialog->isEnded()) dialog->done(code == IDOK ? 1 : 0);
    s.shown.pop_back();
  }
  // Read before the erase below, which deletes the dialog.
  status = dialog->endCode();
  // A list or image left open must not stay the target, or the next addList or fillImage would
  // follow a pointer to a deleted dialog.
  if (s.listDialog == dialog) s.listDialog = nullptr;
  if (s.imageDialog == dialog) s.imageDialog = nullptr;
  // Found by address and not taken from the back, because a dialog made later may still be waiting
  // to be shown.
  std::erase_if(s.dialogs, [&](const auto& d) { return d.get() == dialog; });
  return RTNORM;
}

int doneDialog(DclHandle handle, int status) {
  DclDialog* dialog = live(handle);
  if (!dialog) return RTERROR;
  dialog->done(status);
  return RTNORM;
}

// Reaches dialogs made but not yet shown as well. They are only ended here; each stays in
// `dialogs` until startDialog is called for it.
int termDialog() {
  for (const auto& d : state().dialogs)
    d->terminate();
  return RTNORM;
}

DclHandle currentDialog() {
  return live(nullptr);
}

int actionTile(DclHandle handle, const std::string& key, DclCallback callback) {
  DclDialog* d = live(handle);
  // `d &&` stops before the call when no live dialog was found; the tile functions below rely on
  // the same test.
  return result(d && d->actionTile(key, std::move(callback)));
}

int clientDataTile(DclHandle handle, const std::string& key, void* data) {
  DclDialog* d = live(handle);
  return result(d && d->clientDataTile(key, data));
}

int setTile(DclHandle handle, const std::string& key, const std::string& value) {
  DclDialog* d = live(handle);
  return result(d && d->setTile(key, value));
}

int getTile(DclHandle handle, const std::string& key, std::string& value) {
  DclDialog* d = live(handle);
  return result(d && d->getTile(key, value));
}

int getAttr(DclHandle handle, const std::string& key, const std::string& attr, std::string& value) {
  DclDialog* d = live(handle);
  return result(d && d->getAttr(key, attr, value));
}

int modeTile(DclHandle handle, const std::string& key, int mode) {
  DclDialog* d = live(handle);
  return result(d && d->modeTile(key, mode));
}

// addList and endList take no handle, so the dialog is remembered here. That happens only once it
// has accepted the tile; a refused start leaves an earlier target in place.
int startList(DclHandle handle, const std::string& key, int operation, int index) {
  DclState& s = state();
  DclDialog* d = live(handle);
  if (!d || !d->startList(key, operation, index)) return RTERROR;
  s.listDialog = d;
  return RTNORM;
}

int addList(const std::string& text) {
  DclDialog* d = state().listDialog;
  if (!d) return RTERROR;
  d->addList(text);
  return RTNORM;
}

int endList() {
  DclState& s = state();
  if (!s.listDialog) return RTERROR;
  s.listDialog->endList();
  // With the target gone, addList gives RTERROR until the next startList.
  s.listDialog = nullptr;
  return RTNORM;
}

int dimensionsTile(DclHandle handle, const std::string& key, int& width, int& height) {
  DclDialog* d = live(handle);
  return result(d && d->dimensions(key, width, height));
}

int dimXTile(DclHandle handle, const std::string& key) {
  int w = 0, h = 0;
  return dimensionsTile(handle, key, w, h) == RTNORM ? w : -1;
}

int dimYTile(DclHandle handle, const std::string& key) {
  int w = 0, h = 0;
  return dimensionsTile(handle, key, w, h) == RTNORM ? h : -1;
}

int startImage(DclHandle handle, const std::string& key) {
  DclDialog* d = live(handle);
  if (!d || !d->startImage(key)) return RTERROR;
  // Kept apart from the list target, so a list and an image can be open together, even in
  // different dialogs.
  state().imageDialog = d;
  return RTNORM;
}

int fillImage(int x, int y, int width, int height, int color) {
  DclDialog* d = state().imageDialog;
  if (!d) return RTERROR;
  d->fillImage(x, y, width, height, color);
  return RTNORM;
}

int vectorImage(int x1, int y1, int x2, int y2, int color) {
  DclDialog* d = state().imageDialog;
  if (!d) return RTERROR;
  d->vectorImage(x1, y1, x2, y2, color);
  return RTNORM;
}

int slideImage(int x, int y, int width, int height, const std::string& slideName) {
  DclDialog* d = state().imageDialog;
  if (!d) return RTERROR;
  // A failed slide leaves the image open, so another name can be tried before endImage.
  return d->slideImage(x, y, width, height, slideName) ? RTNORM : RTERROR;
}

int endImage() {
  DclState& s = state();
  if (!s.imageDialog) return RTERROR;
  s.imageDialog->endImage();
  s.imageDialog = nullptr;
  return RTNORM;
}

// The button the presenter reports is not looked at, so closing the box in any way counts as
// success.
int alert(const std::string& text) {
  currentPresenter().messageBox(text, "Alert", MB_OK | MB_ICONWARNING);
  return RTNORM;
}

}  // namespace host::ui
