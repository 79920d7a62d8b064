// The stair layer and colour dialog (141): the layer and colour of the stair, its symbols and
// its texts; a colour of BYLAYER shows the layer's colour on the swatch and "BYLAYER" beside it.
#include "host/ui/host_dialogs.h"
#include "host/ui/list_controls.h"
#include "plan/stair_dialogs.h"
#include "plan/stair_settings.h"
#include "runtime/color_tools.h"
#include "runtime/system_colors.h"
#include "rxStringList.h"
#include "rxSymbolTables.h"
#include "rxValueTexts.h"

using host::ui::ComboBox;
using host::ui::Notify;

namespace {

// The colour a stair swatch shows: BYLAYER as the layer's colour.
int stairSwatchColor(const LayerColorPair& pair) {
  const int color = pair.GetColor();
  if (color != 256) return color;
  const std::string layer = pair.GetLayer();
  return rxHasLayer(layer) ? rxGetLayerColor(layer) : 7;
}

}  // namespace

CStairLayerDlg::CStairLayerDlg(StairSettings& settings)
    : CStairDialog(kIdd, "레이어 및 색상 설정"),
      s_(settings),
      rows_{{kStairLayer, kStairColor, kStairColorName, &settings.stairLayer},
            {kSymbolLayer, kSymbolColor, kSymbolColorName, &settings.symbolLayer},
            {kTextLayer, kTextColor, kTextColorName, &settings.textLayer}} {
  const char* labels[] = {"계단(A):", "심볼(B):", "문자(C):"};
  addButton(kPicture, "");
  for (int i = 0; i < 3; ++i) {
    addStatic(-1, labels[i]);
    addCombo(rows_[i].combo, host::ui::ComboStyle::DropDownList, true);
    addButton(rows_[i].button, "");
    addStatic(rows_[i].label, "");
    on(rows_[i].combo, Notify::SelChanged, [this, i] { OnLayer(i); });
    on(rows_[i].button, Notify::Clicked, [this, i] { OnColor(i); });
  }
  addButton(host::ui::IDOK, "확  인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취  소");
  onInit([this] { OnInit(); });
}

void CStairLayerDlg::OnInit() {
  picture_.AttachWithBitmap(kPicture, *this, 187, true);
  RxSortedStringList names(0);
  rxListLayerNames(names);
  for (int i = 0; i < 3; ++i) {
    auto* combo = get<ComboBox>(rows_[i].combo);
    for (const std::string& name : names.ToVector())
      combo->addString(name);
    combo->setCurSel(combo->findStringExact(-1, rows_[i].pair->GetLayer()));
    swatches_[i].Attach(rows_[i].button, *this, 0, qv::GetSysColor(qv::COLOR_WINDOWTEXT), 0, 2);
    ShowColor(i);
  }
}

void CStairLayerDlg::ShowColor(int row) {
  const LayerColorPair& pair = *rows_[row].pair;
  swatches_[row].SetColor(AciToColorref(stairSwatchColor(pair)));
  std::string name;
  setItemText(rows_[row].label, rxColorText(pair.GetColor(), name, true));
}

void CStairLayerDlg::OnLayer(int row) {
  rows_[row].pair->SetLayer(get<ComboBox>(rows_[row].combo)->text());
  ShowColor(row);
}

void CStairLayerDlg::OnColor(int row) {
  LayerColorPair& pair = *rows_[row].pair;
  int picked = stairSwatchColor(pair);
  if (!host::ui::colorDialog(pair.GetColor() == 256 ? picked : pair.GetColor(), true, picked))
    return;
  pair.SetColor(static_cast<short>(picked));
  ShowColor(row);
}
