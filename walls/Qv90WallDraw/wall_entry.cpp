// The wall drawing module's entry point: its one command registered at load and removed at
// unload, with the settings it made.
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"
#include "walls/wall_command.h"
#include "walls/wall_settings.h"

QV_MODULE_FILE_VERSION("9.0.0.1")

namespace {

// The wall modify module registers its commands under the same group name.
constexpr const char* kGroup = "QV90_WALL_COMMANDS";

const qv::CommandRow kCommands[] = {
    {"QvWallDraw", "WallDraw", 0, WallDraw},
};

}  // namespace

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {129, "벽체 그리기"},
    {131, "레이어 및 색상 설정"},
    {132, "벽체 그리기 환경 설정"},
};

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, kGroup, kCommands,
                              {.bitmaps = true, .ownCommandsOnly = true, .dialogs = kDialogs});
}
