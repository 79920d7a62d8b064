// The drawing start dialog library: the dialog for one call, its answers into the caller's
// buffers, and the work folder made.
#include <cstdio>
#include <type_traits>

#include "forms/ddstart_dialog.h"
#include "main/Qv90Main/ddstart_dialog_call.h"
#include "runtime/library_pictures.h"

extern "C" int CallDDStartDlg(char* name, int* overwrite, char* workFolder, char* scale,
                              int* makeForm, char* formPath, int* workFolderFlag, int* menuCheck,
                              int* paper, char* menuFile, DDStartFolderCallback folders);
// Stops the build if this signature and the function type in the shared call header drift apart,
// which a caller using that type could not notice.
static_assert(std::is_same_v<decltype(CallDDStartDlg), CallDDStartDlgFunction>);

namespace qv::forms {
namespace {

// Cuts text that is too long to size - 1 characters plus the terminator, and skips a null buffer.
// The "%s" keeps percent signs in a path from being read as formats.
void copyOut(char* buffer, int size, const std::string& text) {
  if (buffer) std::snprintf(buffer, std::size_t(size), "%s", text.c_str());
}

}  // namespace
}  // namespace qv::forms

// `name`, `workFolder` and `scale` carry values in and out; the other pointers before `folders`
// are only written. Each may be null, and on cancel none is written.
extern "C" int CallDDStartDlg(char* name, int* overwrite, char* workFolder, char* scale,
                              int* makeForm, char* formPath, int* workFolderFlag, int* menuCheck,
                              int* paper, char* menuFile, DDStartFolderCallback folders) {
  // Declared before the dialog, so it is destroyed after it and covers the dialog's whole life.
  qv::LibraryPictures pictures("QvDDStart", reinterpret_cast<const void*>(&CallDDStartDlg));
  using qv::forms::CDDStartDlg;
  using qv::forms::copyOut;
  CDDStartDlg dialog(folders);
  dialog.drawingFile = name ? name : "";
  dialog.givenWorkFolder = workFolder ? workFolder : "";
  dialog.givenScale = scale ? scale : "";
  if (dialog.DoModal() != host::ui::IDOK) return kDDStartCancelled;

  copyOut(name, kDDStartNameSize, dialog.drawingFile);
  if (overwrite) *overwrite = dialog.overwrite ? 1 : 0;
  copyOut(workFolder, kDDStartFolderSize, dialog.workFolder);
  // Uses the dialog's full path, not the possibly shortened copy in the buffer; a cancelled dialog
  // never gets this far.
  qv::forms::makeWorkFolder(dialog.workFolder);
  copyOut(scale, kDDStartScaleSize, dialog.scale);
  if (makeForm) *makeForm = dialog.makeForm ? 1 : 0;
  copyOut(formPath, kDDStartFormSize, dialog.formName);
  if (workFolderFlag) *workFolderFlag = dialog.workFolderFlag ? 1 : 0;
  if (menuCheck) *menuCheck = dialog.menuCheck ? 1 : 0;
  if (paper) *paper = dialog.paper;
  copyOut(menuFile, kDDStartMenuSize, dialog.menuFile);
  switch (dialog.exitCode) {
    case CDDStartDlg::kToProjectManager:
      return kDDStartProjectManager;
    case CDDStartDlg::kToFormManager:
      return kDDStartDrawingForms;
    default:
      return kDDStartNewDrawing;
  }
}
