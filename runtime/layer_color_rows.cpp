#include "runtime/layer_color_rows.h"

#include "host/ui/dialog.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/list_controls.h"
#include "runtime/color_tools.h"
#include "runtime/system_colors.h"
#include "rxStringList.h"
#include "rxSymbolTables.h"
#include "rxValueTexts.h"

namespace {

int shownLayerColor(const LayerColorPair& pair) {
  if (pair.GetColor() != 256) return pair.GetColor();
  return rxHasLayer(pair.GetLayer()) ? rxGetLayerColor(pair.GetLayer()) : 7;
}

}  // namespace

void LayerColorRows::Add(host::ui::Dialog& dialog, std::vector<Row> rows) {
  dialog_ = &dialog;
  rows_ = std::move(rows);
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
    combo->setCurSel(combo->findStringExact(-1, rows_[i].pair->GetLayer()));
    swatches_[i].Attach(rows_[i].button, *dialog_, 0, qv::GetSysColor(qv::COLOR_WINDOWTEXT), 0, 2);
    ShowColor(i);
  }
}

void LayerColorRows::ShowColor(std::size_t row) {
  const LayerColorPair& pair = *rows_[row].pair;
  swatches_[row].SetColor(AciToColorref(shownLayerColor(pair)));
  std::string name;
  dialog_->setItemText(rows_[row].label, rxColorText(pair.GetColor(), name, true));
}

void LayerColorRows::OnLayer(std::size_t row) {
  rows_[row].pair->SetLayer(dialog_->get<host::ui::ComboBox>(rows_[row].combo)->text());
  rows_[row].pair->SetColor(256);
  ShowColor(row);
}

void LayerColorRows::OnColor(std::size_t row) {
  LayerColorPair& pair = *rows_[row].pair;
  int picked = shownLayerColor(pair);
  if (!host::ui::colorDialog(pair.GetColor() == 256 ? picked : pair.GetColor(), true, picked))
    return;
  pair.SetColor(static_cast<short>(picked));
  ShowColor(row);
}
