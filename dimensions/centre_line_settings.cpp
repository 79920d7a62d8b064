#include "dimensions/centre_line_settings.h"

#include "runtime/layer_variants.h"
#include "runtime/module_settings_ini.h"

namespace qv::dim {

void CenterLineLayers::LoadFromIni() {
  if (CenLayer.empty()) CenLayer = GetLahLayerName("C01");
  if (TxtLayer.empty()) TxtLayer = GetLahLayerName("C22");
  if (SymLayer.empty()) SymLayer = GetLahLayerName("C21");
  kGridLayerIni.load(*this, ModuleSettingsIni());
}

}  // namespace qv::dim
