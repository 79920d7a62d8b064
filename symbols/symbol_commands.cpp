// The five symbol commands: banner, the command's variables kept, the settings made on the
// first run, the dialog in the module's resources, the drawing routine after OK, the
// variables restored.
#include "runtime/command_environment.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/library_pictures.h"
#include "symbols/symbol_routines.h"

namespace qv::symbols {

namespace {

// The Settings parameter ties the three arguments together: a dialog or drawing routine made for
// another settings type does not compile.
template <class Settings>
void runSymbolCommand(const char* banner, ModuleState<Settings>& settings, bool (*show)(Settings&),
                      void (*draw)(const Settings&)) {
  // The drawing loops change variables such as OSMODE, ORTHOMODE and SNAPANG without putting them
  // back; that is left to this frame.
  qv::runCommand({.banner = banner, .bannerAt = qv::BannerAt::kFirst, .guard = false}, [&] {
    Settings& s = settings.get();
    // Lives through both the dialog and the drawing, and is destroyed when the body ends.
    ModulePictures pictures;
    // The dialog edits the same object the drawing reads, so nothing is copied back. Any result
    // but OK skips the drawing.
    if (show(s)) draw(s);
  });
}

}  // namespace

}  // namespace qv::symbols

// C linkage keeps the entry point's name unmangled, so it can be found by that plain name.
extern "C" void TitleSymbolDraw() {
  qv::symbols::runSymbolCommand("\n>> Title Symbol Draw", qv::symbols::titleSymbolSettings,
                                qv::symbols::showTitleSymbolDialog, qv::symbols::DrawTitleSymbols);
}

extern "C" void LineSymbolDraw() {
  qv::symbols::runSymbolCommand("\n>> Line Symbol Draw", qv::symbols::lineSymbolSettings,
                                qv::symbols::showLineSymbolDialog, qv::symbols::DrawLineSymbols);
}

extern "C" void SectionSymbolDraw() {
  qv::symbols::runSymbolCommand("\n>> Section Symbol Draw", qv::symbols::sectionSymbolSettings,
                                qv::symbols::showSectionSymbolDialog,
                                qv::symbols::DrawSectionSymbols);
}

extern "C" void ElevationSymbolDraw() {
  qv::symbols::runSymbolCommand("\n>> Elevation Symbol Draw", qv::symbols::elevationSymbolSettings,
                                qv::symbols::showElevationSymbolDialog,
                                qv::symbols::DrawElevationSymbols);
}

// The group and count numbers start at 1 on each run, because they are locals of the drawing
// routine and not part of the settings.
extern "C" void StructureMarkDraw() {
  qv::symbols::runSymbolCommand("\n>> Structure Mark Draw", qv::symbols::structureMarkSettings,
                                qv::symbols::showStructureMarkDialog,
                                qv::symbols::DrawStructureMarks);
}
