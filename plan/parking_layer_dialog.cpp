// The parking layer and colour dialog (135): layer and colour of the stalls (A), the number
// texts (B) and the number circles (C); a colour of BYLAYER shows the layer's colour.
#include "host/ui/host_dialogs.h"
#include "plan/parking_dialogs.h"
#include "plan/parking_settings.h"
#include "runtime/color_tools.h"
#include "runtime/system_colors.h"
#include "rxStringList.h"
#include "rxSymbolTables.h"
#include "rxValueTexts.h"

using host::ui::ComboBox;
using host::ui::Notify;

CParkingLayerDlg::CParkingLayerDlg(ParkingSettings& settings)
    : Dialog(kIdd, "레이어 및 색상 설정"),
      s_(settings),
      rows_{{kStallLayer, kStallColor, kStallText, &settings.stallLayer},
            {kTextLayer, kTextColor, kTextText, &settings.textLayer},
            {kMarkLayer, kMarkColor, kMarkText, &settings.markLayer}} {
  const char* const labels[] = {"주차(A):", "문자(B):", "원기호(C):"};
  addButton(kPicture, "");
  addStatic(-1, "레이어/색상");
  for (int i = 0; i < 3; ++i) {
    addStatic(-1, labels[i]);
    addCombo(rows_[i].combo, host::ui::ComboStyle::DropDownList, true);
    addButton(rows_[i].button, "");
    addStatic(rows_[i].label, "");
    on(rows_[i].combo, Notify::SelChanged, [this, i] { OnLayer(i); });
    on(rows_[i].button, Notify::Clicked, [this, i] { OnColor(i); });
  }
  addButton(host::ui::IDOK, "확 인", host::ui::ButtonStyle::Default);
  onInit([this] { OnInit(); });
}

void CParkingLayerDlg::OnInit() {
  picture_.AttachWithBitmap(kPicture, *this, 156, true);
  RxSortedStringList names(0);
  rxListLayerNames(names);
  for (int i = 0; i < 3; ++i) {
    auto* combo = get<ComboBox>(rows_[i].combo);
    for (const std::string& name : names.ToVector())
      combo->addString(name);
    const int found = combo->findString(-1, rows_[i].pair->GetLayer());
    combo->setCurSel(found >= 0 ? found : (combo->count() > 0 ? 0 : -1));
    swatches_[i].Attach(rows_[i].button, *this, 0, qv::GetSysColor(qv::COLOR_WINDOWTEXT), 0, 2);
    ShowColor(i);
  }
}

void CParkingLayerDlg::ShowColor(int row) {
  const LayerColorPair& pair = *rows_[row].pair;
  const int color = pair.GetColor() == 256 ? rxGetLayerColor(pair.GetLayer()) : pair.GetColor();
  // A layer deleted since shows no colour.
  swatches_[row].SetColor(color < 0 ? qv::GetSysColor(qv::COLOR_BTNFACE) : AciToColorref(color));
  std::string text;
  rxColorText(pair.GetColor(), text, true);
  setItemText(rows_[row].label, text);
}

void CParkingLayerDlg::OnLayer(int row) {
  rows_[row].pair->SetLayer(get<ComboBox>(rows_[row].combo)->text());
  rows_[row].pair->SetColor(256);
  ShowColor(row);
}

void CParkingLayerDlg::OnColor(int row) {
  LayerColorPair& pair = *rows_[row].pair;
  int picked = pair.GetColor();
  if (!host::ui::colorDialog(pair.GetColor(), true, picked)) return;
  pair.SetColor(static_cast<short>(picked));
  ShowColor(row);
}
