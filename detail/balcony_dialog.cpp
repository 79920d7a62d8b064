// The balcony dialog "bcn": view, placement, hatch, the six sizes, the hatch scale and the
// layer, each stored as its tile fires so that a cancel keeps what was changed.
#include <cstdio>
#include <cstdlib>

#include "detail/balcony.h"
#include "detail/draw2_settings.h"
#include "detail/pick_layer.h"
#include "host/ui/dcl_functions.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/lah_table.h"

namespace qv::detail {

namespace ui = host::ui;

namespace {

// "%g" drops trailing zeros, so 50.0 shows as "50", and keeps six significant digits.
std::string scaleText(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", value);
  return buf;
}

// The two view buttons are set as a pair, so exactly one is on whichever was clicked. The hatch
// switch is enabled only for the plan.
void showView(ui::DclHandle d, const BalconySettings& s) {
  const bool plan = s.view != "0";
  ShowSlideInTile(d, "sld1", plan ? "bcn1" : "bcn2");
  ui::setTile(d, "elv", plan ? "0" : "1");
  ui::setTile(d, "pla", plan ? "1" : "0");
  ui::modeTile(d, "hat", plan ? 0 : 1);
  ui::modeTile(d, "size", plan ? 0 : 1);
  ui::modeTile(d, "size", s.hatch == "0" ? 1 : 0);
}

// The layer of code C15: the first word of its layer column, or the last row's when no row
// has that code. False when the table cannot be read.
bool balconyLayerFromTable(std::string& layer) {
  auto rows = qv::readLahTable(qv::infoLahPath());
  if (!rows) {
    qv::print("\n<*ERROR*> default.lah 파일을 열지 못했습니다.");
    return false;
  }
  const qv::LahRow* row = qv::findLahRow(*rows, "C15");
  // An empty table leaves `layer` as it was and still counts as success.
  if (!row && !rows->empty()) row = &rows->back();
  if (row) layer = qv::firstWord(row->layer);
  return true;
}

void setUp(ui::DclHandle d, BalconySettings& s) {
  // The layer is taken from the table at each opening, so one picked in an earlier run is replaced
  // whenever the table has a row.
  if (!balconyLayerFromTable(s.layer)) return;
  ui::setTile(d, "bw", s.widthText);
  ui::setTile(d, "bd", s.depthText);
  ui::setTile(d, "bt", s.thicknessText);
  ui::setTile(d, "bh", s.heightText);
  ui::setTile(d, "hw", s.railingText);
  ui::setTile(d, "hh", s.railTermText);
  ui::setTile(d, "layer", s.layer);
  ui::setTile(d, "size", scaleText(s.hatchScale));
  showView(d, s);
  ui::setTile(d, "base", s.placement == "0" ? "1" : "0");
  ui::setTile(d, "auto", s.placement == "0" ? "0" : "1");
  ui::setTile(d, "hat", s.hatch);
  ui::modeTile(d, "size", s.hatch == "0" ? 1 : 0);
}

// Keeps the text as typed for the next opening and the number for drawing. Conversion stops at the
// first character that is not part of an integer: "1200.5" gives 1200 and "abc" gives 0. Both
// references must outlive the dialog, since the callback fires after this returns.
void bindSize(ui::DclHandle d, const char* key, std::string& text, int& value) {
  ui::actionTile(d, key, [&text, &value](const ui::DclCallbackPacket& p) {
    text = p.value;
    value = std::atoi(p.value.c_str());
  });
}

// The callbacks hold `s` by reference and run after this returns, so it must be the lasting
// settings object and not a local copy. The handle is captured by value for the same reason.
void bindActions(ui::DclHandle d, BalconySettings& s) {
  ui::actionTile(d, "elv", [d, &s](const ui::DclCallbackPacket& p) {
    if (p.value.empty()) return;
    s.view = "0";
    showView(d, s);
  });
  ui::actionTile(d, "pla", [d, &s](const ui::DclCallbackPacket& p) {
    if (p.value.empty()) return;
    s.view = "1";
    showView(d, s);
  });
  ui::actionTile(d, "base", [d, &s](const ui::DclCallbackPacket& p) {
    if (p.value.empty()) return;
    s.placement = "0";
    // The tiles do not clear each other here, so each handler of the pair switches its partner
    // off.
    ui::setTile(d, "auto", "0");
  });
  ui::actionTile(d, "auto", [d, &s](const ui::DclCallbackPacket& p) {
    if (p.value.empty()) return;
    s.placement = "1";
    ui::setTile(d, "base", "0");
  });
  ui::actionTile(d, "hat", [d, &s](const ui::DclCallbackPacket& p) {
    s.hatch = p.value;
    // The scale can be edited only while the hatch is on.
    ui::modeTile(d, "size", s.hatch == "0" ? 1 : 0);
  });
  bindSize(d, "bw", s.widthText, s.width);
  bindSize(d, "bd", s.depthText, s.depth);
  bindSize(d, "bt", s.thicknessText, s.thickness);
  bindSize(d, "bh", s.heightText, s.height);
  bindSize(d, "hw", s.railingText, s.railing);
  bindSize(d, "hh", s.railTermText, s.railTerm);
  ui::actionTile(d, "size", [&s](const ui::DclCallbackPacket& p) {
    s.hatchScale = std::atof(p.value.c_str());
  });
  ui::actionTile(d, "lay", [d, &s](const ui::DclCallbackPacket&) {
    // The tile changes only when a layer was picked, so it keeps matching `s.layer`.
    if (pickLayer("LAYER", s.layer)) ui::setTile(d, "layer", s.layer);
  });
  // The end value only decides whether RunBalconyDraw goes on: it stops at 0, while the settings
  // were already stored by the other callbacks.
  ui::actionTile(d, "accept", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 1); });
  ui::actionTile(d, "cancel", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 0); });
}

}  // namespace

int showBalconyDialog() {
  BalconySettings& s = balconySettings();
  return qv::showDclDialog(GetLispFilePath("bcn.dcl"), "bcn",
                           "\n<*ERROR*> 'BCN.DCL' 파일을 찾을 수 없습니다.",
                           "Unable to initialize dialogue box called\n", [&s](ui::DclHandle d) {
                             // The callbacks are bound before the tiles are filled, because setUp
                             // returns early when the layer table cannot be read, and accept and
                             // cancel must work even then.
                             bindActions(d, s);
                             setUp(d, s);
                           });
}

}  // namespace qv::detail
