// The layer and colour dialog (130): the layer and colour of the column outline, the finish
// outline, the steel section and the hatch; a colour of BYLAYER shows the layer's colour.
#include "host/ui/host_dialogs.h"
#include "plan/column_dialogs.h"
#include "plan/column_settings.h"
#include "runtime/color_tools.h"
#include "runtime/system_colors.h"
#include "rxStringList.h"
#include "rxSymbolTables.h"

namespace qv::plan {

using host::ui::ComboBox;
using host::ui::Notify;

namespace {

// The colour a swatch shows: BYLAYER and BYBLOCK as the layer's colour.
int shownColor(const LayerColorPair& pair) {
  // 256 stands for BYLAYER and 0 for BYBLOCK. A layer that the drawing does not have shows as
  // colour 7.
  const int color = pair.GetColor();
  if (color != 256 && color != 0) return color;
  const std::string layer = pair.GetLayer();
  return rxHasLayer(layer) ? rxGetLayerColor(layer) : 7;
}

}  // namespace

CColumnLayerDlg::CColumnLayerDlg(ColumnSettings& settings)
    : Dialog(kIdd, "레이어 설정"), s_(settings) {
  // Each row points at its pair inside the settings, so OnLayer and OnColor change the settings at
  // once, before OK is pressed. The index of a row also picks its label and its swatch, so the
  // three orders must agree.
  rows_ = {{kColumnLayer, kColumnColor, &s_.columnLayer},
           {kFinishLayer, kFinishColor, &s_.finishLayer},
           {kSteelLayer, kSteelColor, &s_.steelLayer},
           {kHatchLayer, kHatchColor, &s_.hatchLayer}};
  const char* labels[] = {"기 둥(A)", "마감선(B)", "철 골(C)", "해 치(D)"};
  addButton(kPicture, "");
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    addStatic(-1, labels[i]);
    addCombo(rows_[i].combo, host::ui::ComboStyle::DropDownList, true);
    addButton(rows_[i].button, "");
    on(rows_[i].combo, Notify::SelChanged, [this, i] { OnLayer(i); });
    on(rows_[i].button, Notify::Clicked, [this, i] { OnColor(i); });
  }
  addButton(host::ui::IDOK, "확  인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취  소");
  onInit([this] { OnInit(); });
}

void CColumnLayerDlg::OnInit() {
  picture_.AttachWithBitmap(kPicture, *this, 154, true);
  picture_.SetToolTip("Layer 구조");
  RxSortedStringList names(0);
  rxListLayerNames(names);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    auto* combo = get<ComboBox>(rows_[i].combo);
    for (const std::string& name : names.ToVector())
      combo->addString(name);
    // A stored layer that is not in the list shows the first name, or no selection in an empty
    // list; the pair is not rewritten here.
    const int found = combo->findStringExact(-1, rows_[i].pair->GetLayer());
    combo->setCurSel(found >= 0 ? found : (combo->count() > 0 ? 0 : -1));
    swatches_[i].Attach(rows_[i].button, *this, 0, qv::GetSysColor(qv::COLOR_WINDOWTEXT), 0, 2);
    ShowColor(i);
  }
}

void CColumnLayerDlg::ShowColor(std::size_t row) {
  // The swatch gets both the colour to paint and the stored index: 256 on a layer of colour 3
  // passes the colour of 3 together with 256.
  swatches_[row].SetColor(AciToColorref(shownColor(*rows_[row].pair)), rows_[row].pair->GetColor());
}

void CColumnLayerDlg::OnLayer(std::size_t row) {
  rows_[row].pair->SetLayer(get<ComboBox>(rows_[row].combo)->text());
  // A new layer starts at BYLAYER, so a colour picked for the former layer is not carried over.
  rows_[row].pair->SetColor(256);
  ShowColor(row);
}

void CColumnLayerDlg::OnColor(std::size_t row) {
  LayerColorPair& pair = *rows_[row].pair;
  // For BYLAYER the dialog opens on the layer's own colour. Accepting that colour, say 3, stores 3
  // in place of 256, and the pair then no longer follows the layer.
  const int current = pair.GetColor() == 256 ? shownColor(pair) : pair.GetColor();
  int picked = current;
  if (!host::ui::colorDialog(current, true, picked)) return;
  pair.SetColor(static_cast<short>(picked));
  ShowColor(row);
}

}  // namespace qv::plan
