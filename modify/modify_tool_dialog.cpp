// The four tool-menu commands: each shows its dialog of tool pictures once and runs the tool
// picked, when it is one of the tools the command offers.
#include <string>

#include "host/ui/dcl_functions.h"
#include "modify/modify_tools.h"
#include "runtime/command_environment.h"
#include "runtime/command_frame.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"

namespace qv::modify {

namespace ui = host::ui;

namespace {

// Mode 4 inverts a tile's picture, so a second call on the same tile undoes the first. The mark
// stays right only while each change of toolIndex is paired with its flips.
void flipHighlight(ui::DclHandle d, int index) {
  ui::modeTile(d, kModifyToolKeys[index], 4);
}

// Has to run between newDialog and startDialog, because the callbacks set here fire while the
// dialog is running.
void InitModifyToolDialog(ui::DclHandle d) {
  ModifyToolState& s = toolState.get();
  for (const char* key : kModifyToolKeys)
    ShowSlideInTile(d, key, ("QUAR0(" + std::string(key) + ")").c_str());
  ui::modeTile(d, kModifyToolKeys[s.toolIndex], 2);
  flipHighlight(d, s.toolIndex);
  // The default is set once; later dialogs show what the user last left.
  if (!s.exclusionSet) {
    s.exclusion = "1";
    s.exclusionSet = true;
  }
  ui::setTile(d, "cen_lay", s.exclusion);
  for (int i = 0; i < kModifyToolCount; ++i)
    ui::actionTile(d, kModifyToolKeys[i], [d, i](const ui::DclCallbackPacket&) {
      ModifyToolState& state = toolState.get();
      // The old tile is flipped before the index changes: going from 0 to 4, "cor" loses the mark
      // and "tee" gains it. Picking the current tool flips one tile twice, which leaves it as it
      // was.
      flipHighlight(d, state.toolIndex);
      state.toolIndex = i;
      flipHighlight(d, i);
      ui::doneDialog(d, 2);
    });
  ui::actionTile(d, "cen_lay", [](const ui::DclCallbackPacket& p) {
    if (p.value.empty()) return;
    ModifyToolState& state = toolState.get();
    // Written to the kept state at once, so the change survives a cancelled dialog.
    state.exclusion = state.exclusion == "1" ? "0" : "1";
    state.exclusionSet = true;
  });
  ui::actionTile(d, "accept", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 2); });
}

// The table follows the order of kModifyToolKeys, so index 4, "tee", runs OpenTeeJunction. The
// index is not checked here; the caller's range test keeps it within 0 to 8.
void DispatchModifyTool(int index) {
  void (*const tools[])() = {FilletAtPoint,     JoinCornerInWindow, ExtendLinesPastCrossing,
                             OpenCrossJunction, OpenTeeJunction,    OpenLineBetweenCrossings,
                             OffsetToLayer,     CutWallOpening,     CloseWallEnd};
  tools[index]();
}

void runMenuCommand(const char* banner, const ModifyToolMenu& menu) {
  qv::runCommand({.banner = banner, .bannerAt = qv::BannerAt::kAfterSave, .guard = false},
                 [&] { RunModifyToolDialog(menu); });
}

}  // namespace

void RunModifyToolDialog(const ModifyToolMenu& menu) {
  const int file = ui::loadDialog(GetLispFilePath(menu.dclFile));
  if (file < 0) return;
  ui::DclHandle d = ui::newDialog(menu.dialog, file);
  if (!d) {
    ui::unloadDialog(file);
    return;
  }
  InitModifyToolDialog(d);
  int status = 0;
  ui::startDialog(d, status);
  ui::unloadDialog(file);
  // The menus share toolIndex, so a dialog can open on a tool it does not dispatch: with 4 kept
  // from ModifyTools, accepting ModifyTools1 (0 to 2) runs nothing.
  const int index = toolState.get().toolIndex;
  if (status == 2 && index >= menu.firstKey && index <= menu.lastKey) DispatchModifyTool(index);
}

}  // namespace qv::modify

extern "C" void ModifyTools() {
  qv::modify::runMenuCommand("\n>> Modify Tool", {"motool.dcl", "motool", 0, 8});
}

extern "C" void ModifyTools1() {
  qv::modify::runMenuCommand("\n>> Modify Tool 1", {"motool1.dcl", "motool1", 0, 2});
}

extern "C" void ModifyTools2() {
  qv::modify::runMenuCommand("\n>> Modify Tool 2", {"motool2.dcl", "motool2", 3, 5});
}

extern "C" void ModifyTools3() {
  qv::modify::runMenuCommand("\n>> Modify Tool 3", {"motool3.dcl", "motool3", 6, 8});
}
