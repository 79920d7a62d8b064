// The block library module: its 28 commands in table order. It binds the wall module's opening
// exports at load, as an import by name would, and refuses to load without them.
#include "host/editor/modules.h"
#include "library/block_library.h"
#include "runtime/module_frame.h"

namespace {

const qv::CommandRow kCommands[] = {
    {"QvLib00", "Lib00", 0, Lib00},    {"QvLib10", "Lib10", 0, Lib10},
    {"QvLib11", "Lib11", 0, Lib11},    {"QvLib12", "Lib12", 0, Lib12},
    {"QvLib13", "Lib13", 0, Lib13},    {"QvLib20", "Lib20", 0, Lib20},
    {"QvLib21", "Lib21", 0, Lib21},    {"QvLib22", "Lib22", 0, Lib22},
    {"QvLib23", "Lib23", 0, Lib23},    {"QvLib30", "Lib30", 0, Lib30},
    {"QvLib31", "Lib31", 0, Lib31},    {"QvLib32", "Lib32", 0, Lib32},
    {"QvLib33", "Lib33", 0, Lib33},    {"QvLib34", "Lib34", 0, Lib34},
    {"QvLib35", "Lib35", 0, Lib35},    {"QvLib40", "Lib40", 0, Lib40},
    {"QvLib41", "Lib41", 0, Lib41},    {"QvLib50", "Lib50", 0, Lib50},
    {"QvLib51", "Lib51", 0, Lib51},    {"QvLib52", "Lib52", 0, Lib52},
    {"QvLib53", "Lib53", 0, Lib53},    {"QvLib60", "Lib60", 0, Lib60},
    {"QvLib70", "Lib70", 0, Lib70},    {"QvLib80", "Lib80", 0, Lib80},
    {"QvLib90", "Lib90", 0, Lib90},    {"QvLib100", "Lib100", 0, Lib100},
    {"QvLib101", "Lib101", 0, Lib101}, {"QvLastIconAction", "LastIconAction", 0, LastIconAction},
};

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  if (message == host::editor::kInitModule && !qv::lib::bindWallExports())
    return host::editor::kModuleError;
  return qv::moduleEntryPoint(message, appId, "QV90_LIBRARY_COMMANDS", kCommands);
}
