// The leader settings dialog "leader" and its leader type dialog "led_select" (LEADER.DCL):
// mark pictures, sizes, angle and length modes, text style, layers and colours, each stored as
// its tile fires.
#include <string>

#include "detail/draw3/leader.h"
#include "detail/draw3/leader_settings.h"
#include "detail/pick_layer.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "rxSymbolTables.h"

namespace qv::detail {

namespace draw3 {

namespace ui = host::ui;

namespace {

constexpr int kMarkKinds = 9;
constexpr int kLeaderTypes = 7;

std::string slideOf(const char* prefix, int kind) {
  return "QUAR2(" + std::string(prefix) + "0" + std::to_string(kind) + ")";
}

// The picture of a leader type with the current mark kind.
std::string typeSlide(int type, int kind) {
  static const char* const prefixes[] = {"leos", "leom", "leon", "leas", "less", "lems", "lemm"};
  return slideOf(prefixes[type - 1], kind);
}

void showPreview(ui::DclHandle d) {
  LeaderSettings& s = leaderSettings();
  if (s.leaderType >= 6 && s.markKind < 4) s.markKind = 4;
  ShowSlideInTile(d, "verdraw11", typeSlide(s.leaderType, s.markKind).c_str());
}

void showModes(ui::DclHandle d) {
  LeaderSettings& s = leaderSettings();
  if (s.leaderType >= 4) {
    for (const char* key : {"fix_angle", "lfix_length", "lea_line_angle", "lea_line_length"})
      ui::modeTile(d, key, 1);
    ui::setTile(d, "free_angle", "1");
    ui::setTile(d, "lfree_length", "1");
    s.angleMode = s.lengthMode = 1;
    return;
  }
  ui::modeTile(d, "fix_angle", 0);
  ui::modeTile(d, "lfix_length", 0);
  ui::setTile(d, s.angleMode == 2 ? "fix_angle" : "free_angle", "1");
  ui::modeTile(d, "lea_line_angle", s.angleMode == 2 ? 0 : 1);
  ui::setTile(d, s.lengthMode == 2 ? "lfix_length" : "lfree_length", "1");
  ui::modeTile(d, "lea_line_length", s.lengthMode == 2 ? 0 : 1);
}

// Marks 1 to 3 have no picture of their own with the mark-only types 6 and 7.
void showFirstMarks(ui::DclHandle d) {
  const bool markOnly = leaderSettings().leaderType >= 6;
  for (int k = 1; k <= 3; ++k) {
    const std::string key = std::to_string(k);
    if (markOnly) {
      ui::startImage(d, key);
      ui::fillImage(0, 0, ui::dimXTile(d, key), ui::dimYTile(d, key), 0);
      ui::endImage();
    } else {
      ShowSlideInTile(d, key.c_str(), slideOf("lel", k).c_str());
    }
    ui::modeTile(d, key, markOnly ? 1 : 0);
  }
}

// A colour in its swatch; BYLAYER shows the layer's colour (the layer made from its code when
// the drawing lacks it).
void showColor(ui::DclHandle d, int color, const std::string& layer, const char* code,
               const char* image, const char* text) {
  if (color != 256) {
    FillColorTile(d, color, image, text);
    return;
  }
  if (!layer.empty() && !qv::layerExists(layer)) setlayer(code);
  const int layerColor = layer.empty() ? -1 : rxGetLayerColor(layer);
  FillColorTile(d, layerColor < 0 ? 7 : layerColor, image, text);
  ui::setTile(d, text, "BYLAYER");
}

void showLeaderColor(ui::DclHandle d) {
  const LeaderSettings& s = leaderSettings();
  showColor(d, s.leaderColor, s.leaderLayer, "C22", "sl_image", "sl_text");
}

void showTextColor(ui::DclHandle d) {
  const LeaderSettings& s = leaderSettings();
  showColor(d, s.textColor, s.textLayer, "C17", "tl_image", "tl_text");
}

void bindEdit(ui::DclHandle d, const char* key, std::string& value) {
  ui::setTile(d, key, value);
  ui::actionTile(d, key, [&value](const ui::DclCallbackPacket& p) { value = p.value; });
}

// The leader type dialog of the loaded file: a click takes the type, a double click also ends.
// Its end status, -1 when it cannot be made.
int runLeaderTypeDialog(int dclId) {
  LeaderSettings& s = leaderSettings();
  ui::DclHandle d = ui::newDialog("led_select", dclId);
  if (!d) return -1;
  for (int t = 1; t <= kLeaderTypes; ++t) {
    const std::string key = std::to_string(t);
    const std::string slide =
        t >= 6 && s.markKind <= 3 ? typeSlide(t, 4) : typeSlide(t, s.markKind);
    ShowSlideInTile(d, key.c_str(), slide.c_str());
    ui::actionTile(d, key, [d, t, &s](const ui::DclCallbackPacket& p) {
      s.leaderType = t;
      if (p.reason == ui::kDclDoubleClicked) ui::doneDialog(d, 1);
    });
  }
  int status = 0;
  ui::startDialog(d, status);
  return status;
}

void chooseLeaderType(ui::DclHandle settings, int dclId) {
  runLeaderTypeDialog(dclId);
  showModes(settings);
  showFirstMarks(settings);
  showPreview(settings);
}

void prepareLeader(ui::DclHandle d, int dclId) {
  LeaderSettings& s = leaderSettings();
  for (int k = 1; k <= kMarkKinds; ++k) {
    const std::string key = std::to_string(k);
    ShowSlideInTile(d, key.c_str(), slideOf("lel", k).c_str());
    ui::actionTile(d, key, [d, k, &s](const ui::DclCallbackPacket&) {
      s.markKind = k;
      showPreview(d);
    });
  }
  bindEdit(d, "lea_tex_size", s.textHeight);
  bindEdit(d, "lea_mak_size", s.markSize);
  bindEdit(d, "led_angle", s.textRotation);
  bindEdit(d, "lea_line_angle", s.fixedAngle);
  bindEdit(d, "lea_line_length", s.fixedLength);

  FillTextStyleList(d, "t_style");
  ui::setTile(d, "t_style", s.textStylePosition);
  showModes(d);
  showPreview(d);
  if (s.leaderType >= 6) showFirstMarks(d);
  ui::setTile(d, "s_name2", s.leaderLayer);
  ui::setTile(d, "t_name2", s.textLayer);
  showLeaderColor(d);
  showTextColor(d);

  const auto mode = [d](const char* edit, int& value, int to) {
    return [d, edit, &value, to](const ui::DclCallbackPacket&) {
      value = to;
      ui::modeTile(d, edit, to == 2 ? 0 : 1);
    };
  };
  ui::actionTile(d, "free_angle", mode("lea_line_angle", s.angleMode, 1));
  ui::actionTile(d, "fix_angle", mode("lea_line_angle", s.angleMode, 2));
  ui::actionTile(d, "lfree_length", mode("lea_line_length", s.lengthMode, 1));
  ui::actionTile(d, "lfix_length", mode("lea_line_length", s.lengthMode, 2));
  ui::actionTile(d, "t_style", [&s](const ui::DclCallbackPacket& p) {
    const std::vector<std::string>& styles = qv::textStyleNameTable();
    const int n = std::atoi(p.value.c_str());
    if (n < 0 || n >= static_cast<int>(styles.size())) return;
    s.textStylePosition = p.value;
    s.textStyle = styles[static_cast<std::size_t>(n)];
  });
  const auto layerPick = [d](std::string& layer, int& color, const char* text,
                             void (*show)(ui::DclHandle)) {
    return [d, &layer, &color, text, show](const ui::DclCallbackPacket&) {
      std::string picked = layer;
      if (!pickLayer("LAYER", picked)) return;
      layer = picked;
      ui::setTile(d, text, layer);
      color = 256;
      show(d);
    };
  };
  ui::actionTile(d, "s_name1", layerPick(s.leaderLayer, s.leaderColor, "s_name2", showLeaderColor));
  ui::actionTile(d, "t_name1", layerPick(s.textLayer, s.textColor, "t_name2", showTextColor));
  ui::actionTile(d, "sl_image", [d, &s](const ui::DclCallbackPacket&) {
    s.leaderColor = CallAcadColorDialog(s.leaderColor);
    showLeaderColor(d);
  });
  ui::actionTile(d, "tl_image", [d, &s](const ui::DclCallbackPacket&) {
    s.textColor = CallAcadColorDialog(s.textColor);
    showTextColor(d);
  });
  ui::actionTile(d, "leader_type",
                 [d, dclId](const ui::DclCallbackPacket&) { chooseLeaderType(d, dclId); });
}

}  // namespace

int showLeaderTypeDialog() {
  qv::DclFile file(GetLispFilePath("LEADER.DCL"));
  if (!file.loaded()) {
    file.printFailure("\n<*ERROR*> 'LEADER.DCL' 파일을 찾을 수 없습니다.");
    return 0;
  }
  return runLeaderTypeDialog(file.id());
}

int showLeaderDialog() {
  qv::DclFile file(GetLispFilePath("LEADER.DCL"));
  if (!file.loaded()) {
    file.printFailure("\n<*ERROR*> 'LEADER.DCL' 파일을 찾을 수 없습니다.");
    return 0;
  }
  ui::DclHandle d = ui::newDialog("leader", file.id());
  if (!d) {
    qv::print("\n<*ERROR*> 대화상자를 초기화 할 수 없습니다.");
    return 0;
  }
  prepareLeader(d, file.id());
  int status = 0;
  ui::startDialog(d, status);
  return status;
}

}  // namespace draw3

}  // namespace qv::detail
