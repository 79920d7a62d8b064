/*
 * Supplies the factory that names the two layers through table lookups when the settings are first
 * made; other fields keep their declared defaults.
 */
#include "plan/site_settings.h"

#include "runtime/layer_variants.h"
#include "runtime/module_state.h"
#include "rxMessageBoxes.h"

namespace qv::plan {

namespace {

SiteSettings createSiteSettings() {
  SiteSettings made;
  made.areaLayer = LayerColorPair(LookupLahLayer("C26"), 256);
  made.textLayer = LayerColorPair(LookupLahLayer("C17"), 256);
  return made;
}

}  // namespace

ModuleState<SiteSettings> siteSettings(createSiteSettings);

}  // namespace qv::plan
