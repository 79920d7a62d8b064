// The wall hatch dialogs of "whd.dcl": the main dialog "wallhat" (wall, widths, where the path
// lies, angle, spacing, layer and colour) and the type dialog "wall_hatch" with the kinds.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "detail/hatch/hatch.h"
#include "detail/hatch/hatch_commands.h"
#include "detail/hatch/wall_hatch.h"
#include "detail/pick_layer.h"
#include "host/ui/dcl_functions.h"
#include "runtime/command_environment.h"
#include "runtime/dcl_help.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"

namespace qv::detail {

namespace hatch {

namespace ui = host::ui;

namespace {

constexpr const char* kDoubleWallTiles[] = {"left_width", "right_width", "left_margin",
                                            "left_loc",   "center_loc",  "right_loc"};
// Indexed by HatchKind, so the order must follow the enum's values.
constexpr const char* kKindKeys[] = {"whd6", "whd7", "whd8"};

int showWhdDialog(const char* name, const std::function<void(ui::DclHandle)>& prepare) {
  return showDialogOf("whd.dcl", name, "\nCan't find 'WHD.DCL' file",
                      "Unable to initialize dialogue box called\n", prepare);
}

std::string wholeText(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

void showWallColor(ui::DclHandle d, const WallHatchSettings& s) {
  showColorTiles(d, s.color, s.layer, "walh_simage", "walh_stext");
}

// Keeps the location, the margin word and both tiles in step. The enum value indexes both arrays,
// so their order must match WallLocation.
void setLocation(ui::DclHandle d, WallHatchSettings& s, WallLocation where) {
  static constexpr const char* kWords[] = {"Left", "Center", "Right"};
  static constexpr const char* kKeys[] = {"left_loc", "center_loc", "right_loc"};
  const int i = static_cast<int>(where);
  s.location = where;
  s.margin = kWords[i];
  ui::setTile(d, "left_margin", s.margin);
  ui::setTile(d, kKeys[i], "1");
}

// A leaf's width: refused when the two leaves would be wider than the wall.
void bindLeaf(ui::DclHandle d, const char* key, double& leaf, const double& other,
              WallHatchSettings& s, const char* refusal) {
  // The leaves and settings are captured by reference and written as soon as a tile changes, so
  // they must outlive the dialog.
  ui::actionTile(d, key, [d, key, &leaf, &other, &s, refusal](const ui::DclCallbackPacket& p) {
    const double v = std::atof(p.value.c_str());
    // The limit is the current total, which each accepted edit resets to the sum of the leaves.
    // From 250 with leaves of 100 and 100, a left width of 80 makes the total 180; entering 120
    // next gives 220 and is refused.
    if (v + other > s.total) {
      ui::alert(refusal);
      // The leaf still holds its last accepted width, so the tile goes back to that and takes the
      // focus again.
      ui::setTile(d, key, wholeText(leaf));
      ui::modeTile(d, key, 2);
      return;
    }
    leaf = v;
    s.total = v + other;
    ui::setTile(d, "total_width", wholeText(s.total));
  });
}

// Angle and spacing take numbers only: other text puts the value back.
void bindNumber(ui::DclHandle d, const char* key, double& value) {
  ui::setTile(d, key, decimalText(value));
  ui::actionTile(d, key, [d, key, &value](const ui::DclCallbackPacket& p) {
    double v = 0;
    if (readNumber(p.value, v)) {
      value = v;
      return;
    }
    ui::setTile(d, key, decimalText(value));
    ui::modeTile(d, key, 2);
  });
}

void showWallHelp() {
  ShowHelpPages("WHD", 1,
                {{"QUARH(whdh01)", "   Wall Hatch Draw"}, {"QUARH(whdh02)", "     Result"}});
}

// Runs at every opening, also on return from the type dialog, so the tiles are filled from the
// settings as the preset left them. The callbacks then write straight into those settings, without
// waiting for accept.
void prepareWallMain(ui::DclHandle d, WallHatchSettings& s) {
  ShowSlideInTile(d, "hat_image", wallTypeSlide(s.type, s.kind).c_str());
  ui::setTile(d, s.doubleWall ? "double" : "single", "1");
  ui::setTile(d, "total_width", decimalText(s.total));
  if (s.doubleWall) {
    ui::setTile(d, "left_width", decimalText(s.left));
    ui::setTile(d, "right_width", decimalText(s.right));
    setLocation(d, s, WallLocation::kLeft);
  } else {
    // The margin and the centre location stay enabled here, so a single wall can still take a
    // typed margin such as 50.
    for (const char* key : {"left_width", "right_width", "left_loc", "right_loc"})
      ui::modeTile(d, key, 1);
    setLocation(d, s, WallLocation::kCenter);
  }
  // Comes after setLocation because the type decides the starting margin word: types 0 to 2 give
  // Left, 3 to 5 give Center.
  s.margin = s.type >= 3 ? "Center" : "Left";
  ui::setTile(d, "left_margin", s.margin);
  bindNumber(d, "hat_angle", s.angle);
  bindNumber(d, "hat_space", s.spacing);
  ui::setTile(d, "walh_name2", s.layer);
  showWallColor(d, s);

  ui::actionTile(d, "double", [d, &s](const ui::DclCallbackPacket&) {
    s.doubleWall = true;
    for (const char* key : kDoubleWallTiles)
      ui::modeTile(d, key, 0);
  });
  ui::actionTile(d, "single", [d, &s](const ui::DclCallbackPacket&) {
    s.doubleWall = false;
    setLocation(d, s, WallLocation::kCenter);
    for (const char* key : kDoubleWallTiles)
      ui::modeTile(d, key, 1);
  });
  ui::actionTile(d, "total_width",
                 [&s](const ui::DclCallbackPacket& p) { s.total = std::atof(p.value.c_str()); });
  bindLeaf(d, "left_width", s.left, s.right, s, "Invalid left width.");
  bindLeaf(d, "right_width", s.right, s.left, s, "Invalid right width.");
  // Stored as plain text; wallFaceOffsets judges it after the dialog closes, so "abc" is accepted
  // here and ends the command before the first point prompt.
  ui::actionTile(d, "left_margin", [&s](const ui::DclCallbackPacket& p) { s.margin = p.value; });
  const std::pair<const char*, WallLocation> locations[] = {{"left_loc", WallLocation::kLeft},
                                                            {"center_loc", WallLocation::kCenter},
                                                            {"right_loc", WallLocation::kRight}};
  // The init capture copies the location into the callback, which runs after this function's local
  // array is gone.
  for (const auto& [key, where] : locations)
    ui::actionTile(
        d, key, [d, &s, where = where](const ui::DclCallbackPacket&) { setLocation(d, s, where); });
  ui::actionTile(d, "walh_name1", [d, &s](const ui::DclCallbackPacket&) {
    // Without a picked layer, both layer and colour stay as they were.
    if (!pickLayer("LAYER", s.layer)) return;
    ui::setTile(d, "walh_name2", s.layer);
    s.color = 256;
    showWallColor(d, s);
  });
  ui::actionTile(d, "walh_simage", [d, &s](const ui::DclCallbackPacket&) {
    s.color = CallAcadColorDialog(s.color);
    showWallColor(d, s);
  });
  // Closing with 2 asks RunWallHatchDialog for the type dialog instead of ending the command.
  ui::actionTile(d, "whd_type", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 2); });
  ui::actionTile(d, "help", [](const ui::DclCallbackPacket&) { showWallHelp(); });
}

// The slides depend on the kind as well as the type, so all six tiles are redrawn whenever the
// kind changes.
void showTypes(ui::DclHandle d, const WallHatchSettings& s) {
  for (int t = 0; t < 6; ++t) {
    const std::string key = std::to_string(t);
    ShowSlideInTile(d, key.c_str(), "");
    ShowSlideInTile(d, key.c_str(), wallTypeSlide(t, s.kind).c_str());
  }
}

void prepareTypes(ui::DclHandle d, WallHatchSettings& s) {
  showTypes(d, s);
  ui::setTile(d, kKindKeys[static_cast<int>(s.kind)], "1");
  ui::modeTile(d, "whd0", 2);
  for (int k = 0; k < 3; ++k)
    ui::actionTile(d, kKindKeys[k], [d, k, &s](const ui::DclCallbackPacket&) {
      if (s.kind == static_cast<HatchKind>(k)) return;
      s.kind = static_cast<HatchKind>(k);
      showTypes(d, s);
    });
  // Picking a type closes the dialog at once with 1; no separate accept is needed.
  for (int t = 0; t < 6; ++t)
    ui::actionTile(d, std::to_string(t), [d, t, &s](const ui::DclCallbackPacket&) {
      s.type = t;
      if (t >= 3) s.margin = "Center";
      ui::doneDialog(d, 1);
    });
}

}  // namespace

// Alternates between the two dialogs until the main one ends with something other than 2. Returns
// 1 when accepted, 0 when cancelled and -1 when a dialog could not be shown; the command draws
// only on 1.
int RunWallHatchDialog() {
  WallHatchSettings& s = wallHatchSettings();
  for (;;) {
    int rc = showWhdDialog("wallhat", [&s](ui::DclHandle d) { prepareWallMain(d, s); });
    if (rc == kDialogFailed) return -1;
    if (rc != 2) return rc == 1 ? 1 : 0;
    rc = showWhdDialog("wall_hatch", [&s](ui::DclHandle d) { prepareTypes(d, s); });
    if (rc == kDialogFailed) return -1;
    // Cancelling the type dialog ends the whole command rather than returning to the main dialog.
    if (rc == 0) return 0;
    // Must run before the main dialog reopens, since that fills its tiles from the settings. At a
    // scale of 50, picking type 1 brings it back with a total of 350 and leaves of 200 and 100.
    applyWallTypePreset(s, qv::savedLtScale());
  }
}

}  // namespace hatch

}  // namespace qv::detail
