// The toilet dialogs of dtoil.dcl: "dtoil" (family, style, side panels, partition thickness,
// layer) and "s_style" (the fifteen pictured styles), each value stored as its tile fires.
#include <string>

#include "detail/draw2_settings.h"
#include "detail/pick_layer.h"
#include "detail/toilet.h"
#include "host/os/paths.h"
#include "host/ui/dcl_functions.h"
#include "runtime/cp949_cut.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/quarvent_location.h"

namespace qv::detail {

namespace ui = host::ui;

namespace {

constexpr int kToiletKinds = 15;
// A tile's index plus one is its sidePanels value, so "non" stores 1 and "all" stores 4.
constexpr const char* kSideTiles[] = {"non", "one", "two", "all"};
// Indexed by kind - 1, so the order is tied to the kind numbers: kind 7 takes the seventh name,
// 2p-t117.dwg. The row count has to stay equal to kToiletKinds.
constexpr const char* kBlockFiles[] = {"1p-t117.dwg", "1p-t206.dwg", "1p-t205.dwg", "1p-t214.dwg",
                                       "1p-t211.dwg", "1p-t204.dwg", "2p-t117.dwg", "2p-t206.dwg",
                                       "2p-t205.dwg", "2p-t214.dwg", "2p-t211.dwg", "2p-t204.dwg",
                                       "2e-t111.dwg", "2e-t201.dwg", "2e-t203.dwg"};

bool isWashbowlKind(int kind) {
  return kind == 1 || kind == 7 || kind == 13;
}

bool isPanelKind(int kind) {
  return kind >= 10 && kind <= 12;
}

// The DCL mode of a tile is 0 for enabled and 1 for disabled, hence the inverted look of the
// value.
void enable(ui::DclHandle d, const char* key, bool on) {
  ui::modeTile(d, key, on ? 0 : 1);
}

void showPicture(ui::DclHandle d, const ToiletSettings& s) {
  ShowSlideInTile(d, "toil_img", toiletPicture(s.kind, s.sidePanels).c_str());
}

// Shared by showKind and the side panel tiles. The picture is redrawn only for a cubicle kind,
// since no other kind's slide depends on the side panels.
void showCubicleImage(ui::DclHandle d, const ToiletSettings& s) {
  enable(d, "cu_box", true);
  ui::setTile(d, "cubicle", "1");
  if (isCubicleKind(s.kind)) showPicture(d, s);
  enable(d, "p_thk", isPanelKind(s.kind));
}

// The family radio, the picture and the cubicle options of the current kind.
void showKind(ui::DclHandle d, const ToiletSettings& s) {
  if (isCubicleKind(s.kind)) {
    showCubicleImage(d, s);
  } else {
    ui::setTile(d, isWashbowlKind(s.kind) ? "washbowl" : "urinal", "1");
    showPicture(d, s);
    enable(d, "cu_box", false);
  }
  enable(d, "p_thk", isPanelKind(s.kind));
}

// Runs at each click in the style dialog, so that the family radios of the main dialog can come
// back to a style picked earlier. Flags for the urinal kinds are only set here, while the cubicles
// share one field holding the last kind picked. Washbowl kinds 1, 7 and 13 store nothing.
void rememberStyle(ToiletSettings& s, int kind) {
  switch (kind) {
    case 2:
      s.urinalS1 = true;
      break;
    case 3:
      s.urinalS2 = true;
      break;
    case 8:
      s.urinalD1 = true;
      break;
    case 9:
      s.urinalD2 = true;
      break;
    default:
      if (isCubicleKind(kind)) s.cubicleStyle = kind;
      break;
  }
}

void showStyleDialog(ui::DclHandle main, int dclId, ToiletSettings& s) {
  ui::DclHandle d = ui::newDialog("s_style", dclId);
  if (!d) {
    qv::print("Unalbe to intialize dialobue box called \"dtoil\" \n");
    return;
  }
  // Starting from the current kind makes OK without a click a change to the same kind, and gives
  // the first click the right tile to unhighlight.
  s.pendingKind = s.kind;
  for (int kind = 1; kind <= kToiletKinds; ++kind) {
    const std::string tile = toiletStyleTile(kind);
    ShowSlideInTile(d, tile.c_str(), ("QUAR4(" + tile + ")").c_str());
    // The kind is captured by value because each tile needs its own; the settings go by reference
    // and outlive the dialog.
    ui::actionTile(d, tile, [d, kind, &s](const ui::DclCallbackPacket&) {
      // Mode 4 flips an image tile's highlight, so the old tile is flipped off before the new one
      // is flipped on. A second click on the same tile flips it twice and leaves it highlighted.
      ui::modeTile(d, toiletStyleTile(s.pendingKind), 4);
      s.pendingKind = kind;
      ui::modeTile(d, toiletStyleTile(kind), 4);
      rememberStyle(s, kind);
    });
  }
  // The first highlight must be on the tile of pendingKind, or the flips in the click handler
  // would run the wrong way round.
  ui::modeTile(d, toiletStyleTile(s.kind), 4);
  ui::actionTile(d, "accept", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 1); });
  ui::actionTile(d, "cancel", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 0); });
  int status = 0;
  ui::startDialog(d, status);
  if (status != 1) return;
  s.kind = s.pendingKind;
  showKind(main, s);
}

