// The detail module's entry point: its command group registered at load and removed, with
// every command's settings, at unload.
#include "detail/draw2_commands.h"
#include "detail/draw2_host.h"
#include "host/editor/modules.h"
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"

QV_MODULE_FILE_VERSION("9.0.0.15")

namespace {

constexpr const char* kGroup = "QV90_DRAW2_COMMANDS";

const qv::CommandRow kCommands[] = {
    {"QvBalconyDraw", "BalconyDraw", 0, BalconyDraw},
    {"QvFootingDraw", "FootingDraw", 0, FootingDraw},
    {"QvGlassWallDraw", "GlassWallDraw", 0, GlassWallDraw},
    {"QvHiddenLineDraw", "HiddenLineDraw", 0, HiddenLineDraw},
    {"QvInsulationOpenMarkDraw", "InsulationOpenMarkDraw", 0, InsulationOpenMarkDraw},
    {"QvToiletDraw", "ToiletDraw", 0, ToiletDraw},
};

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  switch (message) {
    case host::editor::kInitModule:
      if (appId) qv::setModuleName(static_cast<host::editor::ModuleAppId*>(appId)->name);
      draw2::PutLispFolderOnSupportPath();
      qv::registerCommands(kGroup, kCommands);
      break;
    case host::editor::kUnloadModule:
      qv::removeCommands(kGroup);
      ResetDraw2Settings();
      break;
    default:
      break;
  }
  return host::editor::kModuleOk;
}

extern "C" void acrxGetApiVersion() {}
