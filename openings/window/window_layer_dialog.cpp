// The layer and colour dialog (207): the window's layer and the colours of the sashes and glass
// (A), the frame (B) and the rails and sills (C); a colour of BYLAYER shows the layer's colour.
#include "host/ui/host_dialogs.h"
#include "openings/window/window_dialogs.h"
#include "openings/window/window_settings.h"
#include "runtime/color_tools.h"
#include "runtime/system_colors.h"
#include "rxStringList.h"
#include "rxSymbolTables.h"
#include "rxValueTexts.h"

using host::ui::ComboBox;
using host::ui::ComboStyle;
using host::ui::Notify;

namespace {

const int kColorButtons[] = {CWindowLayerDlg::kWindowColor, CWindowLayerDlg::kFrameColor,
                             CWindowLayerDlg::kSillColor};
const int kColorTexts[] = {CWindowLayerDlg::kWindowText, CWindowLayerDlg::kFrameText,
                           CWindowLayerDlg::kSillText};
const char* const kColorLabels[] = {"창문(A):", "문틀(B):", "문턱(C):"};

int layerColorOf(const std::string& layer) {
  return rxHasLayer(layer) ? rxGetLayerColor(layer) : 7;
}

}  // namespace

CWindowLayerDlg::CWindowLayerDlg(WindowSettings& settings)
    : Dialog(kIdd, "레이어 및 색상 설정"), s_(settings) {
  addPicture(kPicture, 218);
  addStatic(-1, "레이어 및 색상");
  addCombo(kLayer, ComboStyle::DropDownList, true);
  for (int i = 0; i < 3; ++i) {
    addStatic(-1, kColorLabels[i]);
    addButton(kColorButtons[i], "");
    addStatic(kColorTexts[i], "BYLAYER");
    on(kColorButtons[i], Notify::Clicked, [this, i] { PickColor(i); });
  }
  addButton(host::ui::IDOK, "확 인", host::ui::ButtonStyle::Default);
  onInit([this] { OnInit(); });
  on(kLayer, Notify::SelChanged, [this] {
    s_.SetLayer(get<ComboBox>(kLayer)->text());
    s_.windowColor = s_.frameColor = s_.sillColor = 256;
    ShowColors();
  });
}

short& CWindowLayerDlg::ColorOf(int index) {
  return index == 0 ? s_.windowColor : index == 1 ? s_.frameColor : s_.sillColor;
}

void CWindowLayerDlg::OnInit() {
  RxSortedStringList names(0);
  rxListLayerNames(names);
  auto* combo = get<ComboBox>(kLayer);
  for (const std::string& name : names.ToVector())
    combo->addString(name);
  // The combo's own prefix search: after the first entry, coming back to it last.
  const int found = combo->findString(0, s_.GetLayer());
  combo->setCurSel(found >= 0 ? found : (combo->count() > 0 ? 0 : -1));
  for (int i = 0; i < 3; ++i)
    swatches_[i].Attach(kColorButtons[i], *this, 0, qv::GetSysColor(qv::COLOR_WINDOWTEXT), 0, 2);
  ShowColors();
}

void CWindowLayerDlg::ShowColors() {
  const int layerColor = layerColorOf(s_.GetLayer());
  for (int i = 0; i < 3; ++i) {
    const int color = ColorOf(i);
    swatches_[i].SetColor(AciToColorref(color == 256 ? layerColor : color));
    std::string text;
    rxColorText(color, text, true);
    setItemText(kColorTexts[i], text);
  }
}

void CWindowLayerDlg::PickColor(int index) {
  int picked = ColorOf(index);
  if (!host::ui::colorDialog(ColorOf(index), true, picked)) return;
  ColorOf(index) = static_cast<short>(picked);
  ShowColors();
}
