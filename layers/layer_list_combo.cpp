/*
 * Rebuilds a page's list combo from the list files present at the moment and returns the entry it
 * selected, which the caller must adopt as it may differ from the name asked for.
 */
#include "layers/layer_list_combo.h"

#include "host/os/text_columns.h"
#include "host/ui/list_controls.h"
#include "layers/layer_list_file.h"

namespace qv::layerconv {

std::string fillListCombo(host::ui::ComboBox& combo, const std::string& listName) {
  combo.resetContent();
  for (const std::string& name : layerListNames())
    combo.addString(name);
  int at = listName.empty() ? -1 : combo.findStringExact(-1, listName);
  if (at < 0 && !listName.empty()) at = combo.findString(-1, listName);
  // With only A1 and B1 listed, "B" selects B1 and "C" falls back to A1.
  if (at < 0 && combo.count() > 0) at = 0;
  combo.setCurSel(at);
  return at < 0 ? std::string() : combo.itemText(at);
}

bool sameListName(const std::string& a, const std::string& b) {
  return host::os::compareCp949NoCase(a, b) == 0;
}

}  // namespace qv::layerconv
