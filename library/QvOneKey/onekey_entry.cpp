// The command-alias module: its one command, with the pictures of the dialog's buttons.
#include "library/one_key.h"
#include "runtime/module_frame.h"

namespace {

const qv::CommandRow kCommands[] = {
    {"QvOneKey", "OneKey", 0, OneKey},
};

}  // namespace

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {129, "QuarVent One Key"},
};

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, "ACRX_QVONEKEY", kCommands,
                              {.bitmaps = true, .dialogs = kDialogs});
}
