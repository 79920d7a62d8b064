// The glass wall dialog "gwall_data" of wall.dcl: division mode with its spacing or number of
// panels, frame width and depth, alignment and placement, each stored as its tile fires.
#include <cstdlib>
#include <string>

#include "detail/draw2_settings.h"
#include "detail/glass_wall.h"
#include "host/ui/dcl_functions.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"

namespace qv::detail {

namespace ui = host::ui;

namespace {

constexpr const char* kAlignTiles[] = {"l", "c", "r"};
constexpr const char* kPlaceTiles[] = {"o", "n", "i"};

void fillGlassWallTiles(ui::DclHandle d, const GlassWallSettings& s) {
  ui::setTile(d, s.mode == 1 ? "n1" : "l1", "1");
  ui::setTile(d, "len", std::to_string(s.len));
  ui::setTile(d, "hgt", std::to_string(s.hgt));
  ui::setTile(d, "wid", std::to_string(s.wid));
  if (s.alignment >= 0 && s.alignment <= 2) ui::setTile(d, kAlignTiles[s.alignment], "1");
  if (s.placement >= 0 && s.placement <= 2) ui::setTile(d, kPlaceTiles[s.placement], "1");
}

// The action reads which radio of a group fired from the tile's key.
int radioIndex(ui::DclHandle d, const std::string& firing, const char* const (&tiles)[3]) {
  std::string key = firing;
  ui::getAttr(d, firing, "key", key);
  for (int i = 0; i < 3; ++i)
    if (key == tiles[i]) return i;
  return -1;
}

void bindGlassWallActions(ui::DclHandle d, GlassWallSettings& s) {
  const auto mode = [d, &s](const ui::DclCallbackPacket& p) {
    std::string key = p.key;
    ui::getAttr(d, p.key, "key", key);
    s.mode = key == "n1" ? 1 : 0;
    s.len = s.mode == 1 ? 4 : 1500;
    ui::setTile(d, "len", std::to_string(s.len));
  };
  ui::actionTile(d, "l1", mode);
  ui::actionTile(d, "n1", mode);
  const auto number = [](int& field) {
    return [&field](const ui::DclCallbackPacket& p) { field = std::atoi(p.value.c_str()); };
  };
  ui::actionTile(d, "len", number(s.len));
  ui::actionTile(d, "wid", number(s.wid));
  ui::actionTile(d, "hgt", number(s.hgt));
  for (const char* key : kAlignTiles)
    ui::actionTile(d, key, [d, &s](const ui::DclCallbackPacket& p) {
      if (const int i = radioIndex(d, p.key, kAlignTiles); i >= 0) s.alignment = i;
    });
  for (const char* key : kPlaceTiles)
    ui::actionTile(d, key, [d, &s](const ui::DclCallbackPacket& p) {
      if (const int i = radioIndex(d, p.key, kPlaceTiles); i >= 0) s.placement = i;
    });
  ui::actionTile(d, "accept", [d, &s](const ui::DclCallbackPacket&) {
    if (s.wid == 0 || s.hgt == 0) {
      ui::alert("Input frame width or height again.\nThis value need nonzero.");
      return;
    }
    // Both modes divide by len: a spacing or a number of panels below 1 cannot be drawn.
    if (s.len < 1) {
      ui::alert("Input frame length or number again.\nThis value need 1 or more.");
      return;
    }
    ui::doneDialog(d, 1);
  });
  ui::actionTile(d, "cancel", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 0); });
}

}  // namespace

int ShowGlassWallDialog() {
  GlassWallSettings& s = glassWallSettings();
  s.result = qv::showDclDialog(GetLispFilePath("wall.dcl"), "gwall_data",
                               "\n>> WALL.DCL file open failed.", "\n>> WALL.DCL file open failed.",
                               [&s](ui::DclHandle d) {
                                 fillGlassWallTiles(d, s);
                                 bindGlassWallActions(d, s);
                               });
  return s.result;
}

}  // namespace qv::detail
