// The door type dialog (167): twelve picture buttons; a click takes that type.
#include "openings/door/door_dialogs.h"
#include "openings/door/door_settings.h"

using host::ui::Notify;

CDoorTypeDlg::CDoorTypeDlg(DoorSettings& settings) : Dialog(kIdd, "문 유형 선택"), s_(settings) {
  for (int type = 0; type < kDoorTypes; ++type) {
    const DoorTypeRow& row = DoorTypeInfo(type);
    addButton(row.button, row.name);
    // The handler runs after the loop has ended, so it holds its own copy of type. The cancel
    // button leaves DoorType as it was.
    on(row.button, Notify::Clicked, [this, type] {
      s_.DoorType = type;
      endDialog(host::ui::IDOK);
    });
  }
  addButton(host::ui::IDCANCEL, "취  소");
  // DrawStyle is read when the dialog opens: 0 takes the Detail pictures, any other value the
  // Simple ones.
  onInit([this] {
    for (int type = 0; type < kDoorTypes; ++type) {
      const DoorTypeRow& row = DoorTypeInfo(type);
      buttons_[type].AttachWithBitmap(
          row.button, *this, s_.DrawStyle == 0 ? row.detailBitmap : row.simpleBitmap, true);
      buttons_[type].SetToolTip(row.name);
    }
  });
}
