// The modify tools module Qv90Modify2: the line clean-up commands and the erase and purge
// tool registered at load; the group and the tool's settings dropped at unload.
#include "modify/erase_purge.h"
#include "modify/multi_joint.h"
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"

QV_MODULE_FILE_VERSION("9.0.0.2")

namespace {

constexpr const char* kGroup = "QV90_MODIFY_COMMANDS";

const qv::CommandRow kCommands[] = {
    {"QvMultiJoint", "MultiJoint", 0, MultiJoint},
    {"QvMultiJointCenter", "MultiJointCenter", 0, MultiJointCenter},
    {"QvMultiJointLayer", "MultiJointLayer", 0, MultiJointLayer},
    {"QvArcToJoint", "ArcToJoint", 0, ArcToJoint},
    {"QvErasePurgeTools", "ErasePurgeTools", 0, ErasePurgeTools},
};

}  // namespace

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {129, "삭제/소거 도구"},
};

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, kGroup, kCommands, {.dialogs = kDialogs});
}

extern "C" void acrxGetApiVersion() {}
