// The entry point of module Qv90Draw3: its command group registered at load and removed at unload
// (the frame drops every command's settings).
#include "detail/draw3/draw3_commands.h"
#include "detail/lisp_support_path.h"
#include "runtime/host_calls.h"
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"

QV_MODULE_FILE_VERSION("9.0.0.15")

namespace qv::detail {
namespace {

constexpr const char* kGroup = "QV90_DRAW3_COMMANDS";

const CommandRow kCommands[] = {
    {"QvLeaderDraw", "LeaderDraw", 0, LeaderDraw},
    {"QvLeaderPhrasebin", "LeaderPhrasebin", 0, LeaderPhrasebin},
    {"QvPhrasebin", "Phrasebin", 0, Phrasebin},
    {"QvUnitPlanDraw", "UnitPlanDraw", 0, UnitPlanDraw},
};

}  // namespace
}  // namespace qv::detail

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, qv::detail::kGroup, qv::detail::kCommands,
                              {.atLoad = qv::detail::PutLispFolderOnSupportPath});
}

extern "C" void acrxGetApiVersion() {}
