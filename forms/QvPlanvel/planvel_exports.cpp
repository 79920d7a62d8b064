// The form picker library: one modal dialog, then the chosen drawing's path.
#include <cstdio>

#include "forms/form_pick_dialog.h"
#include "forms/planvel_call.h"
#include "runtime/library_pictures.h"

extern "C" int CallPlanvelDlg(const char* start, char* result) {
  qv::LibraryPictures pictures("QvPlanvel", reinterpret_cast<const void*>(&CallPlanvelDlg));
  qv::forms::CFormPickDlg dialog;
  dialog.startFolder = qv::forms::formPickStartFolder(start ? start : "");
  if (dialog.DoModal() != host::ui::IDOK) return 0;
  std::snprintf(result, qv::forms::kPlanvelResultSize, "%s", dialog.startFolder.c_str());
  return 1;
}
