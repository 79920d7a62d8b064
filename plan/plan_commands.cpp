// The four handlers of the plan drawing module, one pattern: banner, the command-in-use guard,
// the command's variables kept, the body, the variables restored.
#include <string>

#include "host/editor/session.h"
#include "plan/plan_commands.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"

namespace {

void RunPlanCommand(const char* banner, void (*body)()) {
  qv::print(banner);
  std::string other;
  if (IsCommandActiveElsewhere(other)) {
    for (char& ch : other)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    qv::print("\n도면 [" + other + "]에서 이미 사용중입니다.");
    return;
  }
  SaveCommandVars();
  body();
  RestoreCommandVars();
}

}  // namespace

extern "C" void ColumnDraw() {
  RunPlanCommand("\n>> Column Draw", RunColumnDraw);
}

extern "C" void ParkingDraw() {
  RunPlanCommand("\n>> Parking Draw", RunParkingCommand);
}

extern "C" void StairPlanDraw() {
  RunPlanCommand("\n>> Stair Plan Draw", RunStairCommand);
}

extern "C" void SiteDraw() {
  RunPlanCommand("\n>> Site Draw", RunSiteDraw);
}
