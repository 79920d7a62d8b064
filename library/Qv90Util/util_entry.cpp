// The utility module: its four commands in table order, each handler exported under its local
// name.
#include "library/utility_module.h"
#include "runtime/module_frame.h"

namespace {

const qv::CommandRow kCommands[] = {
    {"QvFontUtility", "FontUtility", 0, FontUtility},
    {"QvPlotManager", "PlotManager", 0, [] { PlotManager(); }},
    {"QvBlockMakeTools", "BlockMakeTools", 0, [] { BlockMakeTools(); }},
    {"QvUserMacroEdit", "UserMacroEdit", 0, UserMacroEdit},
};

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, "QV90_UTIL_COMMANDS", kCommands);
}
