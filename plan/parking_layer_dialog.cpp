// The parking layer and colour dialog (135): layer and colour of the stalls (A), the number
// texts (B) and the number circles (C); a colour of BYLAYER shows the layer's colour.
#include "plan/parking_dialogs.h"
#include "plan/parking_settings.h"

namespace qv::plan {

CParkingLayerDlg::CParkingLayerDlg(ParkingSettings& settings)
    : Dialog(kIdd, "레이어 및 색상 설정") {
  addButton(kPicture, "");
  addStatic(-1, "레이어/색상");
  // The combos find the stored layer by its beginning, and the colour dialog opens on BYLAYER
  // itself; a deleted layer's swatch shows no colour.
  rows_.Add(*this,
            {{"주차(A):", kStallLayer, kStallColor, kStallText, &settings.stallLayer},
             {"문자(B):", kTextLayer, kTextColor, kTextText, &settings.textLayer},
             {"원기호(C):", kMarkLayer, kMarkColor, kMarkText, &settings.markLayer}},
            {.selectByPrefix = true, .dialogOnStoredColor = true, .missingLayerAsFace = true});
  addButton(host::ui::IDOK, "확 인", host::ui::ButtonStyle::Default);
  onInit([this] {
    picture_.AttachWithBitmap(kPicture, *this, 156, true);
    rows_.Init();
  });
}

}  // namespace qv::plan
