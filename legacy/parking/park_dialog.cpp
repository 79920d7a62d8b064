// The dialog "parkdraw" and its type dialog "parktype": every tile writes its setting at once,
// so that values changed before Cancel stay.
#include <string>

#include "legacy/parking/park_layout.h"
#include "runtime/dcl_help.h"
#include "runtime/dcl_helpers.h"
#include "runtime/layer_variants.h"
#include "runtime/pick_list.h"

namespace qv::legacy {

namespace {

namespace ui = host::ui;

// Fills the parking dialog's tiles from the shared ParkDrawSettings and binds the actions that
// write back to it. InitParkDrawDialog draws the opening state, and BindParkDrawActions connects
// the tiles to callbacks, several of which store a value and then call the same Show helpers to
// redraw what depends on it. The type, layer, colour and help actions open further dialogs on top
// of this one.
constexpr int kTypes = 9;

std::string typeSlide(int type) {
  return "QUAR3(parkty0" + std::to_string(type) + ")";
}

// A type outside 1 to 9 has no slide, so the tile is left as it is.
void ShowParkTypeImage(ui::DclHandle d) {
  const int type = parkDrawSettings().layoutType;
  if (type >= 1 && type <= kTypes) ShowSlideInTile(d, "h_image", typeSlide(type).c_str());
}

// The swatch of the colour; BYLAYER shows the layer's own colour (7 while the drawing lacks
// the layer).
void ShowParkLayerColor(ui::DclHandle d) {
  const ParkDrawSettings& s = parkDrawSettings();
  if (s.color != 256) {
    FillColorTile(d, s.color, "pkdr_lay_image", "lay_text");
    return;
  }
  const int layerColor = GetLayerColorIndex(s.layerName);
  FillColorTile(d, layerColor < 0 ? 7 : layerColor, "pkdr_lay_image", "lay_text");
  // Written after FillColorTile, which is given the same text tile, so that BYLAYER is what stays
  // there.
  ui::setTile(d, "lay_text", "BYLAYER");
}

// Stores the angle as well as showing it, so opening the dialog or accepting a type replaces an
// angle typed earlier. Type 4 gives 90, type 5 gives 60 and type 9 gives 0.
void ShowParkAngle(ui::DclHandle d) {
  ParkDrawSettings& s = parkDrawSettings();
  s.angle = s.layoutType <= 4 ? 90 : s.layoutType <= 8 ? 60 : 0;
  ui::setTile(d, "pkdr_angle", std::to_string(s.angle));
}

void ShowParkNumbering(ui::DclHandle d) {
  const bool on = parkDrawSettings().autoNumber != 0;
  ui::setTile(d, "pkdr_auto_nber", on ? "1" : "0");
  // Mode 0 enables a tile and 1 disables it: the start number and increment can be edited only
  // while numbering is on.
  ui::modeTile(d, "pkdr_start_nber", on ? 0 : 1);
  ui::modeTile(d, "pkdr_start_incr", on ? 0 : 1);
}

void ShowParkLocation(ui::DclHandle d) {
  static const char* const kKeys[] = {"pkdr_draw_left", "pkdr_draw_center", "pkdr_draw_right"};
  // The slide numbers run against the locations: location 1, left, shows parklc03.
  static const char* const kSlides[] = {"QUAR3(parklc03)", "QUAR3(parklc02)", "QUAR3(parklc01)"};
  static const char* const kTexts[] = {"Left", "Center", "Right"};
  for (int i = 0; i < 3; ++i)
    ShowSlideInTile(d, kKeys[i], kSlides[i]);
  const int location = parkDrawSettings().location;
  if (location < 1 || location > 3) return;
  ui::setTile(d, "pkdr_draw_text", kTexts[location - 1]);
  // Mode 2 moves the focus to the chosen location's image.
  ui::modeTile(d, kKeys[location - 1], 2);
}

void ChooseParkType(ui::DclHandle main, int dclId) {
  ui::DclHandle d = ui::newDialog("parktype", dclId);
  if (!d) return;
  // The choice is held here until the dialog closes with status 1, so cancelling leaves the stored
  // type alone. The callbacks refer to this local, which is valid because startDialog returns
  // before it goes out of scope. Tile keys count from 0, so key "4" marks type 5.
  int marked = parkDrawSettings().layoutType;
  for (int k = 0; k < kTypes; ++k) {
    const std::string key = std::to_string(k);
    ShowSlideInTile(d, key.c_str(), typeSlide(k + 1).c_str());
    ui::actionTile(d, key, [&marked, k](const ui::DclCallbackPacket&) { marked = k + 1; });
  }
  int status = 0;
  ui::startDialog(d, status);
  if (status != 1) return;
  parkDrawSettings().layoutType = marked;
  ShowParkTypeImage(main);
  ShowParkAngle(main);
}

// Accepted or cancelled, the list's picked entry becomes the layer (after a cancel, the one it
// started on), shown by its own colour.
void PickParkLayer(ui::DclHandle d) {
  ParkDrawSettings& s = parkDrawSettings();
  if (get_layer("LAYER", s.layerName, "S") == host::RTNORM) {
    const qv::PickListState& list = qv::pickList();
    // Without a usable index the layer name stays, yet the colour below still becomes BYLAYER.
    if (list.picked >= 0 && list.picked < int(list.names.size()))
      s.layerName = list.names[std::size_t(list.picked)];
  }
  ui::setTile(d, "pkdr_l_name2", s.layerName);
  s.color = 256;
  ShowParkLayerColor(d);
}

void PickParkColor(ui::DclHandle d) {
  ParkDrawSettings& s = parkDrawSettings();
  s.color = CallAcadColorDialog(s.color);
  ShowParkLayerColor(d);
}

void ShowParkHelp() {
  std::vector<qv::HelpPage> pages;
  // Two pages for each type, eighteen in all: the icon pages share one slide, while type 3's
  // result page uses QUARH(pad-03).
  for (int type = 1; type <= kTypes; ++type) {
    const std::string n = std::to_string(type);
    pages.push_back({"QUARH(pad)", "    " + n + ".1 ICON-" + n});
    pages.push_back({"QUARH(pad-0" + n + ")", "    " + n + ".2 Result"});
  }
  qv::HelpPageTable& table = qv::helpPages();
  table.slides.fill({});
  table.captions.fill({});
  qv::setHelpPages(pages);
  ShowHelpDialog("PAD", 1);
}

// An action that stores a number; nothing for an empty value.
void bindNumber(ui::DclHandle d, const char* key, int& setting, void (*then)(ui::DclHandle)) {
  // The setting is captured by reference and must outlive the dialog, because the callback runs
  // long after this function has returned.
  ui::actionTile(d, key, [d, &setting, then](const ui::DclCallbackPacket& p) {
    if (p.value.empty()) return;
    setting = dialogNumber(p.value);
    // Runs after the store, since ShowParkNumbering reads the new value back from the settings.
    if (then) then(d);
  });
}

void bindLocation(ui::DclHandle d, const char* key, int location) {
  ui::actionTile(d, key, [d, location](const ui::DclCallbackPacket&) {
    parkDrawSettings().location = location;
    ShowParkLocation(d);
  });
}

}  // namespace

void InitParkDrawDialog(ui::DclHandle d) {
  ParkDrawSettings& s = parkDrawSettings();
  // Defaults are loaded once and before any tile is filled; later openings start from the values
  // left by the previous one.
  if (s.firstUse) {
    SetParkDefaults(s);
    s.firstUse = false;
  }
  ShowParkTypeImage(d);
  ui::setTile(d, "pkdr_l_name2", s.layerName);
  ShowParkLayerColor(d);
  ShowParkAngle(d);
  ShowParkNumbering(d);
  ui::setTile(d, "pkdr_start_nber", std::to_string(s.startNumber));
  ui::setTile(d, "pkdr_start_incr", std::to_string(s.increment));
  ui::setTile(d, "pkdr_width", std::to_string(s.stallWidth));
  ui::setTile(d, "pkdr_height", std::to_string(s.stallLength));
  ShowParkLocation(d);
}

void BindParkDrawActions(ui::DclHandle d, int dclId) {
  ParkDrawSettings& s = parkDrawSettings();
  // The type dialog is opened later from the same loaded DCL file, so its id is kept in the
  // callback.
  ui::actionTile(d, "pkdr_sel_type",
                 [d, dclId](const ui::DclCallbackPacket&) { ChooseParkType(d, dclId); });
  ui::actionTile(d, "pkdr_l_name1", [d](const ui::DclCallbackPacket&) { PickParkLayer(d); });
  ui::actionTile(d, "pkdr_lay_image", [d](const ui::DclCallbackPacket&) { PickParkColor(d); });
  bindNumber(d, "pkdr_angle", s.angle, nullptr);
  bindNumber(d, "pkdr_auto_nber", s.autoNumber, ShowParkNumbering);
  bindNumber(d, "pkdr_start_nber", s.startNumber, nullptr);
  bindNumber(d, "pkdr_start_incr", s.increment, nullptr);
  bindNumber(d, "pkdr_width", s.stallWidth, nullptr);
  // One key for the length, shown and read alike.
  bindNumber(d, "pkdr_height", s.stallLength, nullptr);
  bindLocation(d, "pkdr_draw_left", 1);
  bindLocation(d, "pkdr_draw_center", 2);
  bindLocation(d, "pkdr_draw_right", 3);
  ui::actionTile(d, "help", [](const ui::DclCallbackPacket&) { ShowParkHelp(); });
}

}  // namespace qv::legacy
