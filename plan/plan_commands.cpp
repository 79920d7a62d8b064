// The four handlers of the plan drawing module, one pattern: banner, the command-in-use guard,
// the command's variables kept, the body, the variables restored.
#include "plan/plan_commands.h"
#include "runtime/command_frame.h"

namespace qv::plan {
namespace {

// The frame every plan command runs its body in: the banner first, then the guard.
void runPlanCommand(const char* banner, void (*body)()) {
  runCommand({.banner = banner, .bannerAt = BannerAt::kFirst}, body);
}

}  // namespace
}  // namespace qv::plan

extern "C" void ColumnDraw() {
  qv::plan::runPlanCommand("\n>> Column Draw", qv::plan::RunColumnDraw);
}

extern "C" void ParkingDraw() {
  qv::plan::runPlanCommand("\n>> Parking Draw", qv::plan::RunParkingCommand);
}

extern "C" void StairPlanDraw() {
  qv::plan::runPlanCommand("\n>> Stair Plan Draw", qv::plan::RunStairCommand);
}

extern "C" void SiteDraw() {
  qv::plan::runPlanCommand("\n>> Site Draw", qv::plan::RunSiteDraw);
}
