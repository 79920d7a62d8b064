// The layer and colour dialog of the door and window: the kind's layer and the colours of its
// three parts.
#include "openings/opening_dialog.h"

namespace qv::openings {

OpeningLayerDialog::OpeningLayerDialog(const OpeningKind& kind, const OpeningFields& fields)
    : Dialog(kind.layer.idd, "레이어 및 색상 설정") {
  addPicture(kind.layer.picture, kind.layer.bitmap).setSize(kBitmapWidth, kBitmapHeight);
  addStatic(-1, kind.layer.caption);
  std::array<OpeningLayerColors::Row, 3> rows;
  for (std::size_t i = 0; i < rows.size(); ++i)
    rows[i] = {kind.layer.colors[i].caption, kind.layer.colors[i].button,
               kind.layer.colors[i].label, fields.colors[i]};
  colors_.Add(
      *this, kind.layer.combo, rows, [layer = fields.layer] { return *layer; },
      [layer = fields.layer](const std::string& name) { *layer = name; }, kind.layer.options);
  addButton(host::ui::IDOK, kind.layer.ok, host::ui::ButtonStyle::Default);
  onInit([this] { colors_.init(); });
}

}  // namespace qv::openings
