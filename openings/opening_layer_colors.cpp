/*
 * Ties a layer combo and three colour rows to values owned elsewhere: the layer through two
 * callbacks, the colours through pointers. Add must come first, since init works on the dialog,
 * ids and callbacks it stores. Later a layer choice or a picked colour is written straight to
 * those values, and showColors then redraws every row from them, so no second copy of the state is
 * kept.
 */
#include "openings/opening_layer_colors.h"

#include "host/ui/dialog.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/list_controls.h"
#include "runtime/color_tools.h"
#include "runtime/system_colors.h"
#include "rxStringList.h"
#include "rxSymbolTables.h"
#include "rxValueTexts.h"

namespace qv::openings {

using host::ui::ComboBox;
using host::ui::Notify;

void OpeningLayerColors::Add(host::ui::Dialog& dialog, int combo, const std::array<Row, 3>& rows,
                             LayerGet getLayer, LayerSet setLayer, Options options) {
  dialog_ = &dialog;
  combo_ = combo;
  rows_ = rows;
  getLayer_ = std::move(getLayer);
  setLayer_ = std::move(setLayer);
  options_ = options;
  dialog.addCombo(combo, host::ui::ComboStyle::DropDownList, true);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    dialog.addStatic(-1, rows_[i].caption);
    dialog.addButton(rows_[i].button, "");
    dialog.addStatic(rows_[i].label, options_.firstLabel);
    // The handlers capture this object, so it must stay in place as long as the dialog can call
    // them.
    dialog.on(rows_[i].button, Notify::Clicked, [this, i] { pickColor(i); });
  }
  dialog.on(combo, Notify::SelChanged, [this] {
    setLayer_(dialog_->get<ComboBox>(combo_)->text());
    // 256 is the BYLAYER colour index.
    for (const Row& row : rows_)
      *row.color = 256;
    showColors();
  });
}

void OpeningLayerColors::init() {
  RxSortedStringList names(0);
  rxListLayerNames(names);
  auto* combo = dialog_->get<ComboBox>(combo_);
  for (const std::string& name : names.ToVector())
    combo->addString(name);
  const int found = options_.prefixSearch ? combo->findString(0, getLayer_())
                                          : combo->findStringExact(-1, getLayer_());
  // Falls back to the first entry, or to no selection in an empty list; the stored layer is not
  // changed by this.
  combo->setCurSel(found >= 0 ? found : (combo->count() > 0 ? 0 : -1));
  for (std::size_t i = 0; i < rows_.size(); ++i)
    swatches_[i].Attach(rows_[i].button, *dialog_, 0, qv::GetSysColor(qv::COLOR_WINDOWTEXT), 0, 2);
  showColors();
}

int OpeningLayerColors::colorOfLayer() const {
  const std::string layer = getLayer_();
  // A layer the drawing lacks is shown in colour 7.
  return rxHasLayer(layer) ? rxGetLayerColor(layer) : 7;
}

void OpeningLayerColors::showColors() {
  const int layerColor = colorOfLayer();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const int color = *rows_[i].color;
    // Only the swatch takes the layer's colour; the label below still names the stored one.
    const bool byLayer = color == 256 || (options_.byBlockShowsLayer && color == 0);
    swatches_[i].SetColor(AciToColorref(byLayer ? layerColor : color), color);
    std::string text;
    rxColorText(color, text, true);
    dialog_->setItemText(rows_[i].label, text);
  }
}

void OpeningLayerColors::pickColor(std::size_t row) {
  short& stored = *rows_[row].color;
  // With a stored 256 and the option off, the dialog opens on the layer's actual colour; any other
  // stored colour is used as it is.
  const int current = options_.dialogOnStoredColor || stored != 256 ? stored : colorOfLayer();
  int picked = current;
  // Cancelling leaves the stored colour as it was.
  if (!host::ui::colorDialog(current, true, picked)) return;
  stored = static_cast<short>(picked);
  showColors();
}

}  // namespace qv::openings
