// The list combo the layer controller's pages share: the list files of the layer list folder
// by upper-case title, the current list's entry selected.
#pragma once

#include <string>

namespace host::ui {
class ComboBox;
}

namespace qv::layerconv {

// Refills the combo with the list files' titles and selects the entry of `listName` (any case;
// else the first that begins with it, else the first); the selected text ("" when empty).
std::string fillListCombo(host::ui::ComboBox& combo, const std::string& listName);

// Whether two list names are one list (case ignored).
bool sameListName(const std::string& a, const std::string& b);

}  // namespace qv::layerconv
