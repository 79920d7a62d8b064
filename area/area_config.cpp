#include "area/area_config.h"

#include <cstdio>
#include <string_view>

#include "host/base/ascii_case.h"
#include "host/ui/dialog.h"
#include "host/ui/host_dialogs.h"
#include "runtime/entity_helpers.h"
#include "runtime/font_combos.h"
#include "runtime/ini_table.h"
#include "runtime/layer_combo.h"
#include "runtime/layer_variants.h"
#include "runtime/registry_settings.h"
#include "runtime/system_colors.h"

namespace qv::area {

namespace {

constexpr const char* kConfig = "Config";
constexpr double kDefaultPi = 3.141592;

// Control ids of dialog 132.
enum : int {
  kOk = 1,
  kCancel = 2,
  kRoundSum = 1006,
  kRoundCalc = 1007,
  kLayerLine = 1008,
  kLayerText = 1009,
  kUniFont = 1010,
  kTextHeight = 1011,
  kColorLine = 1012,
  kColorText = 1013,
  kBigFont = 1014,
  kDigitCalc = 1015,
  kDigitArea = 1016,
  kDigitSum = 1017,
  kByLayerLine = 1018,
  kByLayerText = 1019,
  kRoundArea = 1020,
  kTextWidth = 1021,
  kPi = 1022,
  kDefault = 1023,
  kLayerBoundary = 1024,
  kColorBoundary = 1025,
  kByLayerBoundary = 1026,
};

CAreaConfigDlg makeConfig() {
  return CAreaConfigDlg{};
}

}  // namespace

ModuleState<CAreaConfigDlg> areaConfig(makeConfig);

CRegistrySettings& areaRegistry() {
  static CRegistrySettings store = [] {
    CRegistrySettings s;
    s.SetBaseKey(host::os::Hive::kCurrentUser, "Software\\Velnox\\QuarVENT\\ARX\\QvArvex");
    return s;
  }();
  return store;
}

namespace {

// The values of "Config" in the order the registry holds them.
constexpr auto kConfigTable = iniTable(kConfig, [](auto& c, auto&& f) {
  f("LayerBoundary", c.LayerBoundary);
  f("ColorBoundary", c.ColorBoundary);
  f("LayerLine", c.LayerLine);
  f("ColorLine", c.ColorLine);
  f("LayerText", c.LayerText);
  f("ColorText", c.ColorText);
  f("UniFont", c.UniFont);
  f("BigFont", c.BigFont);
  f("TextHeight", c.TextHeight);
  f("TextWidth", c.TextWidth);
  f("DigitCalc", c.DigitCalc);
  f("DigitArea", c.DigitArea);
  f("DigitSumArea", c.DigitSumArea);
  f("RoundUpCalc", c.RoundUpCalc);
  f("RoundUpArea", c.RoundUpArea);
  f("RoundUpSumArea", c.RoundUpSumArea);
  f("Pi", c.Pi);
});

// What a read puts in place of a missing value: the class's values but for the layer and font
// names, and pi. A missing pi is read as 3.14159 while the class and its Default button hold
// 3.141592: both are the module's own values, kept apart on purpose.
CAreaConfigDlg readDefaults() {
  CAreaConfigDlg d;
  d.LayerBoundary = "AREABOUNDARY";
  d.LayerLine = "AREALINE";
  d.LayerText = "AREATEXT";
  d.UniFont = "굴림";
  d.Pi = 3.14159;
  return d;
}

}  // namespace

void LoadAreaConfig() {
  CAreaConfigDlg& c = areaConfig.get();
  c = readDefaults();
  kConfigTable.load(c, areaRegistry());
  SetCurrentLayer(c.LayerBoundary.c_str(), static_cast<short>(c.ColorBoundary), "CONTINUOUS");
  SetCurrentLayer(c.LayerLine.c_str(), static_cast<short>(c.ColorLine), "CONTINUOUS");
  SetCurrentLayer(c.LayerText.c_str(), static_cast<short>(c.ColorText), "CONTINUOUS");
}

void SaveAreaConfig() {
  kConfigTable.save(areaConfig.get(), areaRegistry());
}

double roundArea(double value, int digits, int roundUp) {
  return roundUp ? RoundToDecimals(value, digits) : TruncateToDecimals(value, digits);
}

namespace {

// Dialog 132 over the settings object: picks of layers, colours and fonts change it at once,
// the edits and checks on OK; Cancel puts back the values it opened with.
class AreaConfigDialog : public host::ui::Dialog {
 public:
  explicit AreaConfigDialog(CAreaConfigDlg& c)
      : Dialog(CAreaConfigDlg::kDialogId, "환경 설정"), c_(c) {
    layerRow(kLayerBoundary, kColorBoundary, kByLayerBoundary, "경계 Layer");
    layerRow(kLayerLine, kColorLine, kByLayerLine, "분할선 Layer");
    layerRow(kLayerText, kColorText, kByLayerText, "Text Layer");
    addStatic(-1, "UniFont");
    addCombo(kUniFont);
    addStatic(-1, "BigFont");
    addCombo(kBigFont);
    addEdit(kTextHeight, "Text Height");
    addEdit(kTextWidth, "Width Factor");
    addEdit(kDigitCalc, "계산식 소수 자리수");
    addCheck(kRoundCalc, "반올림");
    addEdit(kDigitArea, "면적 소수 자리수");
    addCheck(kRoundArea, "반올림");
    addEdit(kDigitSum, "면적 합계 소수 자리수");
    addCheck(kRoundSum, "반올림");
    addEdit(kPi, "원주율(PI)");
    addButton(kDefault, "Default");
    addButton(kOk, "OK", host::ui::ButtonStyle::Default);
    addButton(kCancel, "Cancel");
    bindDouble(kTextHeight, c_.TextHeight);
    bindDouble(kTextWidth, c_.TextWidth);
    bindInt(kDigitCalc, c_.DigitCalc);
    bindInt(kDigitArea, c_.DigitArea);
    bindInt(kDigitSum, c_.DigitSumArea);
    bindDouble(kPi, c_.Pi);
    bindCheck(kRoundCalc, c_.RoundUpCalc);
    bindCheck(kRoundArea, c_.RoundUpArea);
    bindCheck(kRoundSum, c_.RoundUpSumArea);
    onInit([this] { init(); });
    on(kDefault, host::ui::Notify::Clicked, [this] {
      c_.Pi = kDefaultPi;
      updateData(false);
    });
    for (int id : {kColorBoundary, kColorLine, kColorText})
      on(id, host::ui::Notify::Clicked, [this, id] { pickColor(id); });
    onMessage(qv::kMsgLayerChosen, [this](std::uintptr_t w, std::intptr_t l) {
      const char* name = reinterpret_cast<const char*>(l);
      if (name && *name) *layerOf(w) = name;
      return 0;
    });
    onMessage(qv::kMsgColorShown, [this](std::uintptr_t w, std::intptr_t l) {
      *colorOf(w) = static_cast<int>(l);
      return 0;
    });
    onMessage(qv::kMsgFontChosen, [this](std::uintptr_t, std::intptr_t l) {
      if (!l) return 0;
      const std::string chosen = reinterpret_cast<const char*>(l);
      c_.UniFont =
          !missingFont_.empty() && chosen == missingEntry(missingFont_) ? missingFont_ : chosen;
      return 0;
    });
    onMessage(qv::kMsgBigFontChosen, [this](std::uintptr_t, std::intptr_t l) {
      if (l) c_.BigFont = reinterpret_cast<const char*>(l);
      return 0;
    });
    onOK([this] {
      SaveAreaConfig();
      return true;
    });
  }

