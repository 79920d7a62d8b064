// The wall command: guard, banner, the command's variables kept, the driver (dialog 129 and the
// chosen drawing method) and the variables restored.
#include <cstdlib>
#include <string>

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"
#include "host/editor/display.h"
#include "host/editor/session.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/lah_table.h"
#include "runtime/layer_variants.h"
#include "rxMessageBoxes.h"
#include "rxSymbolTables.h"
#include "walls/wall_command.h"
#include "walls/wall_dialogs.h"
#include "walls/wall_settings.h"

namespace qv::walls {

// The current layer, OSMODE and ORTHOMODE are read before the dialog opens and put back after the
// chosen routine returns, and also after a cancel. The settings are held by reference, so the
// switch sees the method as it stands once the dialog has closed.
void RunWallDraw() {
  const WallSettings& s = wallSettings.get();
  const std::string layer = GetCurrentLayer();
  const int osmode = qv::sysInt("OSMODE"), orthomode = qv::sysInt("ORTHOMODE");
  if (showWallDrawDialog()) {
    // The case numbers are item positions in the dialog's method combo, so the order of its texts
    // and these cases must change together. A value outside 0 to 3 draws nothing.
    switch (s.drawingMethod) {
      case 0:
        DrawWallsByPoints();
        break;
      case 1:
        DrawWallsByCenterLine();
        break;
      case 2:
        DrawWallsByTwoPoints();
        break;
      case 3:
        DrawColumnWalls();
        break;
      default:
        break;
    }
  }
  if (!layer.empty()) rxSetCurrentLayer(layer);
  qv::setSysInt("OSMODE", osmode);
  qv::setSysInt("ORTHOMODE", orthomode);
}

// False stands both for a cancelled dialog and for absent settings; the caller draws nothing in
// either case.
bool showWallDrawDialog() {
  WallSettings* s = wallSettings.current();
  if (!s) return false;
  WallDrawDialog dialog(*s);
  return dialog.DoModal() == host::ui::IDOK;
}

void RedrawAllViews(int) {
  // The host shows no drawing to repaint: a redraw wipes the preview's temporary vectors.
  host::editor::redraw();
}

void ensureWallLayers() {
  const WallSettings* s = wallSettings.current();
  if (!s) return;
  const auto rows = qv::readLahTable(qv::lahTablePath());
  const struct {
    const char* code;
    const LayerColorPair& pair;
  } layers[] = {{"C04", s->wallLayer}, {"C12", s->finishLayer}, {"C05", s->spaceWallLayer}};
  for (const auto& l : layers) {
    const std::string name = l.pair.GetLayer();
    // A layer that is already in the drawing keeps its own colour and linetype.
    if (name.empty() || rxHasLayer(name)) continue;
    int color = 7;
    std::string linetype = "CONTINUOUS";
    const qv::LahRow* row = rows ? qv::findLahRow(*rows, l.code) : nullptr;
    // The table row counts only when it names the slot's layer, compared without regard to case;
    // under another name the layer is made with colour 7 and CONTINUOUS.
    if (row && host::upperAscii(row->layer) == host::upperAscii(name)) {
      color = std::atoi(row->color.c_str());
      // A text that is no number reads as 0 and so falls back to 7, as does 300.
      if (color < 1 || color > 255) color = 7;
      if (!row->linetype.empty() && rxHasLinetype(row->linetype)) linetype = row->linetype;
    }
    rxMakeLayer(name, color, linetype);
  }
}

}  // namespace qv::walls

extern "C" void WallDraw() {
  qv::runCommand({.banner = "\n>> Wall Draw", .bannerAt = qv::BannerAt::kFirst},
                 qv::walls::RunWallDraw);
}
