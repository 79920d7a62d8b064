#include "plan/site_settings.h"

#include "runtime/layer_variants.h"
#include "runtime/module_state.h"
#include "rxMessageBoxes.h"

namespace {

qv::ModuleState<SiteSettings>& siteSettingsSlot() {
  static qv::ModuleState<SiteSettings> settings;
  return settings;
}

}  // namespace

SiteSettings* CurrentSiteSettings() {
  return siteSettingsSlot().current();
}

bool CreateSiteSettings() {
  SiteSettings* made = &siteSettingsSlot().remake();
  made->areaLayer = LayerColorPair(LookupLahLayer("C26"), 256);
  made->textLayer = LayerColorPair(LookupLahLayer("C17"), 256);
  return true;
}

void DestroySiteSettings() {
  siteSettingsSlot().reset();
}
