// The stair layer and colour dialog (141): the layer and colour of the stair, its symbols and
// its texts; a colour of BYLAYER shows the layer's colour on the swatch and "BYLAYER" beside it.
#include "plan/stair_dialogs.h"
#include "plan/stair_settings.h"

namespace qv::plan {

CStairLayerDlg::CStairLayerDlg(StairSettings& settings)
    : CStairDialog(kIdd, "레이어 및 색상 설정") {
  addButton(kPicture, "");
  // Choosing a layer keeps the row's colour.
  rows_.Add(*this,
            {{"계단(A):", kStairLayer, kStairColor, kStairColorName, &settings.stairLayer},
             {"심볼(B):", kSymbolLayer, kSymbolColor, kSymbolColorName, &settings.symbolLayer},
             {"문자(C):", kTextLayer, kTextColor, kTextColorName, &settings.textLayer}},
            {.layerSetsByLayer = false});
  addButton(host::ui::IDOK, "확  인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취  소");
  onInit([this] {
    picture_.AttachWithBitmap(kPicture, *this, 187, true);
    rows_.Init();
  });
}

}  // namespace qv::plan
