// The six commands: guard, banner, the command's variables kept, the body, the variables back.
#include "modify/wall_modify_commands.h"

#include <string>

#include "modify/wall_modify_dialog.h"
#include "modify/wall_modify_settings.h"
#include "modify/wall_opening.h"
#include "modify/wall_trims.h"
#include "runtime/command_environment.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"

namespace qv::modify {

void RunWallModifyMain() {
  WallModifySettings& s = wallModifySettings.get();
  if (!ShowWallModifyDialog(s)) return;
  switch (s.method) {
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

}  // namespace qv::modify

extern "C" void WallModifyMain() {
  qv::runCommand({"\n>> Wall Modify", qv::BannerAt::kFirst}, qv::modify::RunWallModifyMain);
}

extern "C" void WallCrossTrim() {
  qv::runCommand({"\n>> Wall Cross Trim", qv::BannerAt::kFirst}, qv::modify::WallCrossTrimLoop);
}

extern "C" void WallTeeTrim() {
  qv::runCommand({"\n>> Wall Tee Trim", qv::BannerAt::kFirst}, qv::modify::WallTeeTrimLoop);
}

extern "C" void WallCornerTrim() {
  qv::runCommand({"\n>> Wall Corner Trim", qv::BannerAt::kFirst}, qv::modify::WallCornerTrimLoop);
}

extern "C" void WallCapModify() {
  qv::runCommand({"\n>> Wall Cap Modify", qv::BannerAt::kFirst}, qv::modify::WallCapLoop);
}

extern "C" void WallOpenTrim() {
  qv::runCommand({"\n>> Wall Open Trim", qv::BannerAt::kFirst}, qv::modify::RunWallOpenTrim);
}
