// QvWaterRibLineDraw: the dialog of nine tool pictures with its help pages, then the chosen
// tool's prompt loop on the water line layer.
#include <cstdlib>

#include "host/base/status.h"
#include "host/editor/failure_report.h"
#include "host/ui/dcl_functions.h"
#include "runtime/command_frame.h"
#include "runtime/dcl_help.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "symbols/symdraw1/symdraw1_commands.h"
#include "symbols/symdraw1/symdraw1_steps.h"

namespace qv::symbols {

namespace ui = host::ui;

namespace {

void onToolImage(const ui::DclCallbackPacket& packet) {
  symDraw1Settings.get().selectedLineTool = std::atoi(packet.key.c_str());
}

// An icon page and a result page a tool.
void showWaterRibHelp(const ui::DclCallbackPacket&) {
  std::vector<qv::HelpPage> pages;
  for (int i = 0; i < 18; ++i) {
    const std::string page = std::to_string(i + 1), tool = std::to_string(i / 2 + 1);
    pages.push_back({"QUARH(ltdh" + std::string(i < 9 ? "0" : "") + page + ")",
                     i % 2 == 0 ? "    " + tool + ".1 ICON-" + tool : "    " + tool + ".2 Result"});
  }
  ShowHelpPages("LTD", 1, pages);
}

int runTool(int tool) {
  switch (tool) {
    case 0:
      return DrawOrthoLines();
    case 1:
      return DrawDoubleLines();
    case 2:
      return DrawOffsetLines();
    case 3:
      return DrawCentredDoubleLines();
    case 4:
      return DrawPipeLines('W');
    case 5:
      return DrawPipeLines('R');
    case 6:
      return DrawRibLine();
    case 7:
      return DrawPipeLines('X');
    case 8:
      return DrawCircleCentreLines();
    default:
      return host::RTNORM;
  }
}

// The dialog's end status (0 when the file or the dialog is missing; a dialog the file lacks
// also ends the command as a failure).
int chooseTool() {
  qv::DclFile file(GetLispFilePath("DTOOL.DCL"));
  if (!file.loaded()) return 0;
  ui::DclHandle d = ui::newDialog("dtool", file.id());
  if (!d) {
    qv::print(symdraw1::kDialogNotMade);
    host::editor::failCurrentCommand();
    return 0;
  }
  for (int i = 0; i <= 8; ++i) {
    const std::string key = std::to_string(i);
    ui::actionTile(d, key, onToolImage);
    ShowSlideInTile(d, key.c_str(), ("QUAR1(dtool" + key + ")").c_str());
  }
  ui::actionTile(d, "help", showWaterRibHelp);
  int status = 0;
  ui::startDialog(d, status);
  return status;
}

}  // namespace

void runWaterRibLineDraw() {
  setlayer("C02");
  if (chooseTool() != 0) runTool(symDraw1Settings.get().selectedLineTool);
}

}  // namespace qv::symbols

extern "C" void WaterRibLineDraw() {
  qv::runCommand({.banner = "\n>> Water, Rib, Line Draw",
                  .bannerAt = qv::BannerAt::kAfterSave,
                  .undoStep = true},
                 qv::symbols::runWaterRibLineDraw);
}
