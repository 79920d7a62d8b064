// The drawing form module's registry key (HKEY_CURRENT_USER) with its sections "Settings",
// "FormList" and "Config".
#pragma once

#include "runtime/registry_settings.h"

namespace qv::forms {

inline constexpr const char* kBorderixKey = "Software\\Velnox\\Quarvent\\ARX\\QvBorderix";

// The module's store, set to the key.
CRegistrySettings& borderixSettings();

}  // namespace qv::forms
