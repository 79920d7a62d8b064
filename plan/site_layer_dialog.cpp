// The site layer and colour dialog (139): the layer and colour of the area lines, marks and
// circles (A), and of the texts (B).
#include "plan/site_dialogs.h"
#include "plan/site_settings.h"

namespace qv::plan {

CSiteLayerDlg::CSiteLayerDlg(SiteSettings& settings) : Dialog(kIdd, "레이어 및 색상 설정") {
  addButton(kPicture, "");
  addStatic(-1, "레이어/색상");
  rows_.Add(*this, {{"면적(A):", kAreaLayer, kAreaColor, kAreaColorName, &settings.areaLayer},
                    {"문자(B):", kTextLayer, kTextColor, kTextColorName, &settings.textLayer}});
  addButton(host::ui::IDOK, "확 인", host::ui::ButtonStyle::Default);
  onInit([this] {
    picture_.AttachWithBitmap(kPicture, *this, 166, true);
    rows_.Init();
  });
}

}  // namespace qv::plan
