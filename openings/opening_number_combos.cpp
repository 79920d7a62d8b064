/*
 * Fills number combos from a caller's history and reads typed values back into both. Entries are
 * compared as exact text, so "5" and "05" are separate items though both read as 5. Filling adds
 * the history before selecting, so a value already in it gains no second item.
 */
#include "openings/opening_number_combos.h"

#include <algorithm>

#include "host/ui/dialog.h"
#include "host/ui/list_controls.h"
#include "openings/opening_helpers.h"

namespace qv::openings {

using host::ui::ComboBox;

void addNumberHistory(host::ui::Dialog& dialog, int id, const std::vector<std::string>& history) {
  auto* combo = dialog.get<ComboBox>(id);
  for (const std::string& text : history)
    if (combo->findStringExact(-1, text) < 0) combo->addString(text);
}

void selectNumber(host::ui::Dialog& dialog, int id, int value) {
  auto* combo = dialog.get<ComboBox>(id);
  const std::string text = std::to_string(value);
  int item = combo->findStringExact(-1, text);
  // The index addString returns is the one to select, wherever the combo placed the text.
  if (item < 0) item = combo->addString(text);
  combo->setCurSel(item);
}

void fillNumberCombo(host::ui::Dialog& dialog, int id, const std::vector<std::string>& history,
                     int value) {
  addNumberHistory(dialog, id, history);
  selectNumber(dialog, id, value);
}

bool takeTypedNumber(host::ui::Dialog& dialog, int id, std::vector<std::string>& history,
                     bool offset, int& value) {
  auto* combo = dialog.get<ComboBox>(id);
  const std::string text = combo->text();
  // Refusal comes before the combo, history or value is touched.
  if (offset ? !isValidOffsetText(text) : text.empty()) return false;
  if (combo->findStringExact(-1, text) < 0) {
    combo->setCurSel(combo->addString(text));
    // The history is searched separately, since it may hold a text this combo lacks.
    if (std::find(history.begin(), history.end(), text) == history.end()) history.push_back(text);
  }
  value = leadingInt(text);
  return true;
}

}  // namespace qv::openings
