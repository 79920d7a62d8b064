// The entry point of module Qv90SymDraw1: its command group registered at load in the table's
// order, removed with every command's settings at unload.
#include "runtime/module_file_version.h"
#include "runtime/module_frame.h"
#include "symbols/symdraw1/symdraw1_commands.h"

QV_MODULE_FILE_VERSION("9.0.0.15")

namespace qv::symbols {
namespace {

constexpr const char* kGroup = "QV90_SYMDRAW1_COMMANDS";

const CommandRow kCommands[] = {
    {"QvTagSymbolDraw", "TagSymbolDraw", 0, TagSymbolDraw},
    {"QvStructMarkDraw", "StructMarkDraw", 0, StructMarkDraw},
    {"QvWaterRibLineDraw", "WaterRibLineDraw", 0, WaterRibLineDraw},
};

}  // namespace
}  // namespace qv::symbols

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, qv::symbols::kGroup, qv::symbols::kCommands);
}

extern "C" void acrxGetApiVersion() {}
extern "C" void _SetacrxPtp() {}
