// The plan drawing module's entry point: its four commands and its dialog pictures registered
// at load, removed with the column settings at unload.
#include "plan/column_settings.h"
#include "plan/parking_settings.h"
#include "plan/plan_commands.h"
#include "plan/stair_settings.h"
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

// The settings of every command, made on first use.
void dropSettings() {
  DestroyColumnSettings();
  DestroyParkingSettings();
  DestroyStairSettings();
  DestroySiteSettings();
}

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, kGroup, kCommands,
                              {.atUnload = dropSettings, .bitmaps = true});
}
