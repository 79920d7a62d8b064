// The two commands of the opening module: guard, banner, the command's variables kept, the
// loop, the variables back.
#include <string>

#include "modify/door_window_edit.h"
#include "runtime/command_environment.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"

namespace qv::modify {}  // namespace qv::modify

extern "C" void DoorWindowDelete() {
  qv::runCommand({.banner = "\n>> Door/Window Delete"}, qv::modify::RunDoorWindowDelete);
}

extern "C" void DoorWindowMove() {
  qv::runCommand({.banner = "\n>> Door, Window Move", .bannerAt = qv::BannerAt::kAfterSave},
                 qv::modify::runDoorWindowMove);
}
