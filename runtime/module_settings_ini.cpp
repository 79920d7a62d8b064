/*
 * Looks up the Info location just to see whether it is empty; infoDataFilePath then builds the
 * path.
 */
#include "runtime/module_settings_ini.h"

#include "runtime/info_data_file.h"
#include "runtime/quarvent_location.h"

namespace qv {

std::string ModuleSettingsIni() {
  const std::string info = GetQuarventLocation(kRoleInfo);
  return info.empty() ? std::string("QVCFG.INI") : infoDataFilePath("QVCFG.INI").string();
}

}  // namespace qv
