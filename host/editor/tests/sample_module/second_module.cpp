// A second module for the module manager's tests: it registers HELLO too, in a group of its
// own, and its HELLO only says which module answered.
#include "host/editor/modules.h"
#include "host/editor/session.h"

namespace {

constexpr const char* kSecondGroup = "QV_SECOND_COMMANDS";

void secondHello() {
  host::editor::Session::current().print("\nHELLO from the second module");
}

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  auto& commands = host::editor::Session::current().commands();
  if (message == host::editor::kInitModule) {
    commands.addCommand(kSecondGroup, "QvHello", "HELLO", host::editor::kCmdModal, &secondHello,
                        static_cast<host::editor::ModuleAppId*>(appId)->name);
  } else if (message == host::editor::kUnloadModule) {
    commands.removeGroup(kSecondGroup);
  }
  return host::editor::kModuleOk;
}
