/*
 * Keeps one WfdSettings in module state and returns it by reference.
 */
#include "legacy/walltool/wfd_settings.h"

#include "runtime/module_state.h"

namespace qv::legacy {

WfdSettings& wfdSettings() {
  static qv::ModuleState<WfdSettings> settings;
  return settings.get();
}

}  // namespace qv::legacy
