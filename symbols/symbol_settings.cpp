#include "symbols/symbol_settings.h"

#include "runtime/layer_setup.h"
#include "runtime/module_state.h"

namespace qv::symbols {

namespace {

// Each kind kept until the module is unloaded.
template <class T>
qv::ModuleState<T>& slot() {
  static qv::ModuleState<T> settings;
  return settings;
}

std::string layerOfCode(const char* code) {
  std::string layer;
  setlayer(code, &layer);
  return layer;
}

// The settings object with its two layers looked up in order (the second becomes current).
template <class T>
T* create(const char* symbolCode, const char* textCode) {
  T& s = slot<T>().remake();
  s.symbol = LayerColorPair(layerOfCode(symbolCode), 256);
  if constexpr (requires { s.textLayer; }) s.textLayer = LayerColorPair(layerOfCode(textCode), 256);
  return &s;
}

}  // namespace

TitleSymbolSettings* CurrentTitleSymbolSettings() {
  return slot<TitleSymbolSettings>().current();
}
LineSymbolSettings* CurrentLineSymbolSettings() {
  return slot<LineSymbolSettings>().current();
}
SectionSymbolSettings* CurrentSectionSymbolSettings() {
  return slot<SectionSymbolSettings>().current();
}
ElevationSymbolSettings* CurrentElevationSymbolSettings() {
  return slot<ElevationSymbolSettings>().current();
}
StructureMarkSettings* CurrentStructureMarkSettings() {
  return slot<StructureMarkSettings>().current();
}

TitleSymbolSettings* CreateTitleSymbolSettings() {
  return create<TitleSymbolSettings>("C19", "C19");
}
LineSymbolSettings* CreateLineSymbolSettings() {
  return create<LineSymbolSettings>("C19", nullptr);
}
SectionSymbolSettings* CreateSectionSymbolSettings() {
  return create<SectionSymbolSettings>("C19", "C17");
}
ElevationSymbolSettings* CreateElevationSymbolSettings() {
  return create<ElevationSymbolSettings>("C19", "C17");
}
StructureMarkSettings* CreateStructureMarkSettings() {
  return create<StructureMarkSettings>("C19", "C19");
}

}  // namespace qv::symbols
