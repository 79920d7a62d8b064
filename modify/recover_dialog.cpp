// The recovery command: its dialog "rent" of three tool pictures, the centre-line toggle and
// the help pages, and the tool chosen run on OK.
#include <string>

#include "host/ui/dcl_functions.h"
#include "modify/modify_tools.h"
#include "modify/tool_entities.h"
#include "runtime/command_environment.h"
#include "runtime/command_frame.h"
#include "runtime/dcl_help.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"

namespace qv::modify {

namespace ui = host::ui;

namespace {

void ShowRecoverHelp() {
  ShowHelpPages(
      "RET", 1,
      {{"QUARH(ret)", "        Before        "}, {"QUARH(ret1)", "        After         "}});
}

// Keeps the first three characters of the tile's "key" attribute, which is enough for "rci", "rli"
// and the shorter "lj". DispatchRecoverTool compares this text after the dialog has closed.
void OnRecoverToolPick(const ui::DclCallbackPacket& p) {
  std::string key;
  ui::getAttr(p.dialog, p.key, "key", key);
  toolState.get().recoverKey = key.substr(0, 3);
}

// Only "rci" and "lj" are tested by name. "rli", like any other key, falls through to
// RejoinTwoLines.
void DispatchRecoverTool() {
  const std::string& key = toolState.get().recoverKey;
  if (key == "rci")
    RestoreCircleFromArc();
  else if (key == "lj")
    JoinLinesInWindow();
  else
    RejoinTwoLines();
}

}  // namespace

void RunRecoverDialog() {
  qv::setSysInt("OSMODE", 0);
  const int file = ui::loadDialog(GetLispFilePath("RENT.DCL"));
  if (file < 0) {
    qv::print("\n<*ERROR*> 대화상자를 올릴 수 없습니다.");
    return;
  }
  ui::DclHandle d = ui::newDialog("rent", file);
  if (!d) {
    qv::print("\n<*ERROR*> 대화상자를 초기화 할 수 없습니다.");
    // The file is already loaded here, so this exit has to unload it as well.
    ui::unloadDialog(file);
    return;
  }
  ModifyToolState& s = toolState.get();
  ui::setTile(d, "cen_lay", s.recoverExclusion);
  // On the first run no tool has been picked yet, and the focus call below needs a real tile key.
  if (s.recoverKey.empty()) s.recoverKey = "rci";
  ui::modeTile(d, s.recoverKey, 2);
  for (const char* key : {"rci", "lj", "rli"}) {
    ShowSlideInTile(d, key, ("QUAR3(" + std::string(key) + ")").c_str());
    ui::actionTile(d, key, OnRecoverToolPick);
  }
  // The toggle goes into the shared state at the click, as the tool picks do, so a cancelled
  // dialog keeps it too.
  ui::actionTile(d, "cen_lay", [](const ui::DclCallbackPacket& p) {
    toolState.get().recoverExclusion = p.value;
  });
  ui::actionTile(d, "help", [](const ui::DclCallbackPacket&) { ShowRecoverHelp(); });
  int status = 0;
  ui::startDialog(d, status);
  ui::unloadDialog(file);
  // The tools prompt in the drawing, so they start only after the dialog has ended and its file is
  // unloaded. Status 1 means OK.
  if (status == 1) DispatchRecoverTool();
}

}  // namespace qv::modify

extern "C" void RecoverEntityTools() {
  qv::runCommand(
      {.banner = "\n>> Recover Entity Tool", .bannerAt = qv::BannerAt::kAfterSave, .guard = false},
      qv::modify::RunRecoverDialog);
}
