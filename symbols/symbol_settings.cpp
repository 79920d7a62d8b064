/*
 * Holds the settings objects of the five symbol commands, each with a function that builds its
 * defaults. Building them looks up the layers through setlayer, so a first run also changes the
 * current layer.
 */
#include "symbols/symbol_settings.h"

#include "runtime/layer_setup.h"

namespace qv::symbols {

namespace {

std::string layerOfCode(const char* code) {
  std::string layer;
  setlayer(code, &layer);
  return layer;
}

// The settings with their two layers looked up in order (the second becomes current).
template <class T>
T withLayers(const char* symbolCode, const char* textCode) {
  T s;
  s.symbol = LayerColorPair(layerOfCode(symbolCode), 256);
  // LineSymbolSettings has no textLayer, so this step drops out for it and its null text code
  // never reaches setlayer.
  if constexpr (requires { s.textLayer; }) s.textLayer = LayerColorPair(layerOfCode(textCode), 256);
  return s;
}

}  // namespace

ModuleState<TitleSymbolSettings> titleSymbolSettings{
    [] { return withLayers<TitleSymbolSettings>("C19", "C19"); }};
ModuleState<LineSymbolSettings> lineSymbolSettings{
    [] { return withLayers<LineSymbolSettings>("C19", nullptr); }};
ModuleState<SectionSymbolSettings> sectionSymbolSettings{
    [] { return withLayers<SectionSymbolSettings>("C19", "C17"); }};
ModuleState<ElevationSymbolSettings> elevationSymbolSettings{
    [] { return withLayers<ElevationSymbolSettings>("C19", "C17"); }};
ModuleState<StructureMarkSettings> structureMarkSettings{
    [] { return withLayers<StructureMarkSettings>("C19", "C19"); }};

}  // namespace qv::symbols
