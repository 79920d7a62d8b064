// The footing dialog "fot": sizes, pile counts, repeat and trim, point or selection mode,
// layer and colour, each stored as its tile fires, with a live preview and the help pages.
#include <cstdio>
#include <cstdlib>

#include "detail/footing.h"
#include "detail/pick_layer.h"
#include "host/editor/prompts.h"
#include "runtime/dcl_help.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "rxSymbolTables.h"

namespace qv::detail {

namespace ui = host::ui;

namespace {

// Key of the image tile that the preview redraws target; the tile also has an action of its own,
// so picking it repaints the picture.
constexpr const char* kPreview = "fot_image";

// Up to ten significant digits without trailing zeros, so half of 1250 reads "625" and half of
// 1234.5 reads "617.25".
std::string shortReal(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", value);
  return buf;
}

// The colour of the layer in the drawing (7 when it has none).
int layerColorOf(const std::string& layer) {
  host::db::LayerTableRecord* record = nullptr;
  int color = 7;
  if (rxOpenLayerRecord(record, layer, host::db::OpenMode::kForRead) == host::ErrorStatus::eOk) {
    color = record->colorIndex();
    // An opened record has to be closed again, or it would block later opens for write; when the
    // open fails there is nothing to close and 7 stands.
    record->close();
  }
  return color;
}

// Colour 256 means BYLAYER. The layer's real index is then kept in layerColor, which
// DrawFootingPreview draws with, so this must run before the preview whenever the layer or colour
// changes.
void showColor(ui::DclHandle d, FootingSettings& s) {
  if (s.color == 256) {
    s.layerColor = layerColorOf(s.layer);
    FillColorTile(d, s.layerColor, "fot_lay_image", "fot_lay_text");
    // FillColorTile is given the same text tile, so the word is written after it in order to be
    // the text that remains.
    ui::setTile(d, "fot_lay_text", "BYLAYER");
  } else {
    FillColorTile(d, s.color, "fot_lay_image", "fot_lay_text");
  }
}

// The action keeps a reference to the field, which must therefore outlive the dialog. Text that
// doesn't start with a number is stored as 0.
void bindReal(ui::DclHandle d, const char* key, double& value) {
  ui::actionTile(d, key, [d, &value](const ui::DclCallbackPacket& p) {
    value = std::atof(p.value.c_str());
    DrawFootingPreview(d, kPreview);
  });
}

// The repeat and trim fields pass false for preview because footingAt reads neither, so the
// picture would not change. A fraction is cut off: "2.7" is stored as 2.
void bindInt(ui::DclHandle d, const char* key, int& value, bool preview) {
  ui::actionTile(d, key, [d, &value, preview](const ui::DclCallbackPacket& p) {
    value = std::atoi(p.value.c_str());
    if (preview) DrawFootingPreview(d, kPreview);
  });
}

// Four pages: the point option and its result, the selection option and its result.
void showHelp() {
  ShowHelpPages("FOOTING", 1,
                {{"QUARH(codh01)", "   1.1 Point Option"},
                 {"QUARH(fodh01)", "    1.2 Result "},
                 {"QUARH(codh03)", "   2.1 Select Option"},
                 {"QUARH(fodh01)", "    2.2 Result"}});
}

void bindActions(ui::DclHandle d, FootingSettings& s) {
  ui::actionTile(d, "fot_h_foot", [d, &s](const ui::DclCallbackPacket& p) {
    s.footX = std::atof(p.value.c_str());
    // A new width centres the footing on its placement point again: 1200 gives 600 to the right
    // edge and replaces a distance typed earlier.
    s.toRight = s.footX * 0.5;
    ui::setTile(d, "fot_d1", shortReal(s.toRight));
    DrawFootingPreview(d, kPreview);
  });
  ui::actionTile(d, "fot_v_foot", [d, &s](const ui::DclCallbackPacket& p) {
    s.footY = std::atof(p.value.c_str());
    // Same rule for the depth: 1000 puts the bottom edge 500 below the placement point.
    s.toBottom = s.footY * 0.5;
    ui::setTile(d, "fot_d2", shortReal(s.toBottom));
    DrawFootingPreview(d, kPreview);
  });
  bindReal(d, "fot_h_colu", s.columnX);
  bindReal(d, "fot_v_colu", s.columnY);
  bindReal(d, "fot_p_size", s.pileSize);
  // These two distances can be typed after the sizes to set the footing off centre; they last
  // until a size changes.
  bindReal(d, "fot_d1", s.toRight);
  bindReal(d, "fot_d2", s.toBottom);
  bindInt(d, "fot_p_nx", s.pilesX, true);
  bindInt(d, "fot_p_ny", s.pilesY, true);
  bindInt(d, "fot_repeat", s.repeat, false);
  bindInt(d, "fot_b_cut", s.trim, false);
  ui::actionTile(d, "fot_p_draw", [&s](const ui::DclCallbackPacket&) { s.selectionMode = false; });
  ui::actionTile(d, "fot_s_draw", [&s](const ui::DclCallbackPacket&) { s.selectionMode = true; });
  ui::actionTile(d, "fot_l_name1", [d, &s](const ui::DclCallbackPacket&) {
    // When no layer is picked, the layer, colour and preview stay as they are.
    if (!pickLayer("LAYER", s.layer)) return;
    ui::setTile(d, "fot_l_name2", s.layer);
    // Picking a layer drops an explicit colour. This is set before showColor so that the new
    // layer's colour is looked up.
    s.color = 256;
    showColor(d, s);
    DrawFootingPreview(d, kPreview);
  });
  ui::actionTile(d, "fot_lay_image", [d, &s](const ui::DclCallbackPacket&) {
    s.color = CallAcadColorDialog(s.color);
    showColor(d, s);
    DrawFootingPreview(d, kPreview);
  });
  ui::actionTile(d, kPreview,
                 [d](const ui::DclCallbackPacket&) { DrawFootingPreview(d, kPreview); });
  ui::actionTile(d, "help", [](const ui::DclCallbackPacket&) { showHelp(); });
}

// Copies the stored settings to the tiles. The edge distances are shown as stored, not recomputed
// as half the size, so an off-centre footing keeps its position.
void setUp(ui::DclHandle d, FootingSettings& s) {
  const std::pair<const char*, double> reals[] = {
      {"fot_h_foot", s.footX},   {"fot_v_foot", s.footY},    {"fot_h_colu", s.columnX},
      {"fot_v_colu", s.columnY}, {"fot_p_size", s.pileSize}, {"fot_d1", s.toRight},
      {"fot_d2", s.toBottom}};
  for (const auto& [key, value] : reals)
    ui::setTile(d, key, host::editor::rtos(value, 2));
  const std::pair<const char*, int> ints[] = {{"fot_p_nx", s.pilesX},
                                              {"fot_p_ny", s.pilesY},
                                              {"fot_repeat", s.repeat},
                                              {"fot_b_cut", s.trim}};
  for (const auto& [key, value] : ints)
    ui::setTile(d, key, std::to_string(value));
  ui::setTile(d, "fot_s_draw", s.selectionMode ? "1" : "0");
  ui::setTile(d, "fot_p_draw", s.selectionMode ? "0" : "1");
  ui::setTile(d, "fot_l_name2", s.layer);
  showColor(d, s);
  DrawFootingPreview(d, kPreview);
}

}  // namespace

// The actions edit the shared settings in place because DrawFootingPreview takes no settings
// argument and reads footingSettings() itself.
int showFootingDialog() {
  FootingSettings& s = footingSettings();
  return qv::showDclDialog(GetLispFilePath("fot.dcl"), "fot",
                           "\n<*ERROR*> 'FOT.DCL' 파일을 찾을 수 없습니다.",
                           "\n<*ERROR*> 대화상자를 초기화 할 수 없습니다.", [&s](ui::DclHandle d) {
                             bindActions(d, s);
                             setUp(d, s);
                           });
}

}  // namespace qv::detail
