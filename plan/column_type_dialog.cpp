// The column type picker (132): five picture radios; a press on one takes its type.
#include "plan/column_dialogs.h"
#include "plan/picture_button_size.h"

namespace qv::plan {

using host::ui::Notify;

namespace {

const int kTypeBitmaps[] = {150, 151, 144, 145, 148};

}  // namespace

CColumnTypeDlg::CColumnTypeDlg(int type) : Dialog(kIdd), type_(type) {
  for (int t = 0; t < 5; ++t) {
    addRadio(kFirstType + t, columnTypeName(t), t == 0)
        .setSize(kPictureButtonWidth, kPictureButtonHeight);
    on(kFirstType + t, Notify::Clicked, [this, t] {
      type_ = t;
      endDialog(host::ui::IDOK);
    });
  }
  onInit([this] {
    for (int t = 0; t < 5; ++t) {
      buttons_[t].AttachWithBitmap(kFirstType + t, *this, kTypeBitmaps[t], true);
      buttons_[t].SetToolTip(columnTypeName(t));
    }
    if (type_ >= 0 && type_ < 5) checkRadio(kFirstType, kLastType, kFirstType + type_);
  });
}

}  // namespace qv::plan
