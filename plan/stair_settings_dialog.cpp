// The stair settings dialog (140): type picture, text style and size, landing (or tread) form,
// slab and finish thicknesses, handrail and non-slip choices, enabled by the view.
#include "host/ui/list_controls.h"
#include "plan/int_edits.h"
#include "plan/picture_button_size.h"
#include "plan/stair_dialogs.h"
#include "plan/stair_settings.h"
#include "runtime/headered_data_file.h"
#include "runtime/text_style_helpers.h"

namespace qv::plan {

using host::ui::ComboBox;
using host::ui::Notify;

// Controls are created and wired here, and OnInit fills them. Text style and size reach s_ on
// every change, while the landing, handrail and non-slip radios are read only in OnOK.
CStairSettingsDlg::CStairSettingsDlg(StairSettings& settings)
    : CStairDialog(kIdd, "계단 그리기 환경 설정"), s_(settings) {
  addButton(kTypePicture, "").setSize(kPictureButtonWidth, kPictureButtonHeight);
  addStatic(-1, "문자유형:");
  addCombo(kTextStyle, host::ui::ComboStyle::DropDownList, true);
  addStatic(-1, "문자높이:");
  addEdit(kTextSize);
  addStatic(kLandingGroup, "층계참");
  for (int id = kFirstLanding; id <= kLastLanding; ++id)
    addRadio(id, "", id == kFirstLanding).setSize(kPictureButtonWidth, kPictureButtonHeight);
  addStatic(-1, "슬래브 두께");
  addEdit(kSlab);
  addStatic(-1, "마감 두께 1");
  addEdit(kFinish1);
  addStatic(-1, "마감 두께 2");
  addEdit(kFinish2);
  addCheck(kHandrail, "핸드레일");
  addRadio(kHandrailSquare, "", true).setSize(kPictureButtonWidth, kPictureButtonHeight);
  addRadio(kHandrailRound, "").setSize(kPictureButtonWidth, kPictureButtonHeight);
  addCheck(kNonSlip, "논슬립");
  addRadio(kNonSlipSingle, "", true).setSize(kPictureButtonWidth, kPictureButtonHeight);
  addRadio(kNonSlipDouble, "").setSize(kPictureButtonWidth, kPictureButtonHeight);
  addButton(host::ui::IDOK, "확  인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취  소");

  onInit([this] { OnInit(); });
  onOK([this] { return OnOK(); });
  bindCheck(kHandrail, s_.handrail);
  // Shown as the settings came in, before init resets the flag from the view.
  bindCheck(kNonSlip, s_.nonSlip);
  // showByView fills these edits from the same fields, so an integer setting added here needs a
  // setItemInt there as well.
  bindIntEdits(*this, s_,
               {{kSlab, &StairSettings::slabThickness},
                {kFinish1, &StairSettings::finishThickness1},
                {kFinish2, &StairSettings::finishThickness2}});
  // FieldInt and the cast to short make the stored size a whole number, so a typed "3.5" is kept
  // as 3.
  on(kTextSize, Notify::Changed,
     [this] { s_.text.SetSize(static_cast<short>(FieldInt(itemText(kTextSize)))); });
  on(kTextStyle, Notify::SelChanged,
     [this] { s_.text.SetStyle(get<ComboBox>(kTextStyle)->text()); });
  // The radios under a check are enabled only while it is set, so each click recomputes them.
  on(kHandrail, Notify::Clicked, [this] { enableByView(); });
  on(kNonSlip, Notify::Clicked, [this] { enableByView(); });
  // The picker works on these settings and may change both view and type, so everything that
  // depends on the view is shown again after OK.
  on(kTypePicture, Notify::Clicked, [this] {
    if (CStairTypeDlg(s_).DoModal() != host::ui::IDOK) return;
    showByView();
  });
}

void CStairSettingsDlg::OnInit() {
  s_.nonSlip = s_.view <= 3 ? 1 : 0;
  picture_.AttachWithBitmap(kTypePicture, *this, StairPictureBitmap(s_.view, s_.type), true);
  auto* combo = get<ComboBox>(kTextStyle);
  AddTextStyleNames(*combo);
  // The style names must be in the combo before the current one can be looked up.
  combo->setCurSel(combo->findStringExact(-1, s_.text.GetStyle()));
  setItemInt(kTextSize, s_.text.GetSize());
  // Any stored value but 2 shows as the first choice here and in the next group, and OnOK then
  // writes 1 or 2.
  checkRadio(kHandrailSquare, kHandrailRound,
             s_.handrailType == 2 ? kHandrailRound : kHandrailSquare);
  checkRadio(kNonSlipSingle, kNonSlipDouble, s_.nonSlipType == 2 ? kNonSlipDouble : kNonSlipSingle);
  handrailPictures_[0].AttachWithBitmap(kHandrailSquare, *this, 181, true);
  handrailPictures_[1].AttachWithBitmap(kHandrailRound, *this, 182, true);
  nonSlipPictures_[0].AttachWithBitmap(kNonSlipSingle, *this, 188, true);
  nonSlipPictures_[1].AttachWithBitmap(kNonSlipDouble, *this, 189, true);
  showByView();
}

// Runs at init and again after the type picker. It ends in enableByView, so a change of view also
// updates which controls can be used.
void CStairSettingsDlg::showByView() {
  const bool plan = stairViewIsPlan(s_.view);
  picture_.SubclassItem(kTypePicture, *this);
  picture_.SetBitmap(StairPictureBitmap(s_.view, s_.type), true);
  setItemText(kLandingGroup, plan ? "층계참" : "디딤판");
  // The same four radios serve two lists of forms: plans show pictures 183 to 186, side views 200
  // to 203.
  const int firstPicture = plan ? 183 : 200;
  for (int i = 0; i < 4; ++i)
    landing_[i].AttachWithBitmap(kFirstLanding + i, *this, firstPicture + i, true);
  // A value outside 1 to 4 shows as form 1, and s_ keeps it until OnOK. Form 3 checks
  // kFirstLanding + 2.
  const int landing = s_.landingType >= 1 && s_.landingType <= 4 ? s_.landingType : 1;
  checkRadio(kFirstLanding, kLastLanding, kFirstLanding + landing - 1);
  setItemInt(kSlab, s_.slabThickness);
  setItemInt(kFinish1, s_.finishThickness1);
  setItemInt(kFinish2, s_.finishThickness2);
  enableByView();
}

// Slab and finish edits belong to the side views, the handrail to both plans and the non-slip
// choices to view 1 alone. The checks are read from the controls and not from s_, so a click
// handler gets the state on screen whether or not the bound flag has been updated yet.
void CStairSettingsDlg::enableByView() {
  const int view = s_.view;
  const bool plan = stairViewIsPlan(view);
  for (int id : {kSlab, kFinish1, kFinish2})
    enable(id, !plan);
  enable(kHandrail, plan);
  enable(kHandrailSquare, plan && isChecked(kHandrail));
  enable(kHandrailRound, plan && isChecked(kHandrail));
  enable(kNonSlip, view == 1);
  enable(kNonSlipSingle, view == 1 && isChecked(kNonSlip));
  enable(kNonSlipDouble, view == 1 && isChecked(kNonSlip));
}

bool CStairSettingsDlg::OnOK() {
  s_.landingType = checkedRadio(kFirstLanding, kLastLanding) - kFirstLanding + 1;
  // A result below the first radio would give a form under 1, so it is raised to 1 before it is
  // kept.
  if (s_.landingType < 1) s_.landingType = 1;
  s_.handrailType = isChecked(kHandrailRound) ? 2 : 1;
  s_.nonSlipType = isChecked(kNonSlipDouble) ? 2 : 1;
  return true;
}

}  // namespace qv::plan
