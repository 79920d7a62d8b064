// The hatch command's dialogs of "hatch.dcl": the main dialog "phatch", the own pattern page
// "acad_hatch_name" and the pattern file's pages "acad_hatch_name1".
#include <cstdlib>
#include <string>

#include "detail/hatch/hatch.h"
#include "detail/pick_layer.h"
#include "host/editor/wildcard.h"
#include "host/ui/dcl_functions.h"
#include "runtime/command_environment.h"
#include "runtime/dcl_help.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "rxSymbolTables.h"

namespace qv::detail {

namespace hatch {

namespace ui = host::ui;

namespace {

// The three arrays run in parallel: one index gives the tile key, the style letter and the slide,
// so a change of order must be made in all of them.
constexpr const char* kIslandKeys[] = {"phat_n_option", "phat_o_option", "phat_i_option"};
constexpr char kIslandStyles[] = {'N', 'O', 'I'};
constexpr const char* kIslandSlides[] = {"acad(h-normal)", "acad(h-outer)", "acad(h-ignore)"};

template <typename Prepare>
int showHatchDialog(const char* name, Prepare prepare) {
  return showDialogOf("hatch.dcl", name, "\n<*ERROR*> 'HATCH.DCL' 파일을 찾을 수 없습니다.",
                      "\n<*ERROR*> 대화상자를 초기화 할 수 없습니다.", prepare);
}

bool isR13() {
  return host::editor::wildcardMatch(qv::sysString("ACADVER"), "13*");
}

void showColor(ui::DclHandle d, const HatchSettings& s) {
  showColorTiles(d, s.color, s.layer, "phat_lay_image", "lay_text");
}

// Called on opening and after each style click, so the slide, the chosen option and the hatch text
// keep in step with the settings.
void showIsland(ui::DclHandle d, const HatchSettings& s) {
  for (int i = 0; i < 3; ++i)
    if (s.style == kIslandStyles[i]) {
      ShowSlideInTile(d, "phat_icon_noi", kIslandSlides[i]);
      ui::setTile(d, kIslandKeys[i], "1");
    }
  ui::setTile(d, "hatch_text", s.hatchString());
}

// Methods 0 to 2 take the boundary as it is found; the island styles matter to picked objects.
void enableIslandStyles(ui::DclHandle d, Method method) {
  // Mode 0 enables a tile and 1 disables it. The third option, "phat_i_option", stays enabled for
  // every method, and the stored style is left as it is.
  const int mode = method == Method::kPickedObjects ? 0 : 1;
  ui::modeTile(d, "phat_n_option", mode);
  ui::modeTile(d, "phat_o_option", mode);
}

// The method's number doubles as its tile key, "0" to "3"; the click handler turns the key back
// into a method, so the enum values and the dialog's keys must agree.
std::string methodKey(Method m) {
  return std::to_string(static_cast<int>(m));
}

// A value box: filled, or disabled when its value is empty.
void showValue(ui::DclHandle d, const char* key, const std::string& value) {
  if (value.empty())
    ui::modeTile(d, key, 1);
  else
    ui::setTile(d, key, value);
}

// Scale and spacings: a text that is no number or reads as zero becomes 1.
void bindPositive(ui::DclHandle d, const char* key, std::string& value) {
  // The callback writes straight into the setting by reference, so the string must outlive the
  // dialog. "abc" and "0" both turn into 1, while "-2" is kept as typed; the box is then rewritten
  // to show what was stored.
  ui::actionTile(d, key, [d, key, &value](const ui::DclCallbackPacket& p) {
    double v = 0;
    value = readNumber(p.value, v) && v != 0 ? p.value : decimalText(1);
    ui::setTile(d, key, value);
  });
}

void showHelp() {
  ShowHelpPages("HAD", 1,
                {{"QUAR1(hatd01)", "1. Boundary Hatching"},
                 {"QUAR1(hatd02)", "2. Width,Height Hatching"},
                 {"QUAR1(hatd03)", "3. Point Hatching"},
                 {"QUAR1(hatd04)", "4. Pline select Hatching"}});
}

// Runs each time the main dialog opens, also on the way back from a pattern page. The pattern
// settings are applied first because the slide, the hatch text and the value boxes below read
// them.
void prepareMain(ui::DclHandle d, HatchSettings& s) {
  // With tile "0" disabled, the method is moved to the strip before any tile is marked, so the
  // disabled one can't end up focused or highlighted.
  if (isR13()) {
    ui::modeTile(d, "0", 1);
    s.method = Method::kWidthTwoPoints;
  }
  applyPatternSettings(s, qv::savedLtScale());
  // The own index counts from 0 and the slides from 1: index 3 shows "QUAR1(hat004)". A pattern of
  // the file uses its name, as in "acad(ANSI31)".
  const std::string slide = s.ownSource ? "QUAR1(hat00" + std::to_string(s.ownIndex + 1) + ")"
                                        : "acad(" + s.pattern + ")";
  ShowSlideInTile(d, "h_image", slide.c_str());
  ui::setTile(d, "phat_l_name2", s.layer);
  showColor(d, s);
  showIsland(d, s);
  if (s.exploded == "1") ui::setTile(d, "phat_exploded", "1");
  showValue(d, "phat_hatscale", s.scale);
  showValue(d, "phat_hatangle", s.angle);
  showValue(d, "phat_hatspacing1", s.spacing1);
  showValue(d, "phat_hatspacing2", s.spacing2);
  for (int m = 0; m < 4; ++m)
    ShowSlideInTile(d, std::to_string(m).c_str(),
                    ("QUAR1(hatd0" + std::to_string(m + 1) + ")").c_str());
  enableIslandStyles(d, s.method);
  ui::modeTile(d, methodKey(s.method), 2);
  // The current method's tile stands highlighted, so that it reads as chosen, not only focused.
  ui::modeTile(d, methodKey(s.method), 4);

  ui::actionTile(d, "phat_l_name1", [d, &s](const ui::DclCallbackPacket&) {
    if (!pickLayer("LAYER", s.layer)) return;
    ui::setTile(d, "phat_l_name2", s.layer);
    // 256 is BYLAYER: a newly picked layer brings its own colour and drops one chosen before.
    s.color = 256;
    showColor(d, s);
  });
  ui::actionTile(d, "phat_lay_image", [d, &s](const ui::DclCallbackPacket&) {
    s.color = CallAcadColorDialog(s.color);
    showColor(d, s);
  });
  for (int i = 0; i < 3; ++i)
    ui::actionTile(d, kIslandKeys[i], [d, i, &s](const ui::DclCallbackPacket&) {
      s.style = kIslandStyles[i];
      showIsland(d, s);
    });
  ui::actionTile(d, "phat_exploded",
                 [&s](const ui::DclCallbackPacket& p) { s.exploded = p.value == "1" ? "1" : "0"; });
  bindPositive(d, "phat_hatscale", s.scale);
  bindPositive(d, "phat_hatspacing1", s.spacing1);
  bindPositive(d, "phat_hatspacing2", s.spacing2);
  // The angle goes to HATCH as typed: only a number is taken.
  ui::actionTile(d, "phat_hatangle", [d, &s](const ui::DclCallbackPacket& p) {
    double v = 0;
    if (readNumber(p.value, v)) {
      s.angle = p.value;
      return;
    }
    // A refused text is replaced by the last accepted angle, and the focus goes back to the box.
    ui::setTile(d, "phat_hatangle", s.angle);
    ui::modeTile(d, "phat_hatangle", 2);
  });
  for (int m = 0; m < 4; ++m)
    ui::actionTile(d, std::to_string(m), [d, &s](const ui::DclCallbackPacket& p) {
      std::string key;
      ui::getAttr(d, p.key, "key", key);
      const Method chosen = static_cast<Method>(std::atoi(key.c_str()));
      // Mode 4 flips a tile's highlight, so one call clears the old tile and one lights the new.
      // Both must come before s.method changes, because the old key is read from it.
      if (chosen != s.method) {
        ui::modeTile(d, methodKey(s.method), 4);
        ui::modeTile(d, methodKey(chosen), 4);
      }
      s.method = chosen;
      enableIslandStyles(d, s.method);
    });
  // Code 2 is what sends the command's dialog loop on to the own pattern page, instead of drawing
  // or ending.
  ui::actionTile(d, "hat_pat", [d](const ui::DclCallbackPacket&) { ui::doneDialog(d, 2); });
  ui::actionTile(d, "help", [](const ui::DclCallbackPacket&) { showHelp(); });
}

// Tile i of the page: the slide and the name of entry offset + i (blank past the last).
void fillPage(ui::DclHandle d, const HatchSettings& s) {
  for (int i = 0; i < kPageTiles; ++i) {
    const std::string key = std::to_string(i);
    const std::string text = "il" + key;
    // Each tile is blanked first, or a short last page would still show slides and names of the
    // page before it. With 20 names, entry 19 is the last one filled.
    ShowSlideInTile(d, key.c_str(), "");
    ui::setTile(d, text, "");
    const std::size_t entry = static_cast<std::size_t>(s.pageOffset + i);
    if (entry >= s.patternNames.size()) continue;
    const std::string& name = s.patternNames[entry];
    ShowSlideInTile(d, key.c_str(), ("acad(" + name + ")").c_str());
    ui::setTile(d, text, name);
  }
}

// Opens at the first page each time. The offset moves by whole pages, and together with the
// clicked tile's number it identifies the chosen name.
void preparePatternFilePage(ui::DclHandle d, HatchSettings& s) {
  s.pageOffset = 0;
  fillPage(d, s);
  ui::modeTile(d, "previous", 1);
  ui::actionTile(d, "next", [d, &s](const ui::DclCallbackPacket&) {
    // Steps ahead first and tests afterwards: past the last name the step is undone, "next" is
    // disabled and the page shown stays. With an empty table the first click ends this way.
    s.pageOffset += kPageTiles;
    if (s.pageOffset >= static_cast<int>(s.patternNames.size())) {
      ui::modeTile(d, "next", 1);
      s.pageOffset -= kPageTiles;
      return;
    }
    ui::modeTile(d, "previous", 0);
    fillPage(d, s);
  });
  ui::actionTile(d, "previous", [d, &s](const ui::DclCallbackPacket&) {
    s.pageOffset -= kPageTiles;
    ui::modeTile(d, "next", 0);
    // Keeps the offset from going negative, since fillPage turns it into an unsigned index.
    if (s.pageOffset < 0) {
      s.pageOffset = 0;
      ui::modeTile(d, "previous", 1);
      return;
    }
    fillPage(d, s);
    if (s.pageOffset == 0) ui::modeTile(d, "previous", 1);
  });
  for (int i = 0; i < kPageTiles; ++i)
    ui::actionTile(d, std::to_string(i), [d, i, &s](const ui::DclCallbackPacket&) {
      if (s.pageOffset + i >= static_cast<int>(s.patternNames.size())) return;  // a blank tile
      // Only the tile number is stored here; the offset already holds the page and must stay
      // unchanged until the pattern is looked up.
      s.pageIndex = i;
      ui::doneDialog(d, 1);
    });
}

}  // namespace

void showColorTiles(ui::DclHandle d, int color, const std::string& layer, const char* imageKey,
                    const char* textKey) {
  if (color == 256) {
    // Colour 7 stands in when no layer is set or the lookup answers a negative number.
    const int layerColor = layer.empty() ? 7 : rxGetLayerColor(layer);
    FillColorTile(d, layerColor < 0 ? 7 : layerColor, imageKey, textKey);
    // Set after FillColorTile, which is given the same text key, so that BYLAYER is the name left
    // showing.
    ui::setTile(d, textKey, "BYLAYER");
  } else {
    FillColorTile(d, color, imageKey, textKey);
  }
}

int showDialogOf(const char* fileName, const char* name, const char* missing, const char* notMade,
                 const std::function<void(ui::DclHandle)>& prepare) {
  qv::DclFile file(GetLispFilePath(fileName));
  if (!file.loaded()) {
    file.printFailure(missing);
    return kDialogFailed;
  }
  ui::DclHandle d = ui::newDialog(name, file.id());
  if (!d) {
    qv::print(notMade);
    return kDialogFailed;
  }
  // Tiles can be filled and bound only between creating the dialog and starting it. The callbacks
  // run later, inside startDialog, so whatever `prepare` binds by reference must last until then.
  prepare(d);
  // Zero reads as a cancel, so that is the answer if startDialog sets no status; otherwise it is
  // the code given to doneDialog.
  int status = 0;
  ui::startDialog(d, status);
  return status;
}

int showHatchMainDialog() {
  HatchSettings& s = hatchSettings();
  return showHatchDialog("phatch", [&s](ui::DclHandle d) { prepareMain(d, s); });
}

int showOwnPatternPage() {
  HatchSettings& s = hatchSettings();
  return showHatchDialog("acad_hatch_name", [&s](ui::DclHandle d) {
    // The last tile, kPatternFilePage, is no pattern of its own: choosing it makes the command's
    // loop open the pattern file's page next.
    for (int n = 0; n <= kPatternFilePage; ++n) {
      const std::string key = std::to_string(n);
      ShowSlideInTile(d, key.c_str(), ("QUAR1(hat00" + std::to_string(n + 1) + ")").c_str());
      ui::actionTile(d, key, [d, n, &s](const ui::DclCallbackPacket&) {
        s.ownIndex = n;
        ui::doneDialog(d, 1);
      });
    }
    // An index outside the page has no tile to focus and highlight.
    if (s.ownIndex >= 0 && s.ownIndex <= kPatternFilePage) {
      ui::modeTile(d, std::to_string(s.ownIndex), 2);
      ui::modeTile(d, std::to_string(s.ownIndex), 4);
    }
  });
}

int showPatternFilePage() {
  HatchSettings& s = hatchSettings();
  // The names must be in the settings before the page is prepared, because its first fill reads
  // them.
  readPatternNames(s);
  return showHatchDialog("acad_hatch_name1",
                         [&s](ui::DclHandle d) { preparePatternFilePage(d, s); });
}

}  // namespace hatch

}  // namespace qv::detail
