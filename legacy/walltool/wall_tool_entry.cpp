// The old wall tool's entry "c:wfd": the three layers, then the wall type list on first use or
// the keyword prompt.
#include <cctype>

#include "host/editor/prompts.h"
#include "legacy/legacy_module.h"
#include "legacy/walltool/column_walls.h"
#include "legacy/walltool/point_method.h"
#include "legacy/walltool/wall_methods.h"
#include "legacy/walltool/wall_tool.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"

namespace qv::legacy {

namespace {

constexpr const char* kKeywordPrompt =
    "\n>> Press [D]Setting DCL, [S]Standard Wall, [W]Wall Drawing Method ....";

void fillLayer(std::string& layer, const char* code) {
  if (layer.empty()) setlayer(code, &layer);
}

// A wall type list opened from the prompt: its OK, and its Cancel too when a type was made
// current before, go on to the methods.
void chooseWallType() {
  ShowWallTypeList();
  const WfdSettings& s = wfdSettings();
  if ((s.dialogStatus == 0 || s.dialogStatus == 1) && s.currentWallType) ShowWallMethodDialog();
}

void askKeywords() {
  for (;;) {
    host::editor::initGet(0, "D S W");
    messageBuffer() = kKeywordPrompt;
    std::string reply;
    const int rc = host::editor::getKword(messageBuffer(), reply);
    if (rc == host::RTCAN || qv::stopRequested()) return;
    if (rc != host::RTNORM && rc != host::RTNONE) continue;
    for (char& c : reply)
      c = char(std::toupper(static_cast<unsigned char>(c)));
    if (rc == host::RTNONE || reply.empty()) {
      if (wfdSettings().currentWallType) runWallMethod(wfdSettings().methodCode);
      return;
    }
    if (reply == "D") {
      ShowWallSettingsDialog();
    } else if (reply == "S") {
      chooseWallType();
      return;
    } else if (reply == "W") {
      ShowWallMethodDialog();
      return;
    }
  }
}

}  // namespace

void runWallMethod(int code) {
  // A code outside 1000 to 1006 runs nothing.
  switch (code) {
    case 1000:
      WallPointDraw();
      break;
    case 1001:
      WallCenterLineSelectDraw();
      break;
    case 1002:
      WallPolyLineDraw();
      break;
    case 1003:
      WallBoxDraw();
      break;
    case 1004:
      WallTwoPointDraw();
      break;
    case 1005:
      WallCenterLineOffsetDraw();
      break;
    case 1006:
      ColumnWallDraw();
      break;
    default:
      break;
  }
}

void RunWallDrawTool() {
  WfdSettings& s = wfdSettings();
  qv::runCommand(
      {.banner = "\n WFD - Wall Draw...", .bannerAt = qv::BannerAt::kAfterSave, .guard = false},
      [&] {
        s.runState = 1;
        wallTypeListState().lastPage = -1;
        s.workSets.fill({});
        fillLayer(s.finishLayer, "C12");
        fillLayer(s.wallLineLayer, "C02");
        fillLayer(s.freeWallLayer, "C05");
        qv::setSysInt("CMDECHO", 0);
        s.standardWall = 36;
        if (s.setupDone == 0) {
          ShowWallTypeList();
          if (s.dialogStatus == 0)
            s.setupDone = 0;
          else if (s.dialogStatus == 1 && s.currentWallType)
            ShowWallMethodDialog();
        } else {
          askKeywords();
        }
      });
  s.runState = 0;
}

}  // namespace qv::legacy
