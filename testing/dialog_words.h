// Whether a person at the terminal can tell a dialog's buttons and pictures apart.
#pragma once

#include <string>
#include <vector>

#include "host/ui/dialog_view.h"

namespace qvtest {

// The keys of the shown buttons, radios and pictures of `dialog` that say nothing in its
// terminal listing: no tooltip, slide or bitmap, and a label of at most one letter.
std::vector<std::string> wordlessControls(const host::ui::DialogView& dialog);

}  // namespace qvtest
