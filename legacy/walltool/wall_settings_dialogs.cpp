// The method dialog "wrun" and the settings dialog "wset" of the old wall tool: the three layers,
// the break, hatch and ask flags, the cap distance, and in "wrun" the seven methods.
#include <array>
#include <string>

#include "host/os/text_columns.h"
#include "legacy/legacy_module.h"
#include "legacy/walltool/engine_state.h"
#include "legacy/walltool/wall_tool.h"
#include "runtime/dcl_help.h"
#include "runtime/host_calls.h"
#include "runtime/pick_list.h"

namespace qv::legacy {

namespace {

namespace ui = host::ui;

// One row per method. The code serves both as the status that closes "wrun" and as the stored
// method code, the tile is the button that gives it, and slide and title make up the method's help
// page.
struct Method {
  int code;
  const char* tile;
  const char* slide;
  const char* title;
};
// Keep the codes ascending and without gaps: isMethodCode tests only against the first and last
// rows, so 1000 to 1006 pass while the ordinary results 0 and 1 do not.
constexpr std::array<Method, 7> kMethods = {{
    {1000, "pd", "QUARH(wpd)", "Point Draw"},
    {1001, "clo", "QUARH(wcl)", "Center Line Select Draw"},
    {1002, "p_s", "QUARH(wpl)", "Polyline Select Draw"},
    {1003, "bd", "QUARH(wbd)", "Box Wall Draw"},
    {1004, "tpd", "QUARH(wld)", "Two Point Draw"},
    {1005, "cld", "QUARH(wod)", "Center Line Offset Draw"},
    {1006, "cwd", "QUARH(wcd)", "Column Wall Draw"},
}};
// What automatic breaking disables: every method but the point method, and the two cap tools.
constexpr std::array<const char*, 8> kBreakDisabled = {"clo", "p_s", "bd",    "tpd",
                                                       "cld", "cwd", "w_cap", "wc"};

bool isMethodCode(int status) {
  return status >= kMethods.front().code && status <= kMethods.back().code;
}

// A layer picked from the drawing's layers; a cancelled pick keeps the setting.
void pickLayer(const ui::DclCallbackPacket& p, std::string& layer, const char* shownIn) {
  if (p.value.empty()) return;
  get_layer("LAYER", layer, "S");
  qv::PickListState& list = qv::pickList();
  // "-1" marks a cancelled pick. The list state is shared, so the mark is put back to "0" before
  // leaving.
  if (list.pickedText == "-1") {
    list.pickedText = "0";
    return;
  }
  // The index is checked while still signed, since a negative one cast to size_t would become a
  // huge subscript.
  if (list.picked < 0 || list.picked >= int(list.names.size())) return;
  layer = list.names[std::size_t(list.picked)];
  ui::setTile(p.dialog, shownIn, layer);
}

// Actions common to both dialogs. They write straight into the shared settings as each tile
// changes, so cancelling the dialog does not undo them. "fin_l" is left to the caller because only
// "wset" lets it be picked.
void bindSettingTiles(ui::DclHandle d) {
  ui::actionTile(d, "col_l", PickWallLineLayer);
  ui::actionTile(d, "wal_l", PickFreeWallLayer);
  ui::actionTile(d, "msg", [](const ui::DclCallbackPacket& p) { wfdSettings().msgFlag = p.value; });
  ui::actionTile(d, "wh", [](const ui::DclCallbackPacket& p) { wfdSettings().whFlag = p.value; });
  ui::actionTile(d, "ab", [d](const ui::DclCallbackPacket& p) {
    // Stored first, because ApplyBreakFlag reads the flag from the settings and not from the tile.
    wfdSettings().abFlag = p.value;
    ApplyBreakFlag(d);
  });
  ui::actionTile(d, "cap_d", CheckCapDistance);
}

}  // namespace

void SetWallSettingTiles(ui::DclHandle d) {
  const WfdSettings& s = wfdSettings();
  ui::setTile(d, "fin_lt", s.finishLayer);
  ui::setTile(d, "col_lt", s.wallLineLayer);
  ui::setTile(d, "wal_lt", s.freeWallLayer);
  ui::setTile(d, "msg", s.msgFlag);
  ui::setTile(d, "wh", s.whFlag);
  ui::setTile(d, "ab", s.abFlag);
  ui::setTile(d, "cap_d", s.capDistance);
  // Comes last because it overrides tiles set above: with abFlag and whFlag both "1", "wh" is
  // first shown as "1", then cleared and disabled.
  ApplyBreakFlag(d);
}

// Keeps the ask and hatch flags from being on together: breaking forces whFlag to "0", not
// breaking forces msgFlag to "0". The forced value is not remembered, so switching back enables
// the tile but leaves it off. In modeTile, 0 enables and 1 disables.
void ApplyBreakFlag(ui::DclHandle d) {
  WfdSettings& s = wfdSettings();
  const bool breaking = s.abFlag == "1";
  for (const char* tile : kBreakDisabled)
    ui::modeTile(d, tile, breaking ? 1 : 0);
  if (breaking) {
    ui::modeTile(d, "msg", 0);
    s.whFlag = "0";
    ui::setTile(d, "wh", "0");
    ui::modeTile(d, "wh", 1);
  } else {
    s.msgFlag = "0";
    ui::setTile(d, "msg", "0");
    ui::modeTile(d, "msg", 1);
    ui::modeTile(d, "wh", 0);
  }
}

void PickFinishLayer(const ui::DclCallbackPacket& p) {
  pickLayer(p, wfdSettings().finishLayer, "fin_lt");
}
void PickWallLineLayer(const ui::DclCallbackPacket& p) {
  pickLayer(p, wfdSettings().wallLineLayer, "col_lt");
}
void PickFreeWallLayer(const ui::DclCallbackPacket& p) {
  pickLayer(p, wfdSettings().freeWallLayer, "wal_lt");
}

// Numeric text is stored as typed. Anything else leaves the setting alone, and the tile gets the
// last accepted text back.
void CheckCapDistance(const ui::DclCallbackPacket& p) {
  WfdSettings& s = wfdSettings();
  if (IsNumericText(p.value) == 1) {
    s.capDistance = p.value;
    return;
  }
  std::string message = messageWithName(961, "");
  // One leading line break is dropped so that the alert does not open with an empty line.
  if (!message.empty() && message.front() == '\n') message.erase(0, 1);
  ui::alert(message);
  ui::setTile(p.dialog, "cap_d", s.capDistance);
  // Mode 2 moves the focus back to the tile for another try.
  ui::modeTile(p.dialog, "cap_d", 2);
}

// Closes with status 1 only when the two layer names differ, ignoring case; otherwise the dialog
// stays open after the alert.
void AcceptMethodDialog(const ui::DclCallbackPacket& p) {
  const WfdSettings& s = wfdSettings();
  if (host::os::compareCp949NoCase(s.wallLineLayer, s.freeWallLayer) != 0)
    ui::doneDialog(p.dialog, 1);
  else
    ui::alert("WallLineLayer and FreeWallLayer is Equal.");
}

void ShowMethodHelp(const ui::DclCallbackPacket&) {
  std::vector<qv::HelpPage> pages;
  for (const Method& m : kMethods)
    pages.push_back({m.slide, m.title});
  qv::HelpPageTable& table = qv::helpPages();
  // The table is shared with other help, so old slides and captions are emptied before the seven
  // pages go in.
  table.slides.fill({});
  table.captions.fill({});
  qv::setHelpPages(pages);
  ShowHelpDialog("WRUN", 1);
}

void ShowWallMethodDialog() {
  WfdSettings& s = wfdSettings();
  qv::setSysInt("CMDECHO", 0);
  InitWallLayers();
  const int dclId = loadWallDcl();
  if (!dclId) return;
  ui::DclHandle d = ui::newDialog("wrun", dclId);
  if (!d) {
    ui::unloadDialog(dclId);
    return;
  }
  SetWallSettingTiles(d);
  ui::modeTile(d, "fin_l", 1);
  bindSettingTiles(d);
  for (const Method& m : kMethods)
    ui::actionTile(d, m.tile,
                   [d, code = m.code](const ui::DclCallbackPacket&) { ui::doneDialog(d, code); });
  ui::actionTile(d, "help", ShowMethodHelp);
  ui::actionTile(d, "accept", AcceptMethodDialog);
  int status = 0;
  ui::startDialog(d, status);
  s.dialogStatus = status;
  // Status 1 runs the method already stored, while a method button first replaces it: "bd" closes
  // with 1003, which is stored and then run. A cancel gives 0 and runs nothing.
  if (status == 1 || isMethodCode(status)) {
    if (status != 1) s.methodCode = std::uint16_t(status);
    runWallMethod(s.methodCode);
  }
  ui::unloadDialog(dclId);
}

void ShowWallSettingsDialog() {
  WfdSettings& s = wfdSettings();
  qv::setSysInt("CMDECHO", 0);
  InitWallLayers();
  const int dclId = loadWallDcl();
  if (!dclId) return;
  int status = 0;
  // A closed dialog's handle is not reused: each pass opens a new one, so tiles are filled and
  // actions bound again. Status 0 or 1 ends the loop, and a failed open breaks out to the unload
  // below.
  do {
    ui::DclHandle d = ui::newDialog("wset", dclId);
    if (!d) break;
    SetWallSettingTiles(d);
    ui::actionTile(d, "fin_l", PickFinishLayer);
    bindSettingTiles(d);
    ui::startDialog(d, status);
    s.dialogStatus = status;
  } while (status > 1);
  ui::unloadDialog(dclId);
}

}  // namespace qv::legacy
