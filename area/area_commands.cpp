#include "area/area_commands.h"

#include <string>

#include "area/area_list_dialog.h"
#include "area/area_workers.h"
#include "host/editor/session.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"

namespace qv::area {
namespace {

// Refused while another open drawing runs a command of the area tools.
bool areaToolsFree() {
  return commandFree() && commandsFree({"QvPointingArea", "QvDrawAreaBox"});
}

void withLayerKept(void (*work)()) {
  const std::string layer = sysString("CLAYER");
  work();
  if (!layer.empty()) setSysString("CLAYER", layer);
}

// Opens the list window, or shows it again when hidden.
void openAreaList() {
  if (!areaToolsFree()) return;
  if (g_pAreaListDlg)
    g_pAreaListDlg->ShowAgain();
  else if (!CreateAreaListDialog())
    print(" >>명령을 실행할 수 없습니다. \n");
  if (host::editor::Session::exists()) host::editor::Session::current().focusCommandLine();
}

}  // namespace
}  // namespace qv::area

extern "C" void QvArvex() {
  qv::area::openAreaList();
}

extern "C" void QvPointingArea() {
  qv::area::withLayerKept(qv::area::RunPointingArea);
}

extern "C" void QvDrawAreaBox() {
  qv::area::withLayerKept(qv::area::RunAreaTable);
}
