// The module Qv90Modify3: box cut ("bb") and reference rotate ("rr") registered at load with
// the module's string table, the group removed and the dialog's values reset at unload. Each
// handler is exported under its own name and under the command's local name, so that the
// command-version query finds the module.
#include "host/editor/modules.h"
#include "host/editor/resource_store.h"
#include "modify/box_cut.h"
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"

QV_MODULE_FILE_VERSION("9.0.0.4")

extern "C" {

void BoxCuttingEreaseMove() {
  qv::modify::RunBoxCutCommand();
}

void ReferenceRotate() {
  qv::modify::RunReferenceRotate();
}

void bb() __attribute__((alias("BoxCuttingEreaseMove")));
void rr() __attribute__((alias("ReferenceRotate")));
}

namespace {

constexpr const char* kGroup = "QV90_MODIFY3_COMMANDS";
constexpr int kModuleNameString = 100;

const qv::CommandRow kCommands[] = {
    {"QvBoxCuttingEreaseMove", "bb", 0, BoxCuttingEreaseMove},
    {"QvReferenceRotate", "rr", 0, ReferenceRotate},
};

void addModuleNameString() {
  host::editor::resources().addString(qv::moduleName(), kModuleNameString, "Qv90Modify3");
}

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, kGroup, kCommands, {.atLoad = addModuleNameString});
}
