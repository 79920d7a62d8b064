// The door module's entry point: its one command and its dialog pictures registered at load,
// removed with its settings at unload. Built with QV_OLDER_BINDING it is the older build: the
// group "QV_DOOR", no handler export, the layer table in the install folder.
#include "openings/door/door_routines.h"
#include "openings/door/door_settings.h"
#include "openings/opening_layers.h"
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"

#ifdef QV_OLDER_BINDING
QV_MODULE_FILE_VERSION("1.0.0.1")
#else
QV_MODULE_FILE_VERSION("9.5.0.1")
#endif

namespace {

// The older build is linked without exporting its libraries' functions, the handler among them.
#ifdef QV_OLDER_BINDING
constexpr const char* kGroup = "QV_DOOR";
#else
constexpr const char* kGroup = "QV95_DOOR_COMMANDS";
#endif

const qv::CommandRow kCommands[] = {
    {"QvDoorPlanDraw", "DoorPlanDraw", 0, DoorPlanDraw},
};

void atLoad() {
#ifdef QV_OLDER_BINDING
  SetOpeningLayerTable(OpeningLayerTable::kInstallFolder,
                       "\n<*ERROR*> default.lah 파일을 열지 못했습니다.");
#endif
}

void atUnload() {
  DestroyDoorSettings();
  // The start distance and the fold count live as long as the module.
  DrawState() = DoorDrawState();
  Placement() = DoorPlacement();
}

}  // namespace

// Both builds take their pictures from the one "QvDoor" folder.
extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(
      message, appId, kGroup, kCommands,
      {.atLoad = atLoad, .atUnload = atUnload, .bitmaps = true, .bitmapFolder = "QvDoor"});
}
