// The five symbol commands (handlers exported under their local names) and their drawing
// routines, each a plain function run after its dialog ends with OK.
#pragma once

#include "symbols/symbol_settings.h"

namespace qv::symbols {

void DrawTitleSymbols(const TitleSymbolSettings& settings);
void DrawLineSymbols(const LineSymbolSettings& settings);
void DrawSectionSymbols(const SectionSymbolSettings& settings);
void DrawElevationSymbols(const ElevationSymbolSettings& settings);
void DrawStructureMarks(const StructureMarkSettings& settings);

// The dialogs: true when they end with OK.
bool showTitleSymbolDialog(TitleSymbolSettings& settings);
bool showLineSymbolDialog(LineSymbolSettings& settings);
bool showSectionSymbolDialog(SectionSymbolSettings& settings);
bool showElevationSymbolDialog(ElevationSymbolSettings& settings);
bool showStructureMarkDialog(StructureMarkSettings& settings);

}  // namespace qv::symbols

extern "C" void TitleSymbolDraw();
extern "C" void LineSymbolDraw();
extern "C" void SectionSymbolDraw();
extern "C" void ElevationSymbolDraw();
extern "C" void StructureMarkDraw();
