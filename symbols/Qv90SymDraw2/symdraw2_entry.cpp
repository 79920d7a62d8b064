// The symbol module's entry point: its five commands and its dialog pictures registered at
// load, removed with the settings at unload.
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"
#include "symbols/symbol_routines.h"
#include "symbols/symbol_settings.h"

QV_MODULE_FILE_VERSION("9.0.0.1")

namespace qv::symbols {
namespace {

constexpr const char* kGroup = "QV90_SYMDRAW2_COMMANDS";

const CommandRow kCommands[] = {
    {"QvTitleSymbolDraw", "TitleSymbolDraw", 0, TitleSymbolDraw},
    {"QvLineSymbolDraw", "LineSymbolDraw", 0, LineSymbolDraw},
    {"QvSectionSymbolDraw", "SectionSymbolDraw", 0, SectionSymbolDraw},
    {"QvElevationSymbolDraw", "ElevationSymbolDraw", 0, ElevationSymbolDraw},
    {"QvStructureMarkDraw", "StructureMarkDraw", 0, StructureMarkDraw},
};

}  // namespace
}  // namespace qv::symbols

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {724, "입면 부호 그리기"}, {726, "우수,오수,동선 그리기"},   {731, "단면 부호 그리기"},
    {738, "구조 부호 그리기"}, {739, "도면 타이틀 부호 그리기"},
};

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, qv::symbols::kGroup, qv::symbols::kCommands,
                              {.bitmaps = true, .dialogs = kDialogs});
}
