// The detail module's entry point: its command group registered at load and removed at unload
// (the frame drops every command's settings).
#include "detail/draw2_commands.h"
#include "detail/lisp_support_path.h"
#include "runtime/host_calls.h"
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"

QV_MODULE_FILE_VERSION("9.0.0.15")

namespace qv::detail {
namespace {

constexpr const char* kGroup = "QV90_DRAW2_COMMANDS";

const CommandRow kCommands[] = {
    {"QvBalconyDraw", "BalconyDraw", 0, BalconyDraw},
    {"QvFootingDraw", "FootingDraw", 0, FootingDraw},
    {"QvGlassWallDraw", "GlassWallDraw", 0, GlassWallDraw},
    {"QvHiddenLineDraw", "HiddenLineDraw", 0, HiddenLineDraw},
    {"QvInsulationOpenMarkDraw", "InsulationOpenMarkDraw", 0, InsulationOpenMarkDraw},
    {"QvToiletDraw", "ToiletDraw", 0, ToiletDraw},
};

}  // namespace
}  // namespace qv::detail

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, qv::detail::kGroup, qv::detail::kCommands,
                              {.atLoad = qv::detail::PutLispFolderOnSupportPath});
}

extern "C" void acrxGetApiVersion() {}