 private:
  void layerRow(int combo, int color, int label, const char* text) {
    addStatic(-1, text);
    addCombo(combo);
    addButton(color, "").setSize(40, 14);
    addStatic(label, "bylayer");
  }
  void init() {
    boundary_.SubclassItem(kLayerBoundary, *this);
    line_.SubclassItem(kLayerLine, *this);
    text_.SubclassItem(kLayerText, *this);
    // Filling reports the layer and colour shown: the members keep their own until a pick.
    const CAreaConfigDlg opened = c_;
    boundary_.FillLayers(c_.LayerBoundary, c_.ColorBoundary, kColorBoundary, kByLayerBoundary,
                         *this);
    line_.FillLayers(c_.LayerLine, c_.ColorLine, kColorLine, kByLayerLine, *this);
    text_.FillLayers(c_.LayerText, c_.ColorText, kColorText, kByLayerText, *this);
    font_.SubclassItem(kUniFont, *this);
    bigFont_.SubclassItem(kBigFont, *this);
    font_.FillFonts(c_.UniFont, kBigFont, *this);
    showMissingFont(opened.UniFont);
    bigFont_.SelectFont(opened.BigFont, this);
    c_ = opened;
  }
  static std::string missingEntry(const std::string& font) { return font + " (설치되지 않음)"; }
  // A stored font this system lacks is listed first under its own name, said to be missing,
  // and chosen: the list would otherwise show its first font in its place. Choosing it keeps
  // the stored name.
  void showMissingFont(const std::string& font) {
    auto* combo = get<host::ui::ComboBox>(kUniFont);
    if (font.empty() || combo->findStringExact(-1, font) >= 0) return;
    missingFont_ = font;
    const std::string_view name(font);
    const bool shape =
        name.size() > 4 && host::sameIgnoringAsciiCase(name.substr(name.size() - 4), ".shx");
    const int at = combo->insertString(0, missingEntry(font));
    combo->setItemData(at, shape ? qv::kShapeFont : qv::kTrueTypeFont);
    combo->setCurSel(at);
    if (auto* big = get<host::ui::ComboBox>(kBigFont)) big->setEnabled(shape);
  }
  CLayerCombo& comboOf(int colorId) {
    return colorId == kColorBoundary ? boundary_ : colorId == kColorLine ? line_ : text_;
  }
  std::string* layerOf(std::uintptr_t combo) {
    if (combo == reinterpret_cast<std::uintptr_t>(&boundary_)) return &c_.LayerBoundary;
    if (combo == reinterpret_cast<std::uintptr_t>(&line_)) return &c_.LayerLine;
    return &c_.LayerText;
  }
  int* colorOf(std::uintptr_t combo) {
    if (combo == reinterpret_cast<std::uintptr_t>(&boundary_)) return &c_.ColorBoundary;
    if (combo == reinterpret_cast<std::uintptr_t>(&line_)) return &c_.ColorLine;
    return &c_.ColorText;
  }
  void pickColor(int colorId) {
    int* member = colorId == kColorBoundary ? &c_.ColorBoundary
                  : colorId == kColorLine   ? &c_.ColorLine
                                            : &c_.ColorText;
    int picked = *member;
    if (!host::ui::colorDialog(*member, true, picked)) return;
    // The combo reports the colour it shows (a layer's own for BYLAYER): the pick stands.
    comboOf(colorId).SetLayerColor(picked);
    *member = picked;
  }

  CAreaConfigDlg& c_;
  CLayerCombo boundary_, line_, text_;
  CFontCombo font_;
  CBigFontCombo bigFont_;
  std::string missingFont_;  // the stored font when it is not installed
};

}  // namespace

int CAreaConfigDlg::DoModal() {
  const CAreaConfigDlg opened = *this;
  AreaConfigDialog dialog(*this);
  const int code = dialog.doModal();
  // Picks made in a cancelled dialog do not outlive it.
  if (code != host::ui::IDOK) *this = opened;
  return code;
}

std::string CAreaConfigDlg::GetPiText() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.12f", Pi);
  std::string text = buf;
  while (!text.empty() && text.back() == '0')
    text.pop_back();
  return text;
}

}  // namespace qv::area
