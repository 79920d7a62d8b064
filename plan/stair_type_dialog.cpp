// The stair type picker (142): the view by radios, six picture buttons of that view's types
// (four for elevation and section); a press on a picture takes its type and closes as OK.
#include "plan/stair_dialogs.h"
#include "plan/stair_settings.h"

namespace qv::plan {

using host::ui::Notify;

namespace {

// The order carries meaning: index + 1 is the view number, so kElevation at index 2 is view 3.
// checkedView and the init step both rely on it.
const int kViewRadios[] = {CStairTypeDlg::kDetailPlan, CStairTypeDlg::kSimplePlan,
                           CStairTypeDlg::kElevation, CStairTypeDlg::kSection};

}  // namespace

CStairTypeDlg::CStairTypeDlg(StairSettings& settings)
    : CStairDialog(kIdd, "계단 유형 설정"), s_(settings) {
  addRadio(kDetailPlan, "Detail Plan", true);
  addRadio(kSimplePlan, "Simple Plan");
  addRadio(kElevation, "Elevation");
  addRadio(kSection, "Section");
  for (int t = 0; t < 6; ++t) {
    addButton(kFirstType + t, "유형 " + std::to_string(t + 1));
    on(kFirstType + t, Notify::Clicked, [this, t] {
      // The type is stored before takeView, which limits it to what the view offers.
      s_.type = t + 1;
      takeView();
      endDialog(host::ui::IDOK);
    });
  }
  addButton(host::ui::IDOK, "확  인", host::ui::ButtonStyle::Default);
  addButton(host::ui::IDCANCEL, "취  소");
  for (int radio : kViewRadios)
    on(radio, Notify::Clicked, [this] {
      showPictures(checkedView());
      s_.nonSlip = s_.view == 1 ? 1 : 0;
    });
  onInit([this] {
    // A stored view outside 1 to 4 opens as the detail plan.
    const int view = s_.view >= 1 && s_.view <= 4 ? s_.view : 1;
    checkRadioInGroup(kViewRadios[view - 1]);
    showPictures(view);
  });
  onOK([this] {
    takeView();
    return true;
  });
}

int CStairTypeDlg::checkedView() const {
  for (int v = 0; v < 4; ++v)
    if (isChecked(kViewRadios[v])) return v + 1;
  return 1;
}

// All six buttons exist in every view. Side views hide the last two and give them no bitmap, as
// StairPictureBitmap would return the first type's picture for them.
void CStairTypeDlg::showPictures(int view) {
  const int types = stairViewIsPlan(view) ? 6 : 4;
  for (int t = 0; t < 6; ++t) {
    show(kFirstType + t, t < types);
    if (t < types)
      buttons_[t].AttachWithBitmap(kFirstType + t, *this, StairPictureBitmap(view, t + 1), true);
  }
}

// Type 6 kept from a plan becomes 4 once elevation or section is checked, as those views have four
// types.
void CStairTypeDlg::takeView() {
  s_.view = checkedView();
  if (!stairViewIsPlan(s_.view) && s_.type > 4) s_.type = 4;
}

}  // namespace qv::plan
