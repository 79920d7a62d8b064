// The two commands of the opening module: guard, banner, the command's variables kept, the
// loop, the variables back.
#include <string>

#include "modify/door_window_edit.h"
#include "runtime/command_environment.h"
#include "rxHostCalls.h"

namespace {

// False, with the message, when another open drawing runs this command.
bool commandFree() {
  std::string other;
  if (!IsCommandActiveElsewhere(other)) return true;
  for (char& c : other)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  rxPrint("\n도면 [" + other + "]에서 이미 사용중입니다.");
  return false;
}

}  // namespace

extern "C" void DoorWindowDelete() {
  if (!commandFree()) return;
  rxPrint("\n>> Door/Window Delete");
  SaveCommandVars();
  RunDoorWindowDelete();
  RestoreCommandVars();
}

extern "C" void DoorWindowMove() {
  if (!commandFree()) return;
  SaveCommandVars();
  rxPrint("\n>> Door, Window Move");
  RunDoorWindowMove();
  RestoreCommandVars();
}
