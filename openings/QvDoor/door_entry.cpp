// The door module's entry point: its one command registered at load and removed, with its
// settings, at unload.
#include "host/editor/modules.h"
#include "openings/door/door_routines.h"
#include "openings/door/door_settings.h"
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"

QV_MODULE_FILE_VERSION("9.5.0.1")

namespace {

constexpr const char* kGroup = "QV95_DOOR_COMMANDS";

const qv::CommandRow kCommands[] = {
    {"QvDoorPlanDraw", "DoorPlanDraw", 0, DoorPlanDraw},
};

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  switch (message) {
    case host::editor::kInitModule:
      if (appId) qv::setModuleName(static_cast<host::editor::ModuleAppId*>(appId)->name);
      qv::registerCommands(kGroup, kCommands);
      break;
    case host::editor::kUnloadModule:
      qv::removeCommands(kGroup);
      DestroyDoorSettings();
      // The start distance and the fold count live as long as the module.
      DrawState() = DoorDrawState();
      Placement() = DoorPlacement();
      break;
    default:
      break;
  }
  return host::editor::kModuleOk;
}
