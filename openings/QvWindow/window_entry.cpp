// The window module's entry point: its one command and its dialog pictures registered at load,
// removed with its settings at unload. Built with QV_OLDER_BINDING it is the older build: the
// group "QV_WINDOWS", no handler export, the layer table in the install folder.
#include "host/editor/modules.h"
#include "openings/module_pictures.h"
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

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  switch (message) {
    case host::editor::kInitModule:
      if (appId) {
        const auto* app = static_cast<host::editor::ModuleAppId*>(appId);
        qv::setModuleName(app->name);
        RegisterModulePictures(*app, "QvWindow");
      }
#ifdef QV_OLDER_BINDING
      SetOpeningLayerTable(OpeningLayerTable::kInstallFolder,
                           "\n<*ERROR*> Default.lah 파일을 열지 못했습니다");
#endif
      qv::registerCommands(kGroup, kCommands);
      break;
    case host::editor::kUnloadModule:
      qv::removeCommands(kGroup);
      DestroyWindowSettings();
      break;
    default:
      break;
  }
  return host::editor::kModuleOk;
}
