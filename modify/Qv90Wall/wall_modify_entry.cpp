// The wall modify module's entry point: its six commands and its dialog pictures registered at
// load (the commands under the group it shares with the wall drawing module), only its own
// commands removed at unload with its settings.
#include "modify/wall_modify_commands.h"
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"

QV_MODULE_FILE_VERSION("9.0.0.1")

namespace {

// The wall drawing module registers its command under the same group name.
constexpr const char* kGroup = "QV90_WALL_COMMANDS";

const qv::CommandRow kCommands[] = {
    {"QvWallModifyMain", "WallModifyMain", 0, WallModifyMain},
    {"QvWallCrossTrim", "WallCrossTrim", 0, WallCrossTrim},
    {"QvWallTeeTrim", "WallTeeTrim", 0, WallTeeTrim},
    {"QvWallCornerTrim", "WallCornerTrim", 0, WallCornerTrim},
    {"QvWallCapModify", "WallCapModify", 0, WallCapModify},
    {"QvWallOpenTrim", "WallOpenTrim", 0, WallOpenTrim},
};

}  // namespace

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {129, "개구부 만들기"},
    {136, "벽체 수정하기"},
};

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, kGroup, kCommands,
                              {.bitmaps = true, .ownCommandsOnly = true, .dialogs = kDialogs});
}
