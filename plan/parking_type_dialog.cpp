// The parking type picker (137): a picture button for each kind the stall type allows; a
// press takes that kind, "닫 기" keeps it.
#include "plan/parking_dialogs.h"
#include "plan/parking_settings.h"

namespace qv::plan {

CParkingTypeDlg::CParkingTypeDlg(ParkingSettings& settings)
    : Dialog(kIdd, "주차장 유형 선택"), s_(settings) {
  for (int kind = 0; kind < 5; ++kind) {
    addButton(kFirstKind + kind, "");
    on(kFirstKind + kind, host::ui::Notify::Clicked, [this, kind] {
      s_.kind = kind;
      endDialog(host::ui::IDOK);
    });
  }
  addButton(host::ui::IDOK, "닫 기", host::ui::ButtonStyle::Default);
  onInit([this] {
    // B type stalls come only in open rows.
    for (int kind = 0; kind < 5; ++kind) {
      const int bitmap = parkingPictureBitmap(kind, s_.drawType == 1 ? 1 : 0);
      if (bitmap)
        buttons_[kind].AttachWithBitmap(kFirstKind + kind, *this, bitmap, true);
      else
        show(kFirstKind + kind, false);
    }
  });
}

}  // namespace qv::plan
