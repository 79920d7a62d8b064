// The legend settings dialog: the boxes filled from the caller's layers and styles, the kept
// settings, and the colour of each row following its layer until a colour is picked.
#include "lighting/fixture_legend_dialog.h"

#include "lighting/qlm_settings.h"
#include "runtime/acad_color_button.h"
#include "runtime/aci_color_dialog.h"
#include "runtime/color_tools.h"
#include "runtime/profile_settings.h"

namespace qv::lumark {

namespace {

constexpr const char* kLegendSection = "LIGHT SYMBOL LEGEND DIALOG";

// Selects the first entry starting with `text` (any case), else the first; the box's text.
std::string selectStarting(host::ui::ComboBox& box, const std::string& text) {
  int found = box.findString(-1, text);
  if (found < 0 && box.count() > 0) found = 0;
  box.setCurSel(found);
  return found >= 0 ? box.itemText(found) : text;
}

}  // namespace

CLightFixtureLegendDlg::CLightFixtureLegendDlg() : Dialog(kIdd, "조명기기 범례표") {
  addPicture(kPicture, kBitmap);
  // Each group's caption, then each field after its own.
  addStatic(-1, "언어");
  addRadio(kKorean, "한글", true);
  addRadio(kEnglish, "영어");
  addCheck(kRemark, "비고란 그리기");
  addStatic(-1, "제 목");
  addStatic(-1, "문자 유형 ");
  addCombo(kTitleStyle, host::ui::ComboStyle::DropDownList, true);
  addEdit(kTitleHeight, "문자 높이 ");
  addStatic(-1, "레  이  어");
  addCombo(kTitleLayer, host::ui::ComboStyle::DropDownList, true);
  addStatic(-1, "색       상");
  title_.button = &CAcadColorButton::Create(*this, kTitleColor, "ByLayer", 90, 23);
  addStatic(-1, "내 용");
  addStatic(-1, "문자 유형 ");
  addCombo(kContentStyle, host::ui::ComboStyle::DropDownList, true);
  addEdit(kContentHeight, "문자 높이 ");
  addStatic(-1, "레  이  어");
  addCombo(kContentLayer, host::ui::ComboStyle::DropDownList, true);
  addStatic(-1, "색       상");
  content_.button = &CAcadColorButton::Create(*this, kContentColor, "ByLayer", 90, 23);
  addButton(host::ui::IDOK, "작성(&O)", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소(&C)");

  bindRadio(kKorean, language);
  bindDouble(kTitleHeight, titleHeight);
  bindDouble(kContentHeight, contentHeight);
  bindCheck(kRemark, remark);

  onInit([this] { OnInitDialog(); });
  onOK([this] { return OnOK(); });
  on(kContentLayer, host::ui::Notify::SelChanged, [this] { OnLayerChange(content_); });
  on(kTitleLayer, host::ui::Notify::SelChanged, [this] { OnLayerChange(title_); });
  on(kContentColor, host::ui::Notify::Clicked, [this] { OnColor(content_); });
  on(kTitleColor, host::ui::Notify::Clicked, [this] { OnColor(title_); });
}

CLightFixtureLegendDlg::~CLightFixtureLegendDlg() {
  layerList().clear();
  styleList().clear();
}

bool CLightFixtureLegendDlg::updateData(bool save) {
  if (!Dialog::updateData(save)) return false;
  struct Box {
    int id;
    std::string* text;
  } boxes[] = {{kContentLayer, &contentLayer},
               {kTitleLayer, &titleLayer},
               {kContentStyle, &contentStyle},
               {kTitleStyle, &titleStyle}};
  for (const Box& b : boxes) {
    auto* box = get<host::ui::ComboBox>(b.id);
    if (save)
      *b.text = box->text();
    else
      *b.text = selectStarting(*box, *b.text);
  }
  return true;
}

void CLightFixtureLegendDlg::ReadSettings() {
  const std::filesystem::path ini = lumarkIni();
  if (ini.empty()) return;
  const qv::IniSettingsFile file(ini);
  int comment = 1;
  file.read(kLegendSection, "LANGUAGE", language, 0);
  file.read(kLegendSection, "COMMENT", comment, 1);
  file.read(kLegendSection, "TEXT STYLE", contentStyle, "STANDARD");
  file.read(kLegendSection, "TEXT LAYER", contentLayer, "0");
  file.read(kLegendSection, "TEXT HEIGHT", contentHeight, 3, qv::kIniAboveZero);
  file.read(kLegendSection, "TEXT COLOR INDEX", contentColor, 256);
  file.read(kLegendSection, "TITLE STYLE", titleStyle, "STANDARD");
  file.read(kLegendSection, "TITLE LAYER", titleLayer, "0");
  file.read(kLegendSection, "TITLE HEIGHT", titleHeight, 4, qv::kIniAboveZero);
  file.read(kLegendSection, "TITLE COLOR INDEX", titleColor, 256);
  printNotes(file);
  remark = comment != 0;
}

void CLightFixtureLegendDlg::WriteSettings() {
  const std::filesystem::path ini = lumarkIni();
  if (ini.empty()) return;
  qv::IniSettingsFile file(ini);
  file.write(kLegendSection, "LANGUAGE", language);
  file.write(kLegendSection, "COMMENT", remark ? 1 : 0);
  file.write(kLegendSection, "TEXT STYLE", contentStyle);
  file.write(kLegendSection, "TEXT LAYER", contentLayer);
  file.write(kLegendSection, "TEXT HEIGHT", contentHeight);
  file.write(kLegendSection, "TEXT COLOR INDEX", contentColor);
  file.write(kLegendSection, "TITLE STYLE", titleStyle);
  file.write(kLegendSection, "TITLE LAYER", titleLayer);
  file.write(kLegendSection, "TITLE HEIGHT", titleHeight);
  file.write(kLegendSection, "TITLE COLOR INDEX", titleColor);
  saveSettings(file);
}

void CLightFixtureLegendDlg::OnInitDialog() {
  for (int id : {kTitleLayer, kContentLayer})
    for (const LayerEntry& entry : layerList())
      get<host::ui::ComboBox>(id)->addString(entry.name);
  for (int id : {kContentStyle, kTitleStyle})
    for (const std::string& style : styleList())
      get<host::ui::ComboBox>(id)->addString(style);
  ReadSettings();
  updateData(false);
  RefreshColorButtons();
}

void CLightFixtureLegendDlg::LookUpLayer(const Row& row, int& layerColor, int& byBlockColor) {
  *row.layer = get<host::ui::ComboBox>(row.layerBox)->text();
  layerColor = kUnknownLayerColor;
  byBlockColor = 0;
  if (const LayerEntry* entry = findLayer(*row.layer)) {
    layerColor = entry->color;
    byBlockColor = entry->byBlockColor;
  }
}

void CLightFixtureLegendDlg::RefreshColorButtons() {
  for (Row* row : {&title_, &content_}) {
    int layerColor = 0, byBlockColor = 0;
    LookUpLayer(*row, layerColor, byBlockColor);
    row->button->setText(GetAciColorName(*row->color, true));
    row->button->SetColor(AciToColorref(*row->color == 256 ? layerColor : *row->color),
                          *row->color);
  }
}

void CLightFixtureLegendDlg::OnLayerChange(Row& row) {
  int layerColor = 0, byBlockColor = 0;
  LookUpLayer(row, layerColor, byBlockColor);
  row.button->SetColor(AciToColorref(layerColor), 256);
  row.button->setText("ByLayer");
  *row.color = 256;
}

void CLightFixtureLegendDlg::OnColor(Row& row) {
  int layerColor = 0, byBlockColor = 0;
  LookUpLayer(row, layerColor, byBlockColor);
  CAciColorDialog dialog(*row.color, true, layerColor, byBlockColor);
  if (dialog.DoModal() != host::ui::IDOK) return;
  *row.color = dialog.GetColorIndex();
  RefreshColorButtons();
}

bool CLightFixtureLegendDlg::OnOK() {
  WriteSettings();
  return true;
}

}  // namespace qv::lumark
