// The four handlers of the plan drawing module, one pattern: banner, the command-in-use guard,
// the command's variables kept, the body, the variables restored.
#include <string>

#include "host/editor/session.h"
#include "plan/plan_commands.h"
#include "runtime/command_environment.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"

extern "C" void ColumnDraw() {
  qv::runCommand({.banner = "\n>> Column Draw", .bannerAt = qv::BannerAt::kFirst},
                 qv::plan::RunColumnDraw);
}

extern "C" void ParkingDraw() {
  qv::runCommand({.banner = "\n>> Parking Draw", .bannerAt = qv::BannerAt::kFirst},
                 qv::plan::RunParkingCommand);
}

extern "C" void StairPlanDraw() {
  qv::runCommand({.banner = "\n>> Stair Plan Draw", .bannerAt = qv::BannerAt::kFirst},
                 qv::plan::RunStairCommand);
}

extern "C" void SiteDraw() {
  qv::runCommand({.banner = "\n>> Site Draw", .bannerAt = qv::BannerAt::kFirst},
                 qv::plan::RunSiteDraw);
}
