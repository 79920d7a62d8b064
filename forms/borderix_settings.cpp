/*
 * Hands out the module's shared registry store, pointed at kBorderixKey on each call.
 */
#include "forms/borderix_settings.h"

namespace qv::forms {

CRegistrySettings& borderixSettings() {
  CRegistrySettings& store = qv::moduleRegistrySettings();
  store.SetBaseKey(host::os::Hive::kCurrentUser, kBorderixKey);
  return store;
}

}  // namespace qv::forms
