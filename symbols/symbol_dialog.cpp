/*
 * Builds the control rows shared by the symbol dialogs and keeps them in step with the settings
 * they edit. A derived constructor calls the add functions, which create the controls, hook up
 * their change handlers and record how to fill them. Init then fills everything from the settings
 * and runs the derived hook last. From there edits go straight into the settings through
 * references, so the settings must outlive the dialog. Ok checks the positive numbers before the
 * derived hook may accept.
 */
#include "symbols/symbol_dialog.h"

#include <cctype>
#include <climits>

#include "host/ui/host_dialogs.h"
#include "runtime/color_tools.h"
#include "runtime/system_colors.h"
#include "runtime/text_style_helpers.h"
#include "rxStringList.h"
#include "rxSymbolTables.h"
#include "rxValueTexts.h"

namespace qv::symbols {

using host::ui::ComboBox;
using host::ui::ComboStyle;
using host::ui::Notify;

// Reads blanks, one sign and then digits, stopping at the first other character: "12abc" gives 12,
// while empty text or text without leading digits gives 0.
int symbolFieldInt(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  // Once past INT_MAX, further digits are skipped without being added, so value stays below about
  // 2.2e10 and cannot overflow however long the text is.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    if (value <= INT_MAX) value = value * 10 + (text[i] - '0');
  // Too large a number sticks at the limit: "9999999999" gives 2147483647, and with a minus sign
  // INT_MIN.
  if (value > INT_MAX) value = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  return static_cast<int>(negative ? -value : value);
}

SymbolDialog::SymbolDialog(int idd, const std::string& caption) : Dialog(idd, caption) {
  onInit([this] { Init(); });
  onOK([this] { return Ok(); });
}

// The ids must be consecutive from firstId, and index is held by reference. Only the first radio
// is flagged as the start of the group.
void SymbolDialog::addPictureRadios(int firstId, int count, int& index) {
  for (int i = 0; i < count; ++i)
    addRadio(firstId + i, "", i == 0);
  bindRadio(firstId, index);
  radioRows_.push_back({firstId, count});
}

void SymbolDialog::setPicture(int id, int bitmap, const std::string& toolTip) {
  CBButton* button = nullptr;
  // A repeated call for an id reuses its wrapper, so the control is subclassed once even when its
  // picture changes at every click.
  for (CBButton& b : pictures_)
    if (b.GetDlgCtrlID() == id) button = &b;
  if (!button) {
    button = &pictures_.emplace_back();
    button->SubclassItem(id, *this);
  }
  button->SetBitmap(bitmap, true);
  if (auto* b = get<host::ui::Button>(id)) b->setBitmap(bitmap);
  if (!toolTip.empty()) button->SetToolTip(toolTip);
}

void SymbolDialog::addNumberField(int id, const std::string& label, std::function<int()> get,
                                  std::function<void(int)> set, bool positive) {
  addStatic(-1, label);
  addEdit(id);
  // While Init fills the field, loading_ keeps this handler from writing the value back into the
  // settings.
  on(id, Notify::Changed, [this, id, set] {
    if (!loading_) set(symbolFieldInt(itemText(id)));
  });
  shown_.emplace_back(id, [get] { return std::to_string(get()); });
  if (positive) positive_.push_back({id, get});
}

void SymbolDialog::addTextField(int id, const std::string& label, std::string& value) {
  addStatic(-1, label);
  addEdit(id);
  on(id, Notify::Changed, [this, id, &value] {
    if (!loading_) value = itemText(id);
  });
  shown_.emplace_back(id, [&value] { return value; });
}

void SymbolDialog::addStyleList(int id, const std::string& label, TextStyleSize& text) {
  addStatic(-1, label);
  addCombo(id, ComboStyle::DropDownList, true);
  on(id, Notify::SelChanged, [this, id, &text] {
    auto* combo = get<ComboBox>(id);
    if (combo->curSel() >= 0) text.SetStyle(combo->itemText(combo->curSel()));
  });
  styleLists_.emplace_back(id, &text);
}

void SymbolDialog::addTextSizeField(int id, const std::string& label, TextStyleSize& text) {
  addNumberField(
      id, label, [&text] { return static_cast<int>(text.GetSize()); },
      [&text](int v) {
        // Limited before the narrowing cast: 40000 becomes 32767 instead of wrapping to a negative
        // height.
        text.SetSize(static_cast<short>(v > SHRT_MAX ? SHRT_MAX : v < SHRT_MIN ? SHRT_MIN : v));
      });
}

void SymbolDialog::AddLayerRow(int listId, int buttonId, int labelId, const std::string& label,
                               LayerColorPair& pair) {
  addStatic(-1, label);
  addCombo(listId, ComboStyle::DropDownList, true);
  addButton(buttonId, "");
  addStatic(labelId, "BYLAYER");
  // The handlers below capture a reference to this row, so rows_ must keep its elements in place
  // when more rows are added.
  LayerRow& row = rows_.emplace_back(LayerRow{listId, buttonId, labelId, &pair, {}});
  on(listId, Notify::SelChanged, [this, &row] { PickLayer(row); });
  on(buttonId, Notify::Clicked, [this, &row] { PickColor(row); });
}

void SymbolDialog::addOkCancel() {
  addButton(host::ui::IDOK, "확  인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취  소");
}

void SymbolDialog::Init() {
  loading_ = true;
  for (const auto& [id, text] : shown_)
    setItemText(id, text());
  for (auto& [id, text] : styleLists_) {
    auto* combo = get<ComboBox>(id);
    AddTextStyleNames(*combo);
    combo->setCurSel(text->GetStyle().empty() ? -1 : combo->findString(-1, text->GetStyle()));
  }
  if (!rows_.empty()) {
    RxSortedStringList layers(0);
    rxListLayerNames(layers);
    for (LayerRow& row : rows_) {
      auto* combo = get<ComboBox>(row.listId);
      for (const std::string& name : layers.ToVector())
        combo->addString(name);
      const std::string layer = row.pair->GetLayer();
      const int found = layer.empty() ? -1 : combo->findString(-1, layer);
      // A layer missing from the drawing shows the first entry instead; an empty list shows no
      // selection.
      combo->setCurSel(found >= 0 ? found : (combo->count() > 0 ? 0 : -1));
      row.swatch.Attach(row.buttonId, *this, 0, qv::GetSysColor(qv::COLOR_WINDOWTEXT), 0, 2);
      ShowColor(row);
    }
  }
  // Cleared before the derived hook, so field changes made by that hook do reach the settings.
  loading_ = false;
  if (initExtra_) initExtra_();
}

// Stops at the first field that is zero or negative, moves the focus there and keeps the dialog
// open; the derived hook is then not run.
bool SymbolDialog::Ok() {
  for (const PositiveField& f : positive_) {
    if (f.get() > 0) continue;
    host::ui::messageBox("0보다 큰 값을 입력하십시오.");
    setFocus(f.id);
    return false;
  }
  return okExtra_ ? okExtra_() : true;
}

// The swatch shows the layer's colour for BYLAYER; the label names the stored colour.
void SymbolDialog::ShowColor(LayerRow& row) {
  const int color = row.pair->GetColor();
  const std::string layer = row.pair->GetLayer();
  int shown = color;
  // With 256 stored and a layer of colour 3, the swatch is painted in 3 while the label still
  // describes 256. A layer that does not exist is shown in 7.
  if (color == 256) shown = rxHasLayer(layer) ? rxGetLayerColor(layer) : 7;
  row.swatch.SetColor(AciToColorref(shown), color);
  std::string text;
  setItemText(row.labelId, rxColorText(color, text, true));
}

void SymbolDialog::PickLayer(LayerRow& row) {
  auto* combo = get<ComboBox>(row.listId);
  if (combo->curSel() < 0) return;
  row.pair->SetLayer(combo->itemText(combo->curSel()));
  // Picking a layer drops any colour chosen before, so PickColor has to come after it to give a
  // colour of its own.
  row.pair->SetColor(256);
  ShowColor(row);
}

void SymbolDialog::PickColor(LayerRow& row) {
  int picked = row.pair->GetColor();
  // A cancel leaves the pair and the swatch as they were.
  if (!host::ui::colorDialog(row.pair->GetColor(), true, picked)) return;
  row.pair->SetColor(static_cast<short>(picked));
  ShowColor(row);
}

}  // namespace qv::symbols
