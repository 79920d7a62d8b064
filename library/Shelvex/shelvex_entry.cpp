// The library manager module: its one command.
#include "library/library_manager.h"
#include "runtime/module_frame.h"

namespace {

const qv::CommandRow kCommands[] = {
    {"QvLibMan", "LibMan", 0, LibMan},
};

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, "z_LibManager", kCommands);
}
