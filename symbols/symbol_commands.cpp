// The five symbol commands: banner, the command's variables kept, the settings made on the
// first run, the dialog in the module's resources, the drawing routine after OK, the
// variables restored.
#include "runtime/command_environment.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "symbols/module_resource_scope.h"
#include "symbols/symbol_routines.h"

namespace {

template <class Settings>
void RunSymbolCommand(const char* banner, Settings* (*current)(), Settings* (*create)(),
                      bool (*show)(Settings&), void (*draw)(const Settings&)) {
  qv::runCommand({.banner = banner, .bannerAt = qv::BannerAt::kFirst, .guard = false}, [&] {
    Settings* s = current();
    if (!s) s = create();
    if (s) {
      ModuleResourceScope resources;
      if (show(*s)) draw(*s);
    }
  });
}

}  // namespace

extern "C" void TitleSymbolDraw() {
  RunSymbolCommand("\n>> Title Symbol Draw", CurrentTitleSymbolSettings, CreateTitleSymbolSettings,
                   ShowTitleSymbolDialog, DrawTitleSymbols);
}

extern "C" void LineSymbolDraw() {
  RunSymbolCommand("\n>> Line Symbol Draw", CurrentLineSymbolSettings, CreateLineSymbolSettings,
                   ShowLineSymbolDialog, DrawLineSymbols);
}

extern "C" void SectionSymbolDraw() {
  RunSymbolCommand("\n>> Section Symbol Draw", CurrentSectionSymbolSettings,
                   CreateSectionSymbolSettings, ShowSectionSymbolDialog, DrawSectionSymbols);
}

extern "C" void ElevationSymbolDraw() {
  RunSymbolCommand("\n>> Elevation Symbol Draw", CurrentElevationSymbolSettings,
                   CreateElevationSymbolSettings, ShowElevationSymbolDialog, DrawElevationSymbols);
}

extern "C" void StructureMarkDraw() {
  RunSymbolCommand("\n>> Structure Mark Draw", CurrentStructureMarkSettings,
                   CreateStructureMarkSettings, ShowStructureMarkDialog, DrawStructureMarks);
}
