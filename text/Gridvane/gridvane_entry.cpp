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

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, "Z_Gridvane", qv::gridvane::kCommands);
}
