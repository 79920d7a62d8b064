// The dialog "bem" of the Lisp folder: move or erase, rectangle or polyline (also by their
// pictures), the centre-line and inside-object toggles and the scale of a move; each value
// stored as its tile fires.
#include <cstdio>
#include <cstdlib>

#include "host/ui/dcl_functions.h"
#include "modify/box_cut.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"

namespace qv::modify {

namespace ui = host::ui;

namespace {

std::string factorText(double factor) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", factor);
  return text;
}

void showScale(ui::DclHandle d, const BoxCutSettings& s, bool on) {
  ui::modeTile(d, "scale1", on ? 0 : 1);
  if (on) ui::setTile(d, "scale1", factorText(s.scale));
}

void initBoxCutDialog(ui::DclHandle d, BoxCutSettings& s) {
  ui::actionTile(d, "bc_m", [d, &s](const ui::DclCallbackPacket& p) {
    s.move = p.value;
    s.erase.clear();
    showScale(d, s, true);
  });
  ui::actionTile(d, "bc_e", [d, &s](const ui::DclCallbackPacket& p) {
    s.erase = p.value;
    s.move.clear();
    showScale(d, s, false);
  });
  ui::actionTile(d, "r_rect", [&s](const ui::DclCallbackPacket& p) {
    s.rectangle = p.value;
    s.polyline.clear();
  });
  ui::actionTile(d, "r_poly", [&s](const ui::DclCallbackPacket& p) {
    s.polyline = p.value;
    s.rectangle.clear();
  });
  ui::actionTile(d, "c_lay",
                 [&s](const ui::DclCallbackPacket& p) { s.excludeCenterLines = p.value; });
  ui::actionTile(d, "i_obj", [&s](const ui::DclCallbackPacket& p) { s.insideObjects = p.value; });
  ui::actionTile(d, "i_rect", [d, &s](const ui::DclCallbackPacket&) {
    // One-character flags set by character (GCC 12 reads a literal assignment as an overlap).
    s.rectangle.assign(1, '1');
    s.polyline.assign(1, '0');
    ui::setTile(d, "r_rect", "1");
  });
  ui::actionTile(d, "i_poly", [d, &s](const ui::DclCallbackPacket&) {
    s.polyline.assign(1, '1');
    s.rectangle.assign(1, '0');
    ui::setTile(d, "r_poly", "1");
  });
  ui::actionTile(d, "scale1",
                 [&s](const ui::DclCallbackPacket& p) { s.scale = std::atof(p.value.c_str()); });
  ui::actionTile(d, "accept", [](const ui::DclCallbackPacket&) { ui::doneDialog(nullptr, 1); });

  ShowSlideInTile(d, "i_rect", "QUAR2(i_rect)");
  ShowSlideInTile(d, "i_poly", "QUAR2(i_poly)");
  if (s.erase == "1") {
    ui::setTile(d, "bc_e", "1");
  } else {
    s.move.assign(1, '1');
    ui::setTile(d, "bc_m", "1");
  }
  if (s.polyline == "1") {
    ui::setTile(d, "r_poly", "1");
  } else {
    s.rectangle.assign(1, '1');
    ui::setTile(d, "r_rect", "1");
  }
  if (s.excludeCenterLines.empty()) s.excludeCenterLines.assign(1, '1');
  if (s.insideObjects.empty()) s.insideObjects.assign(1, '1');
  ui::setTile(d, "c_lay", s.excludeCenterLines);
  ui::setTile(d, "i_obj", s.insideObjects);
  showScale(d, s, s.move == "1");
}

}  // namespace

int showBoxCutDialog() {
  const int file = ui::loadDialog(GetLispFilePath("bem.dcl"));
  if (file <= 0) {
    qv::print("\n<*ERROR*> 'BEM.DCL' 파일을 찾을 수 없습니다.");
    return 0;
  }
  int status = 0;
  if (ui::DclHandle d = ui::newDialog("bem", file)) {
    initBoxCutDialog(d, boxCutSettings.get());
    ui::startDialog(d, status);
  }
  ui::unloadDialog(file);
  return status;
}

}  // namespace qv::modify
