#include "plan/column_settings.h"

#include <memory>
#include <new>

#include "runtime/layer_variants.h"
#include "rxMessageBoxes.h"

namespace {

std::unique_ptr<ColumnSettings>& columnSettingsSlot() {
  static std::unique_ptr<ColumnSettings> settings;
  return settings;
}

}  // namespace

ColumnSettings* CurrentColumnSettings() {
  return columnSettingsSlot().get();
}

bool CreateColumnSettings() {
  auto* made = new (std::nothrow) ColumnSettings;
  if (!made) {
    rxAlertWarning("메모리가 부족합니다.");
    return false;
  }
  made->columnLayer = LayerColorPair(LookupLahLayer("C02"), 256);
  made->finishLayer = LayerColorPair(LookupLahLayer("C12"), 256);
  made->steelLayer = LayerColorPair(LookupLahLayer("C05"), 256);
  made->hatchLayer = LayerColorPair(LookupLahLayer("C13"), 256);
  columnSettingsSlot().reset(made);
  return true;
}

void DestroyColumnSettings() {
  columnSettingsSlot().reset();
}
