#include "symbols/symbol_settings.h"

#include <memory>
#include <new>

#include "runtime/layer_setup.h"
#include "rxMessageBoxes.h"

namespace {

template <class T>
std::unique_ptr<T>& slot() {
  static std::unique_ptr<T> settings;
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
  std::unique_ptr<T> s(new (std::nothrow) T());
  if (!s) {
    rxAlertWarning("메모리가 부족합니다.");
    return nullptr;
  }
  s->symbol = LayerColorPair(layerOfCode(symbolCode), 256);
  if constexpr (requires { s->textLayer; })
    s->textLayer = LayerColorPair(layerOfCode(textCode), 256);
  slot<T>() = std::move(s);
  return slot<T>().get();
}

}  // namespace

TitleSymbolSettings* CurrentTitleSymbolSettings() {
  return slot<TitleSymbolSettings>().get();
}
LineSymbolSettings* CurrentLineSymbolSettings() {
  return slot<LineSymbolSettings>().get();
}
SectionSymbolSettings* CurrentSectionSymbolSettings() {
  return slot<SectionSymbolSettings>().get();
}
ElevationSymbolSettings* CurrentElevationSymbolSettings() {
  return slot<ElevationSymbolSettings>().get();
}
StructureMarkSettings* CurrentStructureMarkSettings() {
  return slot<StructureMarkSettings>().get();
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

void DestroySymbolSettings() {
  slot<TitleSymbolSettings>().reset();
  slot<LineSymbolSettings>().reset();
  slot<SectionSymbolSettings>().reset();
  slot<ElevationSymbolSettings>().reset();
  slot<StructureMarkSettings>().reset();
}
