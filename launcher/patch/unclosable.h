// The patch program's windows that only their own buttons end.
#pragma once

#include <string>

#include "host/ui/dialog.h"

namespace qv::patch {

// Adds the template's hidden OK and Cancel buttons (labelled `cancelLabel` for Cancel) and makes
// Enter, Escape, those buttons and a close request end nothing.
void makeUnclosable(host::ui::Dialog& dialog, const std::string& cancelLabel);

}  // namespace qv::patch
