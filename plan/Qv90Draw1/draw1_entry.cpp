// The plan drawing module's entry point: its four commands and its dialog pictures registered
// at load, removed at unload (the frame drops the commands' settings).
#include "plan/plan_commands.h"
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"

QV_MODULE_FILE_VERSION("9.0.0.1")

namespace {

constexpr const char* kGroup = "QV90_DRAW1_COMMANDS";

const qv::CommandRow kCommands[] = {
    {"QvColumnDraw", "ColumnDraw", 0, ColumnDraw},
    {"QvParkingDraw", "ParkingDraw", 0, ParkingDraw},
    {"QvStairPlanDraw", "StairPlanDraw", 0, StairPlanDraw},
    {"QvSiteDraw", "SiteDraw", 0, SiteDraw},
};

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, kGroup, kCommands, {.bitmaps = true});
}
