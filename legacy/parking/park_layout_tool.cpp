// The parking layout tool: its dialog, then the stretches picked two points at a time.
#include "legacy/legacy_module.h"
#include "legacy/parking/park_layout.h"
#include "runtime/command_environment.h"
#include "runtime/command_frame.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"

namespace qv::legacy {

int PickParkingAreas() {
  for (;;) {
    Point3d first, second;
    MSGTable(583);
    int rc = qv::getWorldPoint(nullptr, messageBuffer().c_str(), first);
    if (rc != host::RTNORM) return rc;
    MSGTable(582);
    // Both points must be given before anything is drawn, so ending this prompt drops the first
    // point.
    rc = qv::getWorldPoint(&first, messageBuffer().c_str(), second);
    if (rc != host::RTNORM) return rc;
    // The type is read afresh for each pair. One outside 1 to 9 draws nothing but prompting goes
    // on; layoutParking would lay it out as an angled type.
    const int type = parkDrawSettings().layoutType;
    if (type >= 1 && type <= 9) DrawParkingLayout(first, second);
  }
}

int ParkLayoutTool() {
  namespace ui = host::ui;
  // Stays 0 on both early returns below.
  int result = 0;
  qv::runCommand({.guard = false}, [&] {
    const int dclId = ui::loadDialog(qv::existingFile(GetLispFolderFile("PARK.DCL")));
    if (dclId <= 0) return;
    ui::DclHandle d = ui::newDialog("parkdraw", dclId);
    if (!d) {
      ui::unloadDialog(dclId);
      return;
    }
    InitParkDrawDialog(d);
    BindParkDrawActions(d, dclId);
    int status = 0;
    ui::startDialog(d, status);
    // A cancelled dialog skips the picking but still returns RTNORM; the status PickParkingAreas
    // returns is not used.
    if (status > 0) PickParkingAreas();
    ui::unloadDialog(dclId);
    result = host::RTNORM;
  });
  return result;
}

}  // namespace qv::legacy
