// The entry point of module Qv90Hatch: its command group registered at load and removed at unload
// (the frame drops both commands' settings).
#include "detail/hatch/hatch_commands.h"
#include "detail/lisp_support_path.h"
#include "runtime/host_calls.h"
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"

QV_MODULE_FILE_VERSION("9.0.0.15")

namespace qv::detail {
namespace {

constexpr const char* kGroup = "QV90_HATCH_COMMANDS";

const CommandRow kCommands[] = {
    {"QvHatchDraw", "HatchDraw", 0, [] { HatchDraw(); }},
    {"QvWallHatchDraw", "WallHatchDraw", 0, [] { WallHatchDraw(); }},
};

}  // namespace
}  // namespace qv::detail

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, qv::detail::kGroup, qv::detail::kCommands,
                              {.atLoad = qv::detail::PutLispFolderOnSupportPath});
}

extern "C" void acrxGetApiVersion() {}
