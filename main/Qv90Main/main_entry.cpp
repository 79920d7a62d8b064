// Entry point of the main module: its command group, and its LISP functions per drawing.
#include <array>

#include "host/editor/modules.h"
#include "main/Qv90Main/main_module.h"
#include "runtime/command_environment.h"
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"
#include "runtime/quarvent_location.h"

// The AutoCAD 2000 build of the 9.0 modules.
QV_MODULE_FILE_VERSION("9.0.0.15")

namespace {

constexpr const char* kGroup = "QV90_MAIN_COMMANDS";

constexpr std::array<qv::CommandRow, 2> kCommands = {{
    {"QvDdStart", "DDSTART", 0, &DDSTART},
    {"QvHelp", "QvHelp", 1, &QvHelp},
}};

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  switch (message) {
    case host::editor::kInitModule:
      qv::setModuleName(static_cast<host::editor::ModuleAppId*>(appId)->name);
      // The version module is bound at load, as an import is, not first inside a command.
      qv::GetQuarventLocation(qv::kRoleInstall);
      qv::registerCommands(kGroup, kCommands);
      // The listing of the command active in each drawing comes with the runtime library.
      qv::registerActiveCmdList();
      break;
    case host::editor::kUnloadModule:
      qv::removeCommands(kGroup);
      qv::removeActiveCmdList();
      break;
    case host::editor::kLoadDrawing:
      RegisterLispFunctions();
      PrepareOpenedDrawing();
      break;
    case host::editor::kUnloadDrawing:
      UnregisterLispFunctions();
      break;
    case host::editor::kInvokeLispFunction:
      // The host fails the LISP call on an error reply.
      return DispatchLispFunction() == host::RTNORM ? host::editor::kModuleOk
                                                    : host::editor::kModuleError;
    default:
      break;
  }
  return host::editor::kModuleOk;
}
