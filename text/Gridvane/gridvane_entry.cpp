// The table tool module: one command.
#include "runtime/module_frame.h"
#include "text/gridvane.h"

namespace qv::gridvane {
namespace {

const CommandRow kCommands[] = {
    {"QvTableDraw", "TableDraw", 0, TableDraw},
};

}  // namespace
}  // namespace qv::gridvane

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {129, "표 만들기"},
};

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, "Z_Gridvane", qv::gridvane::kCommands,
                              {.dialogs = kDialogs});
}
