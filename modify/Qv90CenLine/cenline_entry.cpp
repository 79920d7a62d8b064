// The centre-line module Qv90CenLine: its two commands registered at load, the group removed
// and the kept lengths dropped at unload.
#include "modify/centre_line_tools.h"
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"

QV_MODULE_FILE_VERSION("9.0.0.3")

namespace {

constexpr const char* kGroup = "QV90_CENLINE_COMMANDS";

const qv::CommandRow kCommands[] = {
    {"QvCenterLineFillet", "CenterLineFillet", 0, CenterLineFillet},
    {"QvCenterLineExtend", "CenterLineExtend", 0, CenterLineExtend},
};

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, kGroup, kCommands);
}

extern "C" void acrxGetApiVersion() {}
