// The bubble settings dialog 172: the circle, leader and label sizes, the label style and the
// fixed distance of the leaders from the line ends.
#include "dimensions/centre_line_dialogs.h"

namespace qv::dim {

namespace {

constexpr int kBubbleBitmap = 160;

}  // namespace

CBubbleSetupDlg::CBubbleSetupDlg() : Dialog(kIdd, "풍선 설정") {
  addPicture(kPicture, kBubbleBitmap);
  addEdit(kSymDia, "지름(A) ");
  addEdit(kSymLen, "길이(B) ");
  addStatic(-1, "글자(C) ");
  addCombo(kStyle, host::ui::ComboStyle::DropDownList, true);
  addEdit(kSymTxtHeight, "글자 크기 ");
  addCheck(kBubPosChk, "위치(D) ");
  addEdit(kBubPos, "위치(D) 거리");
  addButton(host::ui::IDOK, "확인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취소");

  bindDouble(kSymDia, values.SymDia);
  bindDouble(kSymLen, values.SymLen);
  bindDouble(kSymTxtHeight, values.SymTxtHeight);
  bindCheck(kBubPosChk, fixedPosition_);
  bindDouble(kBubPos, values.BubPos);
  onInit([this] { selectBubbleTextStyle(*get<host::ui::ComboBox>(kStyle), values.SymTxtStyle); });
  onOK([this] {
    values.BubPosChk = fixedPosition_;
    const auto* styles = get<host::ui::ComboBox>(kStyle);
    if (styles->curSel() >= 0) values.SymTxtStyle = styles->itemText(styles->curSel());
    kBubbleIni.save(values, ModuleSettingsIni());
    return true;
  });

  // The section is the set-up dialog 170's: whichever wrote last decides the four shared
  // sizes, and these defaults hold only while a key is missing.
  kBubbleIni.load(values, ModuleSettingsIni());
  fixedPosition_ = values.BubPosChk != 0;
}

}  // namespace qv::dim
