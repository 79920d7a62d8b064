// The type picker of the door and window: a picture button a type; a click takes that type.
#include "openings/opening_dialog.h"

namespace qv::openings {

using host::ui::Notify;

OpeningTypeDialog::OpeningTypeDialog(const OpeningKind& kind, const OpeningFields& fields)
    : Dialog(kind.typePicker.idd, kind.typePicker.title), buttons_(kind.typePicker.types.size()) {
  for (std::size_t i = 0; i < kind.typePicker.types.size(); ++i) {
    const OpeningTypeRow& row = kind.typePicker.types[i];
    addButton(row.button, row.name).setSize(kPictureButtonWidth, kPictureButtonHeight);
    // The value stored is the kind's first type number plus the row index, so the order of the
    // rows is the numbering: moving a row changes what its button stores.
    on(row.button, Notify::Clicked, [this, type = fields.type, value = kind.first + int(i)] {
      *type = value;
      endDialog(host::ui::IDOK);
    });
  }
  addButton(host::ui::IDCANCEL, "취  소");
  // Only a reference to kind is kept, so it must outlive this handler. The style is read through
  // its pointer when the dialog initialises, not when it is constructed.
  onInit([this, &kind, style = fields.style] {
    const bool detail = *style == kind.first;
    for (std::size_t i = 0; i < kind.typePicker.types.size(); ++i) {
      const OpeningTypeRow& row = kind.typePicker.types[i];
      buttons_[i].AttachWithBitmap(row.button, *this, detail ? row.detailBitmap : row.simpleBitmap,
                                   true);
      buttons_[i].SetToolTip(row.name);
    }
  });
}

}  // namespace qv::openings
