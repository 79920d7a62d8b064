// The layer and colour dialog (131): the layer and colour of wall lines, finish lines and
// space walls.
#include "host/ui/host_dialogs.h"
#include "rxStringList.h"
#include "rxSymbolTables.h"
#include "rxValueTexts.h"
#include "walls/wall_dialogs.h"
#include "walls/wall_settings.h"

namespace qv::walls {

using host::ui::ComboBox;
using host::ui::ComboStyle;
using host::ui::Notify;

// Ties three rows, each a layer combo, a colour button and a colour label, to one layer and colour
// pair inside s_. The constructor builds the rows and registers the handlers; OnInit later fills
// the combos and selects the stored layers. OnLayer and OnColor write straight into the row's pair
// as the user acts, so changes do not wait for the OK button, and both refresh the label through
// ShowColor.
WallLayerColorDialog::WallLayerColorDialog(WallSettings& settings)
    : Dialog(kIdd, "레이어 및 색상 설정"), s_(settings) {
  rows_ = {{kWallLayer, kWallColor, kWallColorText, &s_.wallLayer},
           {kFinishLayer, kFinishColor, kFinishColorText, &s_.finishLayer},
           {kSpaceLayer, kSpaceColor, kSpaceColorText, &s_.spaceWallLayer}};
  const char* labels[] = {"벽선(A):", "마감선(B):", "공간벽(C):"};
  addPicture(kPicture, 139);
  addStatic(-1, "레이어/색상");
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    addStatic(-1, labels[i]);
    addCombo(rows_[i].combo, ComboStyle::DropDownList, true);
    addButton(rows_[i].button, "색상");
    addStatic(rows_[i].label, "");
    // The handlers run long after this loop ends, so each captures its own copy of the row instead
    // of a reference to the loop's local.
    const Row row = rows_[i];
    on(row.combo, Notify::SelChanged, [this, row] { OnLayer(row); });
    on(row.button, Notify::Clicked, [this, row] { OnColor(row); });
  }
  addButton(host::ui::IDOK, "확 인", host::ui::ButtonStyle::Default);
  onInit([this] { OnInit(); });
}

void WallLayerColorDialog::OnInit() {
  RxSortedStringList names(0);
  rxListLayerNames(names);
  for (const Row& row : rows_) {
    auto* combo = get<ComboBox>(row.combo);
    for (const std::string& name : names.ToVector())
      combo->addString(name);
    // A prefix search that tries the first item last; no match selects the first item.
    int found = combo->count() > 1 ? combo->findString(0, row.pair->GetLayer()) : -1;
    if (found < 0) found = combo->findString(-1, row.pair->GetLayer());
    // Index 0 exists only when the list has entries; an empty list gets -1.
    combo->setCurSel(found >= 0 ? found : (combo->count() > 0 ? 0 : -1));
    ShowColor(row);
  }
}

void WallLayerColorDialog::ShowColor(const Row& row) {
  std::string text;
  rxColorText(row.pair->GetColor(), text, true);
  setItemText(row.label, text);
}

void WallLayerColorDialog::OnLayer(const Row& row) {
  row.pair->SetLayer(get<ComboBox>(row.combo)->text());
  // A new layer discards the row's own colour, so a colour has to be picked after the layer to
  // last.
  row.pair->SetColor(256);
  ShowColor(row);
}

void WallLayerColorDialog::OnColor(const Row& row) {
  int color = row.pair->GetColor();
  // Cancelling leaves both pair and label as they were.
  if (!host::ui::colorDialog(color, true, color)) return;
  row.pair->SetColor(static_cast<short>(color));
  ShowColor(row);
}

}  // namespace qv::walls
