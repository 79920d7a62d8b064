// What a person at the terminal reads of a column combo's rows: the combo lists its first
// column alone (three steel sections all read "300"), so each row's item says the whole row.
#pragma once

#include <span>
#include <string>

#include "runtime/column_combo.h"

namespace qv {

// The fields as a data file row gives them, joined by `separator`; empty fields left out.
std::string joinedFields(std::span<const std::string> fields, const std::string& separator);
// Item `row` of the combo reads `words`; its data (the row record), the texts the combo draws
// and its selection stay as they were.
void showRowAs(CColumnComboBox& combo, int row, const std::string& words);

}  // namespace qv
