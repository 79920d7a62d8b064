// Test stand-in of the drawing start dialog: a host dialog "DDSTART" whose edits and checks
// hold the call's values. It prints what it was offered, so tests can see it; OK answers the
// result typed into its result edit, Cancel answers 0.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/editor/session.h"
#include "host/ui/dialog.h"
#include "main/Qv90Main/ddstart_dialog_call.h"

namespace {

// The ids run on from 1001, so kResult is 1010. Test scripts address the controls by these numbers
// ("#set 1010 3"), so a new id belongs at the end.
enum Id : int {
  kName = 1001,
  kOverwrite,
  kWorkFolder,
  kScale,
  kForm,
  kFormPath,
  kMenuCheck,
  kPaperKind,
  kMenuFile,
  kResult,
  kInstallFolder,
};

// Cuts the text to size - 1 bytes and always ends it with a null, so `size` must be the buffer's
// full capacity.
void copy(char* buffer, int size, const std::string& text) {
  std::snprintf(buffer, std::size_t(size), "%s", text.c_str());
}

}  // namespace

// C linkage keeps the exported name unmangled. `name`, `workFolder` and `scale` are read as well
// as written; the other pointers only receive values.
extern "C" int CallDDStartDlg(char* name, int* overwrite, char* workFolder, char* scale, int* form,
                              char* formPath, int* unused, int* menuCheck, int* paperKind,
                              char* menuFile, DDStartFolderCallback folders) {
  char install[kDDStartLocationSize] = "";
  folders(0, install);
  host::editor::Session::current().print(std::string("\n[QvDDStart] name=") + name +
                                         " scale=" + scale + " folder=" + install);
  host::ui::Dialog dialog("DDSTART", "새 도면 시작");
  dialog.addEdit(kName, "도면 이름");
  dialog.addCheck(kOverwrite, "덮어쓰기");
  dialog.addEdit(kWorkFolder, "작업 폴더");
  dialog.addEdit(kScale, "축척");
  dialog.addCheck(kForm, "폼 도면");
  dialog.addEdit(kFormPath, "폼 도면 파일");
  dialog.addCheck(kMenuCheck, "메뉴 확인");
  dialog.addEdit(kPaperKind, "용지");
  dialog.addEdit(kMenuFile, "메뉴 파일");
  dialog.addEdit(kResult, "결과");
  dialog.addStatic(kInstallFolder, install);
  // The result starts as "1", so an OK with nothing changed answers 1. The incoming check values
  // are not shown.
  dialog.onInit([&] {
    dialog.setItemText(kName, name);
    dialog.setItemText(kWorkFolder, workFolder);
    dialog.setItemText(kScale, scale);
    dialog.setItemText(kPaperKind, "0");
    dialog.setItemText(kResult, "1");
  });
  int result = 0;
  // The caller's buffers and flags are written only here, so Cancel leaves them as they came and
  // `result` stays 0.
  dialog.onOK([&] {
    copy(name, kDDStartNameSize, dialog.itemText(kName));
    *overwrite = dialog.isChecked(kOverwrite) ? 1 : 0;
    copy(workFolder, kDDStartFolderSize, dialog.itemText(kWorkFolder));
    copy(scale, kDDStartScaleSize, dialog.itemText(kScale));
    *form = dialog.isChecked(kForm) ? 1 : 0;
    copy(formPath, kDDStartFormSize, dialog.itemText(kFormPath));
    *unused = 0;
    *menuCheck = dialog.isChecked(kMenuCheck) ? 1 : 0;
    *paperKind = std::atoi(dialog.itemText(kPaperKind).c_str());
    copy(menuFile, kDDStartMenuSize, dialog.itemText(kMenuFile));
    // Text that does not begin with a number gives 0, the same answer as Cancel.
    result = std::atoi(dialog.itemText(kResult).c_str());
    return true;
  });
  dialog.doModal();
  return result;
}
