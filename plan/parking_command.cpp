// The parking command's body: settings made on first use, dialog 133 with the module's
// resources, then rows picked by a start and an end point until the drafter leaves.
#include "host/editor/resource_store.h"
#include "host/geom/point.h"
#include "host/ui/dialog.h"
#include "plan/parking_dialogs.h"
#include "plan/parking_row.h"
#include "plan/parking_settings.h"
#include "plan/plan_commands.h"
#include "runtime/host_calls.h"
#include "runtime/module_frame.h"
#include "rxCoordSystems.h"
#include "rxPointPrompts.h"

namespace qv::plan {

using host::geom::Point3d;

namespace {

int showParkingDrawDialog() {
  host::editor::ResourceModuleScope resources(qv::moduleName());
  CParkingDrawDlg dialog(parkingSettings.get());
  return dialog.DoModal();
}

// Any text is taken at the prompts; what is no keyword of theirs asks again.
void reportUnknownAnswer(const std::string& answer) {
  qv::print("\n알 수 없는 입력입니다: " + answer);
}

// Rows picked by a start and an end point until Enter, Escape or "U".
void RunParkingPlacement() {
  ParkingSettings& s = parkingSettings.get();
  qv::setSysInt("OSMODE", 33);
  for (;;) {
    RxPointPrompt startPrompt("대화상자(D)/나가기(U)/<시작점>", "D U", Point3d(), 128);
    startPrompt.SetAllowNone(true);
    const int started = startPrompt.Go();
    if (started == kRxPromptKeyword) {
      if (startPrompt.IsKeyword("D"))
        showParkingDrawDialog();
      else if (startPrompt.IsKeyword("U"))
        return;
      else
        reportUnknownAnswer(startPrompt.GetKeyword());
      continue;
    }
    if (started != kRxPromptValue) return;
    const Point3d start = startPrompt.GetPoint();

    RxPointPrompt endPrompt("나가기(U)/<끝점>", "U", start, 128);
    endPrompt.SetAllowNone(true);
    int ended = endPrompt.Go();
    while (ended == kRxPromptKeyword && !endPrompt.IsKeyword("U")) {
      reportUnknownAnswer(endPrompt.GetKeyword());
      ended = endPrompt.Go();
    }
    if (ended != kRxPromptValue) return;
    const Point3d end = endPrompt.GetPoint();

    const Point3d a = rxUcsToWcsPoint(start), b = rxUcsToWcsPoint(end);
    const int side = s.side;
    AdjustSideForDirection(s, start, end);  // backwards as the drafter sees it, in the UCS
    DrawParkingRow(s, a, b);
    s.side = side;
  }
}

}  // namespace

void RunParkingCommand() {
  if (showParkingDrawDialog() == host::ui::IDCANCEL) return;
  RunParkingPlacement();
}

}  // namespace qv::plan
