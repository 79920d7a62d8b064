// A window's placement kept as the text "WindowPos" under a settings section: flags, show
// command, minimised and maximised positions and the normal rectangle, ten numbers.
#pragma once

#include <string>

#include "host/ui/dialog.h"

class CRegistrySettings;

namespace qv {

// "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d".
std::string formatWindowPos(const host::ui::WindowPlacement& placement);
// False, `out` untouched, unless the text holds the ten numbers.
bool parseWindowPos(const std::string& text, host::ui::WindowPlacement& out);

// Writes the window's placement as "WindowPos" in `section`, flag 2 set when it is zoomed;
// false, said with the store's file and why, when it could not.
bool saveWindowPos(const host::ui::Dialog& window, CRegistrySettings& store,
                   const std::string& section);
// Moves the window to the stored normal rectangle; false (nothing moved) when the value is
// missing or malformed.
bool restoreWindowPos(host::ui::Dialog& window, const CRegistrySettings& store,
                      const std::string& section);

}  // namespace qv
