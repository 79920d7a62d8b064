// The layer pick list as the detail dialogs show it.
#pragma once

#include <string>

namespace qv::detail {

// The layer pick list from `current`; the name chosen with OK goes to `layer`. False (layer
// unchanged) after a cancel or when the list cannot be shown.
bool pickLayer(const char* kind, std::string& layer);

}  // namespace qv::detail
