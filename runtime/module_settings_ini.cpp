#include "runtime/module_settings_ini.h"

#include "runtime/quarvent_location.h"

namespace qv {

std::string ModuleSettingsIni() {
  const std::string info = GetQuarventLocation(kRoleInfo);
  return info.empty() ? std::string("QVCFG.INI") : info + "/QVCFG.INI";
}

}  // namespace qv
