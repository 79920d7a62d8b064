// The lighting symbol module: its four commands, transparent and using the pick-first set.
#include "lighting/lumark.h"
#include "runtime/module_frame.h"

namespace qv::lumark {
namespace {

const CommandRow kCommands[] = {
    {"LUMARKMANAGER", "LUMARKMANAGER", 3, RunLumarkManager},
    {"LUMARKLEGEND", "LUMARKLEGEND", 3, RunLumarkLegend},
    {"LUMARKATTRIBUTE", "LUMARKATTRIBUTE", 3, RunLumarkAttribute},
    {"LUMARKCHANGE", "LUMARKCHANGE", 3, RunLumarkChange},
};

}  // namespace
}  // namespace qv::lumark

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, "Z_LUMARK", qv::lumark::kCommands);
}
