// The unit plan command: the dialog again and again until it is cancelled, drawing a table or
// measuring a room in between.
#include "detail/draw3/draw3_commands.h"
#include "detail/draw3/unit_plan.h"
#include "runtime/command_frame.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"

namespace qv::detail {

void runUnitPlanDraw() {
  using namespace draw3;
  UnitPlanState& s = unitPlanState();
  if (s.textLayer.empty()) setlayer("C17", &s.textLayer);
  if (s.lineLayer.empty()) setlayer("C28", &s.lineLayer);
  qv::DclFile file(GetLispFilePath("UNIT.DCL"));
  if (!file.loaded()) {
    file.printFailure("\n<*ERROR*> 'UNIT.DCL' 파일을 찾을 수 없습니다.");
    return;
  }
  // The lists are read at the first opening and kept for the whole run.
  s.listsRead = false;
  for (;;) {
    const int status = showUnitDialog(file.id());
    if (status < 0) {
      qv::print("\n<*ERROR*> 대화상자를 초기화 할 수 없습니다.");
      return;
    }
    if (status == 0) return;
    if (status == 1) {
      qv::setSysString("TEXTSTYLE", s.textStyle);
      drawUnitTable();
      writeRoomList();
      writeUnitList();
    } else if (status == 2) {
      measureRoom();
    }
  }
}

}  // namespace qv::detail

extern "C" void UnitPlanDraw() {
  qv::runCommand({.banner = "\n>> Units Draw", .bannerAt = qv::BannerAt::kAfterSave},
                 qv::detail::runUnitPlanDraw);
}
