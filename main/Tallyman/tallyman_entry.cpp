// Entry point of the command counter: attaches its editor reactor while the module is loaded.
#include <memory>

#include "host/editor/modules.h"
#include "host/editor/session.h"
#include "main/Tallyman/command_count_reactor.h"
#include "runtime/module_file_version.h"
#include "runtime/quarvent_location.h"

QV_MODULE_FILE_VERSION("9.6.0.1")

namespace qv::main {
namespace {

std::unique_ptr<CommandCountReactor>& reactor() {
  static std::unique_ptr<CommandCountReactor> r;
  return r;
}

}  // namespace
}  // namespace qv::main

extern "C" int acrxEntryPoint(int message, void* appId) {
  auto& session = host::editor::Session::current();
  auto& reactor = qv::main::reactor();
  switch (message) {
    case host::editor::kInitModule:
      // The version module is bound at load, as an import is, not first inside a command.
      qv::GetQuarventLocation(qv::kRoleInfo);
      if (!reactor) {
        reactor = std::make_unique<qv::main::CommandCountReactor>();
        session.addReactor(reactor.get());
      }
      break;
    case host::editor::kUnloadModule:
      if (reactor) {
        session.removeReactor(reactor.get());
        reactor.reset();
      }
      break;
    default:
      break;
  }
  return host::editor::kModuleOk;
}
