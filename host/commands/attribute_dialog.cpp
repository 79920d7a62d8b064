/*
 * Shows a modal form with the block's name and an edit box per attribute, working on copies of the
 * values that go back into the caller's fields only after OK.
 */
#include "host/commands/attribute_dialog.h"

#include "host/ui/dialog.h"

namespace host::commands {

bool editAttributesInDialog(const std::string& blockName, std::vector<AttributeField>& fields) {
  ui::Dialog dialog(kAttributeDialogId, "Enter Attributes");
  dialog.addStatic(kAttributeBlockNameId, "Block name: " + blockName);
  // The answers land in copies: a cancelled dialog leaves the defaults untouched.
  std::vector<std::string> values;
  values.reserve(fields.size());
  for (const AttributeField& f : fields)
    values.push_back(f.value);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    int id = kAttributeValueBaseId + static_cast<int>(i);
    dialog.addEdit(id, fields[i].prompt);
    // The box writes its answer into this string, so the vector is filled before the first bind
    // and must not grow until the dialog closes.
    dialog.bindString(id, values[i]);
  }
  dialog.addButton(ui::IDOK, "OK", ui::ButtonStyle::Default);
  dialog.addButton(ui::IDCANCEL, "Cancel");
  if (dialog.doModal() != ui::IDOK) return false;
  for (std::size_t i = 0; i < fields.size(); ++i)
    fields[i].value = values[i];
  return true;
}

}  // namespace host::commands