void bindToiletActions(ui::DclHandle d, int dclId, ToiletSettings& s) {
  ui::actionTile(d, "washbowl", [d, &s](const ui::DclCallbackPacket&) {
    enable(d, "cu_box", false);
    ui::setTile(d, "washbowl", "1");
    s.kind = 1;
    showPicture(d, s);
  });
  ui::actionTile(d, "urinal", [d, &s](const ui::DclCallbackPacket&) {
    enable(d, "cu_box", false);
    ui::setTile(d, "urinal", "1");
    // The first flag set in the order 2, 3, 8, 9 decides, and kind 2 stands in when none is set.
    // With the flags of 3 and 9 set, the result is 3.
    s.kind = s.urinalS1 ? 2 : s.urinalS2 ? 3 : s.urinalD1 ? 8 : s.urinalD2 ? 9 : 2;
    showPicture(d, s);
  });
  ui::actionTile(d, "cubicle", [d, &s](const ui::DclCallbackPacket&) {
    enable(d, "cu_box", true);
    ui::setTile(d, "cubicle", "1");
    s.kind = s.cubicleStyle;
    showPicture(d, s);
    enable(d, "p_thk", isPanelKind(s.kind));
  });
  for (int i = 0; i < 4; ++i)
    ui::actionTile(d, kSideTiles[i], [d, i, &s](const ui::DclCallbackPacket& p) {
      // An empty value carries no choice, so the stored side panels stay as they are.
      if (p.value.empty()) return;
      s.sidePanels = i + 1;
      showCubicleImage(d, s);
    });
  ui::actionTile(d, "p_thk", [d, &s](const ui::DclCallbackPacket&) {
    std::string text;
    ui::getTile(d, "p_thk", text);
    // The text is held to 9 bytes in code page 949, where a Korean character takes two, and is
    // written back so that the tile shows what was stored.
    s.thickness = cutToCp949Bytes(text, 9);
    ui::setTile(d, "p_thk", s.thickness);
  });
  ui::actionTile(d, "dtoil_lay", [d, &s](const ui::DclCallbackPacket&) {
    // The picker works on a copy, so the stored layer changes only when it reports a choice.
    std::string layer = s.layer;
    if (pickLayer("LAYER", layer)) s.layer = layer;
    ui::setTile(d, "dtoil_lay_txt", s.layer);
  });
  ui::actionTile(d, "s_style",
                 [d, dclId, &s](const ui::DclCallbackPacket&) { showStyleDialog(d, dclId, s); });
  ui::actionTile(d, "accept", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 1); });
  ui::actionTile(d, "cancel", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 0); });
}

}  // namespace

// Kinds 1 to 6 give s0 to s5, 7 to 12 give d0 to d5, and 13 to 15 give e0 to e2. These are the
// image tile keys of the style dialog and also the base of the slide names.
std::string toiletStyleTile(int kind) {
  if (kind <= 6) return "s" + std::to_string(kind - 1);
  if (kind <= 12) return "d" + std::to_string(kind - 7);
  return "e" + std::to_string(kind - 13);
}

bool isCubicleKind(int kind) {
  return (kind >= 4 && kind <= 6) || isPanelKind(kind);
}

// Kind 10 with sidePanels 3 gives tile d3 and suffix 2, so the slide is QUAR4(d32). The other
// kinds have one slide each and ignore sidePanels.
std::string toiletPicture(int kind, int sidePanels) {
  const std::string tile = toiletStyleTile(kind);
  if (!isCubicleKind(kind)) return "QUAR4(" + tile + ")";
  // s3, s4, s5, d3, d4, d5 with the side panels: s30 ... d53.
  return "QUAR4(" + tile + std::to_string(sidePanels - 1) + ")";
}

std::string toiletBlockPath(int kind) {
  // A kind outside 1 to 15 falls back to the first block instead of reading past the table.
  const int index = kind >= 1 && kind <= kToiletKinds ? kind - 1 : 0;
  return host::os::joinPath(host::os::joinPath(qv::GetQuarventLocation(qv::kRoleLibrary), "toil"),
                            kBlockFiles[index]);
}

bool ShowToiletDialog() {
  ToiletSettings& s = toiletSettings();
  qv::DclFile file("dtoil.dcl");
  if (!file.loaded()) {
    file.printFailure("\nUnable to load dialog box.");
    return false;
  }
  ui::DclHandle d = ui::newDialog("dtoil", file.id());
  if (!d) {
    qv::print("Unable to initialize dialogue box called \"dtoil\" \n");
    return false;
  }
  // The actions and the starting values must be in place before startDialog, which runs the dialog
  // until one of the handlers calls doneDialog.
  bindToiletActions(d, file.id(), s);
  ui::setTile(d, "dtoil_lay_txt", s.layer);
  ui::setTile(d, "p_thk", s.thickness);
  // The range check guards the table index; with a value out of range no side tile is preset.
  if (s.sidePanels >= 1 && s.sidePanels <= 4) ui::setTile(d, kSideTiles[s.sidePanels - 1], "1");
  showKind(d, s);
  int status = 0;
  ui::startDialog(d, status);
  // Drawing begins only after OK and once the dialog has closed. Cancel returns false without
  // placing anything.
  return status == 1 && PlaceToiletFixtures();
}

}  // namespace qv::detail
