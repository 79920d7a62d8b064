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
  if (!showWallModifyDialog(s)) return;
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
  qv::runCommand({.banner = "\n>> Wall Modify", .bannerAt = qv::BannerAt::kFirst},
                 qv::modify::RunWallModifyMain);
}

extern "C" void WallCrossTrim() {
  qv::runCommand({.banner = "\n>> Wall Cross Trim", .bannerAt = qv::BannerAt::kFirst},
                 qv::modify::WallCrossTrimLoop);
}

extern "C" void WallTeeTrim() {
  qv::runCommand({.banner = "\n>> Wall Tee Trim", .bannerAt = qv::BannerAt::kFirst},
                 qv::modify::WallTeeTrimLoop);
}

extern "C" void WallCornerTrim() {
  qv::runCommand({.banner = "\n>> Wall Corner Trim", .bannerAt = qv::BannerAt::kFirst},
                 qv::modify::WallCornerTrimLoop);
}

extern "C" void WallCapModify() {
  qv::runCommand({.banner = "\n>> Wall Cap Modify", .bannerAt = qv::BannerAt::kFirst},
                 qv::modify::WallCapLoop);
}

extern "C" void WallOpenTrim() {
  qv::runCommand({.banner = "\n>> Wall Open Trim", .bannerAt = qv::BannerAt::kFirst},
                 qv::modify::RunWallOpenTrim);
}
