#include "runtime/layer_color_rows.h"

#include "host/ui/dialog.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/list_controls.h"
#include "runtime/color_tools.h"
#include "runtime/system_colors.h"
#include "rxStringList.h"
#include "rxSymbolTables.h"
#include "rxValueTexts.h"

// A negative colour: the layer is missing and the swatch shows the face colour.
int LayerColorRows::ShownColor(const LayerColorPair& pair) const {
  if (pair.GetColor() != 256) return pair.GetColor();
  if (options_.missingLayerAsFace) return rxGetLayerColor(pair.GetLayer());
  return rxHasLayer(pair.GetLayer()) ? rxGetLayerColor(pair.GetLayer()) : 7;
}

void LayerColorRows::Add(host::ui::Dialog& dialog, std::vector<Row> rows, Options options) {
  dialog_ = &dialog;
  rows_ = std::move(rows);
  options_ = options;
  swatches_.resize(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    dialog.addStatic(-1, rows_[i].caption);
    dialog.addCombo(rows_[i].combo, host::ui::ComboStyle::DropDownList, true);
    dialog.addButton(rows_[i].button, "");
    dialog.addStatic(rows_[i].label, "");
    dialog.on(rows_[i].combo, host::ui::Notify::SelChanged, [this, i] { OnLayer(i); });
    dialog.on(rows_[i].button, host::ui::Notify::Clicked, [this, i] { OnColor(i); });
  }
}

void LayerColorRows::Init() {
  RxSortedStringList names(0);
  rxListLayerNames(names);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    auto* combo = dialog_->get<host::ui::ComboBox>(rows_[i].combo);
    for (const std::string& name : names.ToVector())
      combo->addString(name);
    const std::string layer = rows_[i].pair->GetLayer();
    if (!options_.selectByPrefix) {
      combo->setCurSel(combo->findStringExact(-1, layer));
    } else {
      const int found = combo->findString(-1, layer);
      combo->setCurSel(found >= 0 ? found : (combo->count() > 0 ? 0 : -1));
    }
    swatches_[i].Attach(rows_[i].button, *dialog_, 0, qv::GetSysColor(qv::COLOR_WINDOWTEXT), 0, 2);
    ShowColor(i);
  }
}

void LayerColorRows::ShowColor(std::size_t row) {
  const LayerColorPair& pair = *rows_[row].pair;
  const int shown = ShownColor(pair);
  swatches_[row].SetColor(shown < 0 ? qv::GetSysColor(qv::COLOR_BTNFACE) : AciToColorref(shown),
                          pair.GetColor());
  std::string name;
  dialog_->setItemText(rows_[row].label, rxColorText(pair.GetColor(), name, true));
}

void LayerColorRows::OnLayer(std::size_t row) {
  rows_[row].pair->SetLayer(dialog_->get<host::ui::ComboBox>(rows_[row].combo)->text());
  if (options_.layerSetsByLayer) rows_[row].pair->SetColor(256);
  ShowColor(row);
}

void LayerColorRows::OnColor(std::size_t row) {
  LayerColorPair& pair = *rows_[row].pair;
  int picked = pair.GetColor();
  const int initial =
      options_.dialogOnStoredColor || pair.GetColor() != 256 ? pair.GetColor() : ShownColor(pair);
  if (!host::ui::colorDialog(initial, true, picked)) return;
  pair.SetColor(static_cast<short>(picked));
  ShowColor(row);
}
