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

namespace qv::main {
namespace {

constexpr const char* kGroup = "QV90_MAIN_COMMANDS";

constexpr std::array<CommandRow, 2> kCommands = {{
    {"QvDdStart", "DDSTART", 0, &DDSTART},
    {"QvHelp", "QvHelp", 1, &QvHelp},
}};

// The version module is bound at load, as an import is, not first inside a command; the
// listing of the command active in each drawing comes with the runtime library; HELP says what
// each product command does.
void atLoad() {
  GetQuarventLocation(kRoleInstall);
  registerActiveCmdList();
  describeProductCommands();
}

// Each drawing gets the module's LISP functions and starts prepared.
void atLoadDrawing() {
  RegisterLispFunctions();
  prepareOpenedDrawing();
}

}  // namespace
}  // namespace qv::main

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, qv::main::kGroup, qv::main::kCommands,
                              {.atLoad = qv::main::atLoad,
                               .atUnload = qv::removeActiveCmdList,
                               .atLoadDrawing = qv::main::atLoadDrawing,
                               .atUnloadDrawing = qv::main::UnregisterLispFunctions,
                               .invokeLisp = qv::main::DispatchLispFunction});
}
