// The layer and colour dialog (168): the door's layer and the colours of the leaves, the frame
// and the threshold; a colour of BYLAYER shows the layer's colour.
#include "host/ui/host_dialogs.h"
#include "openings/door/door_dialogs.h"
#include "openings/door/door_settings.h"
#include "runtime/color_tools.h"
#include "runtime/system_colors.h"
#include "rxStringList.h"
#include "rxSymbolTables.h"
#include "rxValueTexts.h"

using host::ui::ComboBox;
using host::ui::ComboStyle;
using host::ui::Notify;

namespace {

const int kButtons[] = {CDoorLayerDlg::kDoorColor, CDoorLayerDlg::kFrameColor,
                        CDoorLayerDlg::kThresholdColor};
const int kTexts[] = {CDoorLayerDlg::kDoorText, CDoorLayerDlg::kFrameText,
                      CDoorLayerDlg::kThresholdText};
const char* const kLabels[] = {"문(A):", "문틀(B):", "문턱(C):"};

}  // namespace

CDoorLayerDlg::CDoorLayerDlg(DoorSettings& settings)
    : Dialog(kIdd, "레이어 및 색상 설정"), s_(settings) {
  addPicture(kPicture, 194);
  addStatic(-1, "레이어:");
  addCombo(kLayer, ComboStyle::DropDownList, true);
  for (int i = 0; i < 3; ++i) {
    addStatic(-1, kLabels[i]);
    addButton(kButtons[i], "");
    addStatic(kTexts[i], "");
    on(kButtons[i], Notify::Clicked, [this, i] { PickColor(i); });
  }
  addButton(host::ui::IDOK, "확  인", host::ui::ButtonStyle::Default);
  onInit([this] { OnInit(); });
  on(kLayer, Notify::SelChanged, [this] {
    s_.SetLayer(get<ComboBox>(kLayer)->text());
    s_.DoorColor = s_.FrameColor = s_.ThresholdColor = 256;
    ShowColors();
  });
}

short& CDoorLayerDlg::ColorOf(int index) {
  return index == 0 ? s_.DoorColor : index == 1 ? s_.FrameColor : s_.ThresholdColor;
}

void CDoorLayerDlg::OnInit() {
  RxSortedStringList names(0);
  rxListLayerNames(names);
  auto* combo = get<ComboBox>(kLayer);
  for (const std::string& name : names.ToVector())
    combo->addString(name);
  const int found = combo->findStringExact(-1, s_.GetLayer());
  combo->setCurSel(found >= 0 ? found : (combo->count() > 0 ? 0 : -1));
  for (int i = 0; i < 3; ++i)
    swatches_[i].Attach(kButtons[i], *this, 0, qv::GetSysColor(qv::COLOR_WINDOWTEXT), 0, 2);
  ShowColors();
}

void CDoorLayerDlg::ShowColors() {
  const int layerColor = rxHasLayer(s_.GetLayer()) ? rxGetLayerColor(s_.GetLayer()) : 7;
  for (int i = 0; i < 3; ++i) {
    const int color = ColorOf(i);
    swatches_[i].SetColor(AciToColorref(color == 256 || color == 0 ? layerColor : color));
    std::string text;
    rxColorText(color, text, true);
    setItemText(kTexts[i], text);
  }
}

void CDoorLayerDlg::PickColor(int index) {
  const int layerColor = rxHasLayer(s_.GetLayer()) ? rxGetLayerColor(s_.GetLayer()) : 7;
  const int current = ColorOf(index) == 256 ? layerColor : ColorOf(index);
  int picked = current;
  if (!host::ui::colorDialog(current, true, picked)) return;
  ColorOf(index) = static_cast<short>(picked);
  ShowColors();
}
