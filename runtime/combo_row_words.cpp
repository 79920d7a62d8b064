#include "runtime/combo_row_words.h"

#include <cstdint>

namespace qv {

std::string joinedFields(std::span<const std::string> fields, const std::string& separator) {
  std::string words;
  for (const std::string& field : fields) {
    if (field.empty()) continue;
    if (!words.empty()) words += separator;
    words += field;
  }
  return words;
}

void showRowAs(CColumnComboBox& combo, int row, const std::string& words) {
  host::ui::ComboBox* box = combo.Window();
  if (!box || row < 0 || row >= box->count()) return;
  const int selected = box->curSel();
  const std::intptr_t record = box->itemData(row);
  box->deleteString(row);
  box->insertString(row, words);
  box->setItemData(row, record);
  box->setCurSel(selected);
}

}  // namespace qv
