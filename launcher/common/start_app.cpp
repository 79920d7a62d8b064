// One run of the start program: the install record, the host's choice, deployment and start.
#include <cstdio>

#include "launcher/common/acad_choice_dialog.h"
#include "launcher/common/acad_start.h"
#include "launcher/common/launcher_strings.h"
#include "runtime/install_record.h"
#include "runtime/install_record_remedy.h"

namespace qv::launch {

int CStartApp::InitInstance() {
  QVReg record(kShippedProductVersion);
  if (!record.IsFound()) {
    // Nothing can start: where the record was looked for and how to give it, as qvhost says.
    ShowStartMessage(*this, kMsgNoInstall, missingInstallRecordRemedy());
    return status;
  }
  CAcadChoiceDlg dialog(*this, record);
  if (dialog.doModal() != host::ui::IDOK) return status;
  if (dialog.selected < 0 || dialog.selected >= dialog.count()) {
    ShowStartMessage(*this, kMsgBadSelection);
    return status;
  }
  const AcadInstall& chosen = dialog.entry(dialog.selected);
  // Picked, or the only one there is and started without asking: the host is named, as what
  // follows on the terminal is its own.
  std::printf("%s 시작: %s\n", chosen.productName.c_str(), chosen.folder.c_str());
  DeployDebugRuntime(chosen.releaseKind, chosen.folder);
  StartAcad(*this, chosen.releaseKind, chosen.folder, chosen.supportPath);
  return status;
}

}  // namespace qv::launch
