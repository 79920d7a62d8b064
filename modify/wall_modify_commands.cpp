// The six commands: guard, banner, the command's variables kept, the body, the variables back.
#include "modify/wall_modify_commands.h"

#include <functional>
#include <string>

#include "modify/wall_modify_dialog.h"
#include "modify/wall_modify_settings.h"
#include "modify/wall_opening.h"
#include "modify/wall_trims.h"
#include "runtime/command_environment.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"

namespace qv::modify {

namespace {

// The wall commands' frame: the banner first, then the guard, the kept variables and the body.
void wallCommand(const char* banner, const std::function<void()>& body) {
  runCommand({.banner = banner, .bannerAt = BannerAt::kFirst}, body);
}

}  // namespace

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
  qv::modify::wallCommand("\n>> Wall Modify", qv::modify::RunWallModifyMain);
}

extern "C" void WallCrossTrim() {
  qv::modify::wallCommand("\n>> Wall Cross Trim", qv::modify::WallCrossTrimLoop);
}

extern "C" void WallTeeTrim() {
  qv::modify::wallCommand("\n>> Wall Tee Trim", qv::modify::WallTeeTrimLoop);
}

extern "C" void WallCornerTrim() {
  qv::modify::wallCommand("\n>> Wall Corner Trim", qv::modify::WallCornerTrimLoop);
}

extern "C" void WallCapModify() {
  qv::modify::wallCommand("\n>> Wall Cap Modify", qv::modify::WallCapLoop);
}

extern "C" void WallOpenTrim() {
  qv::modify::wallCommand("\n>> Wall Open Trim", qv::modify::RunWallOpenTrim);
}
