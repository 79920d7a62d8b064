// The modify tools module's entry point: the four tool-menu commands and the recovery command
// registered at load; at unload the group removed and the kept tool state dropped.
#include "modify/modify_tools.h"
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"

QV_MODULE_FILE_VERSION("9.0.0.1")

namespace {

constexpr const char* kGroup = "QV90_MODIFY1_COMMANDS";

const qv::CommandRow kCommands[] = {
    {"QvModifyTools", "ModifyTools", 0, ModifyTools},
    {"QvModifyTools1", "ModifyTools1", 0, ModifyTools1},
    {"QvModifyTools2", "ModifyTools2", 0, ModifyTools2},
    {"QvModifyTools3", "ModifyTools3", 0, ModifyTools3},
    {"QvRecoverEntityTools", "RecoverEntityTools", 0, RecoverEntityTools},
};

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, kGroup, kCommands);
}
