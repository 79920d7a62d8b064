// The version module's entry point: its role table as string resources and its command group.
#include "core/version_module.h"
#include "host/editor/modules.h"
#include "host/editor/resource_store.h"
#include "runtime/install_roles.h"
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"

QV_MODULE_FILE_VERSION("9.6.0.1")

namespace {

constexpr const char* kGroup = "QV96_VERSION_COMMANS";

const qv::CommandRow kCommands[] = {
    {"QVVER", "QVVER", 0, QVVER},
    {"QVCMDVER", "CMDVER", 1, CMDVER},
};

void addRoleTable() {
  for (const qv::RoleString& s : qv::roleStrings())
    host::editor::resources().addString(qv::moduleName(), s.id, s.text);
}

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, kGroup, kCommands, {.atLoad = addRoleTable});
}
