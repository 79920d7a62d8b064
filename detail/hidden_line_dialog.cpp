// The hidden line dialog "hline": six method pictures, the linetype scale and the layer. The
// method and scale are taken on OK only; a layer picked is kept at once.
#include <string>

#include "detail/draw2_settings.h"
#include "detail/hidden_line.h"
#include "detail/pick_layer.h"
#include "host/ui/dcl_functions.h"
#include "runtime/command_environment.h"
#include "runtime/cp949_cut.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"

namespace qv::detail {

namespace ui = host::ui;

namespace {

constexpr int kHiddenLineKinds = 6;
constexpr std::size_t kScaleTextMax = 7;

// Kinds count from 0 but tiles from 1, so kind 0 is "hline1"; the slide in QUAR1 carries the same
// name.
std::string tileOf(int kind) {
  return "hline" + std::to_string(kind + 1);
}

std::string layerAtStart() {
  host::db::TypedValue saved;
  return qv::savedCommandVar("CLAYER", saved) ? saved.str() : std::string();
}

// The callbacks hold scaleText and chosen by reference, so both must outlive the dialog; they are
// locals of ShowHiddenLineDialog, which waits for the end value. The layer goes straight into the
// settings instead.
void prepareHiddenLine(ui::DclHandle d, HiddenLineSettings& s, std::string& scaleText,
                       int& chosen) {
  if (s.layer.empty()) s.layer = layerAtStart();
  for (int k = 0; k < kHiddenLineKinds; ++k)
    ShowSlideInTile(d, tileOf(k).c_str(), ("QUAR1(" + tileOf(k) + ")").c_str());
  ui::setTile(d, "ll", scaleText);
  ui::setTile(d, "ss_txt", s.layer);
  // Mode 4 flips a picture's highlight rather than setting it, so the starting choice must be
  // flipped once here.
  ui::modeTile(d, tileOf(chosen), 4);

  ui::actionTile(d, "ll", [d, &scaleText](const ui::DclCallbackPacket& p) {
    // The cut text is written back to the tile so that the user sees exactly what OK will store.
    scaleText = cutToCp949Bytes(p.value, kScaleTextMax);
    ui::setTile(d, "ll", scaleText);
  });
  for (int k = 0; k < kHiddenLineKinds; ++k)
    ui::actionTile(d, tileOf(k), [d, k, &chosen](const ui::DclCallbackPacket&) {
      // The old picture is flipped off before the new one is flipped on. Picking the chosen
      // picture again flips it twice and leaves it highlighted.
      ui::modeTile(d, tileOf(chosen), 4);
      ui::modeTile(d, tileOf(k), 4);
      chosen = k;
    });
  ui::actionTile(d, "ss", [d, &s](const ui::DclCallbackPacket&) {
    if (pickLayer("LAYER", s.layer)) ui::setTile(d, "ss_txt", s.layer);
  });
  ui::actionTile(d, "accept", [d, &s, &scaleText, &chosen](const ui::DclCallbackPacket&) {
    s.scaleText = scaleText;
    s.kind = chosen;
    ui::doneDialog(d, 1);
  });
  ui::actionTile(d, "cancel", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 0); });
}

}  // namespace

// Scale and method are edited in local copies, so a cancel drops them. RunHiddenLineDraw reads the
// stored kind after a nonzero end value.
int ShowHiddenLineDialog() {
  HiddenLineSettings& s = hiddenLineSettings();
  std::string scaleText = s.scaleText;
  int chosen = s.kind;
  return qv::showDclDialog(GetLispFilePath("hline.dcl"), "hline", "",
                           "\n<*ERROR*> 대화상자를 초기화 할 수 없습니다.",
                           [&](ui::DclHandle d) { prepareHiddenLine(d, s, scaleText, chosen); });
}

}  // namespace qv::detail
