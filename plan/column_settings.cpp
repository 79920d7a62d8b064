/*
 * Holds the column command's one settings object and the function that makes it: the header's
 * defaults plus four layers looked up by code, each with colour 256, meaning BYLAYER.
 */
#include "plan/column_settings.h"

#include "runtime/layer_variants.h"
#include "runtime/module_state.h"
#include "rxMessageBoxes.h"

namespace qv::plan {

namespace {

ColumnSettings CreateColumnSettings() {
  ColumnSettings made;
  made.columnLayer = LayerColorPair(LookupLahLayer("C02"), 256);
  made.finishLayer = LayerColorPair(LookupLahLayer("C12"), 256);
  made.steelLayer = LayerColorPair(LookupLahLayer("C05"), 256);
  made.hatchLayer = LayerColorPair(LookupLahLayer("C13"), 256);
  return made;
}

}  // namespace

ModuleState<ColumnSettings> columnSettings(CreateColumnSettings);

}  // namespace qv::plan
