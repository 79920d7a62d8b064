// The older build of the area in pyeong: its own group with the one command Hanmet, which it
// adds and removes through its two exports.
#include "area/hanmet.h"
#include "runtime/module_frame.h"

namespace {

constexpr const char* kGroup = "z_QV7ks_Hanmet";

const qv::CommandRow kCommands[] = {
    {"Hanmet", "Hanmet", 0, qv::calc::olderHanmetCommand},
};

}  // namespace

extern "C" void HanmetAddCommand() {
  qv::registerCommands(kGroup, kCommands);
}

extern "C" void HanmetRemoveCommand() {
  qv::removeCommands(kGroup);
}

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {200, "Area Py"},
};

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, kGroup, kCommands, {.dialogs = kDialogs});
}
