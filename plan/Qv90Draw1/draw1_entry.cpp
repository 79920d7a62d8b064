// The plan drawing module's entry point: its four commands and its dialog pictures registered
// at load, removed with the column settings at unload.
#include "host/editor/modules.h"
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

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  switch (message) {
    case host::editor::kInitModule:
      if (appId) {
        const auto* app = static_cast<host::editor::ModuleAppId*>(appId);
        qv::setModuleName(app->name);
        qv::registerModuleBitmaps(*app);
      }
      qv::registerCommands(kGroup, kCommands);
      break;
    case host::editor::kUnloadModule:
      qv::removeCommands(kGroup);
      DestroyColumnSettings();
      DestroyParkingSettings();
      DestroyStairSettings();
      DestroySiteSettings();
      break;
    default:
      break;
  }
  return host::editor::kModuleOk;
}
