// The window module's entry point: its one command and its dialog pictures registered at load,
// removed with its settings at unload. Built with QV_OLDER_BINDING it is the older build: the
// group "QV_WINDOWS", no handler export, the layer table in the install folder.
#include "openings/opening_layers.h"
#include "openings/window/window_routines.h"
#include "openings/window/window_settings.h"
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
constexpr const char* kGroup = "QV_WINDOWS";
#else
constexpr const char* kGroup = "QV95_WINDOWS_COMMAND";
#endif

const qv::CommandRow kCommands[] = {
    {"QvWindowPlanDraw", "WindowPlanDraw", 0, WindowPlanDraw},
};

void atLoad() {
#ifdef QV_OLDER_BINDING
  SetOpeningLayerTable(OpeningLayerTable::kInstallFolder,
                       "\n<*ERROR*> Default.lah 파일을 열지 못했습니다");
#endif
}

}  // namespace

// Both builds take their pictures from the one "QvWindow" folder.
extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, kGroup, kCommands,
                              {.atLoad = atLoad,
                               .atUnload = DestroyWindowSettings,
                               .bitmaps = true,
                               .bitmapFolder = "QvWindow"});
}
