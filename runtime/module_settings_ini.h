// The settings file the drafting modules share, "QVCFG.INI" in the Info folder.
#pragma once

#include <string>

namespace qv {

// The full path of "QVCFG.INI" in the Info folder, matched without regard to case, built afresh
// at every call; with no install record a bare "QVCFG.INI".
std::string ModuleSettingsIni();

}  // namespace qv
