// The number combos of the door and window dialogs: values typed into a combo are kept in it
// and in a history list that lasts the host's run.
#pragma once

#include <string>
#include <vector>

namespace host::ui {
class Dialog;
}

namespace qv::openings {

// Adds the history's texts the combo lacks, in order.
void addNumberHistory(host::ui::Dialog& dialog, int id, const std::vector<std::string>& history);
// Selects the value's text, added when the combo lacks it.
void selectNumber(host::ui::Dialog& dialog, int id, int value);
// The history added, then the value selected.
void fillNumberCombo(host::ui::Dialog& dialog, int id, const std::vector<std::string>& history,
                     int value);
// Takes the combo's text as the value, adding it to the combo (selected) and to the history when
// new. False, the value unchanged, for an empty text or, with `offset`, one isValidOffsetText
// refuses.
bool takeTypedNumber(host::ui::Dialog& dialog, int id, std::vector<std::string>& history,
                     bool offset, int& value);

}  // namespace qv::openings
