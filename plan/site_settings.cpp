#include "plan/site_settings.h"

#include <memory>
#include <new>

#include "runtime/layer_variants.h"
#include "rxMessageBoxes.h"

namespace {

std::unique_ptr<SiteSettings>& siteSettingsSlot() {
  static std::unique_ptr<SiteSettings> settings;
  return settings;
}

}  // namespace

SiteSettings* CurrentSiteSettings() {
  return siteSettingsSlot().get();
}

bool CreateSiteSettings() {
  auto* made = new (std::nothrow) SiteSettings;
  if (!made) {
    rxAlertWarning("메모리가 부족합니다.");
    return false;
  }
  made->areaLayer = LayerColorPair(LookupLahLayer("C26"), 256);
  made->textLayer = LayerColorPair(LookupLahLayer("C17"), 256);
  siteSettingsSlot().reset(made);
  return true;
}

void DestroySiteSettings() {
  siteSettingsSlot().reset();
}
