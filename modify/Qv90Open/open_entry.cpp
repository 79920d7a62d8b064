// The opening module's entry point: the door and window move and delete commands registered
// at load and removed at unload.
#include "modify/door_window_edit.h"
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"

QV_MODULE_FILE_VERSION("9.0.0.1")

namespace {

constexpr const char* kGroup = "QV90_OPENING_COMMANDS";

const qv::CommandRow kCommands[] = {
    {"QvDoorWindowMove", "DoorWindowMove", 0, DoorWindowMove},
    {"QvDoorWindowDelete", "DoorWindowDelete", 0, DoorWindowDelete},
};

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, kGroup, kCommands);
}
