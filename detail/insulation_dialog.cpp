// The insulation dialog "insul" (found by bare name on the support path): nine mark pictures,
// separate inserts and the layer, each stored as its tile fires.
#include <string>

#include "detail/draw2_settings.h"
#include "detail/insulation.h"
#include "detail/pick_layer.h"
#include "host/ui/dcl_functions.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/layer_variants.h"

namespace qv::detail {

namespace ui = host::ui;

namespace {

// The nine mark pictures are kinds 0 to 8, the range the tile and slide loop below runs through.
constexpr int kInsulationKinds = 9;

std::string insulTile(int kind) {
  return "ins" + std::to_string(kind);
}

// The handlers hold `s` by reference and write to it at once, so a later cancel does not put back
// what was changed.
void prepareInsulation(ui::DclHandle d, InsulationSettings& s) {
  ui::setTile(d, "exp_ins", s.separate);
  ui::setTile(d, "insul_lay_txt", s.layer);
  for (int k = 0; k < kInsulationKinds; ++k) {
    const std::string key = insulTile(k);
    ShowSlideInTile(d, key.c_str(), ("QUAR2(INS" + std::to_string(k) + ")").c_str());
    ui::actionTile(d, key, [d, k, &s](const ui::DclCallbackPacket&) {
      // Mode 4 flips a picture's highlight, so the old tile is flipped off before the new one is
      // flipped on, and `s.kind` changes last. A click on the tile already chosen flips it twice
      // and leaves it lit.
      ui::modeTile(d, insulTile(s.kind), 4);
      ui::modeTile(d, insulTile(k), 4);
      s.kind = k;
    });
  }
  ui::modeTile(d, insulTile(s.kind), 4);
  ui::actionTile(d, "exp_ins", [d, &s](const ui::DclCallbackPacket&) {
    // Anything but "1", an empty string included, turns into "1".
    s.separate.assign(1, s.separate == "1" ? '0' : '1');  // a flag of one character
    ui::setTile(d, "exp_ins", s.separate);
  });
  ui::actionTile(d, "insul_lay", [d, &s](const ui::DclCallbackPacket&) {
    // The list works on a copy, so a cancel leaves `s.layer` as it was, even when empty.
    std::string layer = s.layer.empty() ? GetCurrentLayer() : s.layer;
    if (!pickLayer("Layer", layer)) return;
    s.layer = layer;
    ui::setTile(d, "insul_lay_txt", s.layer);
  });
}

}  // namespace

int showInsulationDialog() {
  InsulationSettings& s = insulationSettings();
  return qv::showDclDialog("insul.dcl", "insul", "\n<*ERROR*> 'INSUL.DCL' 파일을 찾을 수 없습니다.",
                           "\n<*ERROR*> 대화상자를 초기화 할 수 없습니다.",
                           [&s](ui::DclHandle d) { prepareInsulation(d, s); });
}

}  // namespace qv::detail
