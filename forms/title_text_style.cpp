/*
 * Edits the text style of four groups of title fields, one row of controls per group, and keeps it
 * in the borderix settings. OnInitDialog loads each row into styles_ and fills the controls; after
 * that the bound edits and the messages from the combos update styles_, and OnOK writes all rows
 * back. A row number indexes kGroups, kRowNames, styles_ and the combo arrays alike, so these must
 * stay in the same order.
 */
#include "forms/title_text_style.h"

#include "forms/borderix_settings.h"
#include "host/ui/host_dialogs.h"
#include "runtime/ini_table.h"
#include "runtime/system_colors.h"

namespace qv::forms {

namespace ui = host::ui;

namespace {

constexpr const char* kConfig = "Config";
constexpr const char* kGroups[kStyleGroupCount] = {"Project", "Building", "Title", "Etc"};
constexpr const char* kRowNames[kStyleGroupCount] = {"공사명", "건물명", "도면명", "기타"};

std::string valueName(const std::string& group, const char* what) {
  return group + "_" + what;
}

// A group's six values, named "<group>_<value>", in the order the registry holds them.
auto styleTable(const std::string& group) {
  // Load and save share this one list, so a value is read back under the name it was written with:
  // the height of Project is "Project_Height". The lambda copies group because the table outlives
  // this call.
  return iniTable(kConfig, [group](auto& s, auto&& f) {
    f(valueName(group, "UniFont"), s.font);
    f(valueName(group, "BigFont"), s.bigFont);
    f(valueName(group, "Height"), s.height);
    f(valueName(group, "Width"), s.width);
    f(valueName(group, "Layer"), s.layer);
    f(valueName(group, "Color"), s.color);
  });
}

}  // namespace

const char* styleGroupName(int group) {
  return group >= 0 && group < kStyleGroupCount ? kGroups[group] : "";
}

TitleTextStyle ReadTitleTextStyle(const std::string& group) {
  TitleTextStyle s;
  styleTable(group).load(s, borderixSettings());
  return s;
}

CTitleTextStyleDlg::CTitleTextStyleDlg() : Dialog(kIdd, "글자 환경설정") {
  for (int r = 0; r < kStyleGroupCount; ++r) {
    addStatic(-1, kRowNames[r]);
    addCombo(fontId(r));
    addCombo(bigFontId(r), ui::ComboStyle::DropDownList, true);
    addEdit(heightId(r), "Height");
    addEdit(widthId(r), "Width");
    addCombo(layerId(r), ui::ComboStyle::DropDownList, true);
    addButton(colorId(r), "Color");
    addStatic(labelId(r), "ByLayer");
    bindDouble(heightId(r), styles_[std::size_t(r)].height);
    bindDouble(widthId(r), styles_[std::size_t(r)].width);
    on(colorId(r), ui::Notify::Clicked, [this, r] { OnColorButton(r); });
  }
  addButton(ui::IDOK, "OK", ui::ButtonStyle::Default);
  addButton(ui::IDCANCEL, "Cancel");

  // w identifies the sending combo and l carries the face name. A message from an unknown combo is
  // ignored and answered with 1; a null or empty face is answered with 0 and the old font stays.
  onMessage(qv::kMsgFontChosen, [this](std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
    const int row = rowOf(fonts_, w);
    const char* face = reinterpret_cast<const char*>(l);
    if (row < 0) return 1;
    if (!face || !*face) return 0;
    styles_[std::size_t(row)].font = face;
    return 1;
  });
  onMessage(qv::kMsgBigFontChosen, [this](std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
    const int row = rowOf(bigFonts_, w);
    const char* name = reinterpret_cast<const char*>(l);
    // Unlike the font and the layer, an empty or null name is stored too, which clears the big
    // font.
    if (row >= 0) styles_[std::size_t(row)].bigFont = name ? name : "";
    return 1;
  });
  onMessage(qv::kMsgLayerChosen, [this](std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
    const int row = rowOf(layers_, w);
    const char* name = reinterpret_cast<const char*>(l);
    if (row >= 0 && name && *name) styles_[std::size_t(row)].layer = name;
    return 1;
  });
  onMessage(qv::kMsgColorShown, [this](std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
    const int row = rowOf(layers_, w);
    if (row >= 0) styles_[std::size_t(row)].color = int(l);
    return 1;
  });
  onInit([this] { OnInitDialog(); });
  onOK([this] { return OnOK(); });
}

void CTitleTextStyleDlg::OnInitDialog() {
  for (int r = 0; r < kStyleGroupCount; ++r) {
    TitleTextStyle& s = styles_[std::size_t(r)];
    s = ReadTitleTextStyle(styleGroupName(r));
    // The message handlers write into the same styles_ element, so the fill calls below take their
    // values from a copy.
    const TitleTextStyle stored = s;
    fonts_[std::size_t(r)].SubclassItem(fontId(r), *this);
    bigFonts_[std::size_t(r)].SubclassItem(bigFontId(r), *this);
    layers_[std::size_t(r)].SubclassItem(layerId(r), *this);
    fonts_[std::size_t(r)].FillFonts(stored.font, bigFontId(r), *this);
    bigFonts_[std::size_t(r)].SelectFont(stored.bigFont, this);
    layers_[std::size_t(r)].FillLayers(stored.layer, stored.color, colorId(r), labelId(r), *this);
  }
  // Must follow the loading, so that the edits show the stored heights and widths.
  updateData(false);
}

void CTitleTextStyleDlg::OnColorButton(int row) {
  TitleTextStyle& s = styles_[std::size_t(row)];
  int picked = s.color;
  // A cancelled colour dialog leaves the style as it was.
  if (!ui::colorDialog(s.color, true, picked)) return;
  s.color = picked;
  // The combo shows BYLAYER and BYBLOCK as the layer's own colour and tells it back.
  layers_[std::size_t(row)].SetLayerColor(picked);
}

bool CTitleTextStyleDlg::OnOK() {
  for (int r = 0; r < kStyleGroupCount; ++r)
    styleTable(styleGroupName(r)).save(styles_[std::size_t(r)], borderixSettings());
  return true;
}

}  // namespace qv::forms
