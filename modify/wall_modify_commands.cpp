// The six commands: guard, banner, the command's variables kept, the body, the variables back.
#include "modify/wall_modify_commands.h"

#include <string>

#include "modify/command_guard.h"
#include "modify/wall_modify_dialog.h"
#include "modify/wall_modify_settings.h"
#include "modify/wall_opening.h"
#include "modify/wall_trims.h"
#include "runtime/command_environment.h"
#include "rxHostCalls.h"

namespace {

void runCommand(const char* banner, void (*body)()) {
  rxPrint(banner);
  if (CommandActiveElsewhere()) return;
  SaveCommandVars();
  body();
  RestoreCommandVars();
}

}  // namespace

extern "C" void WallModifyMain() {
  runCommand("\n>> Wall Modify", RunWallModifyMain);
}

extern "C" void WallCrossTrim() {
  runCommand("\n>> Wall Cross Trim", WallCrossTrimLoop);
}

extern "C" void WallTeeTrim() {
  runCommand("\n>> Wall Tee Trim", WallTeeTrimLoop);
}

extern "C" void WallCornerTrim() {
  runCommand("\n>> Wall Corner Trim", WallCornerTrimLoop);
}

extern "C" void WallCapModify() {
  runCommand("\n>> Wall Cap Modify", WallCapLoop);
}

extern "C" void WallOpenTrim() {
  runCommand("\n>> Wall Open Trim", RunWallOpenTrim);
}

void RunWallModifyMain() {
  WallModifySettings* s = EnsureWallModifySettings();
  if (!s || !ShowWallModifyDialog(*s)) return;
  switch (s->method) {
    case 1:
      WallCrossTrimLoop();
      break;
    case 2:
      WallTeeTrimLoop();
      break;
    case 3:
      WallCornerTrimLoop();
      break;
    case 4:
      WallCapLoop();
      break;
    default:
      break;
  }
}
