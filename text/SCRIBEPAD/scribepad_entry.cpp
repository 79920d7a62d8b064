// The text editor module: one command group. An earlier build registered the same handler as
// QvText in the group Z_SCRIBEPAD; one group is enough, so only this one is registered.
#include "runtime/module_frame.h"
#include "text/scribepad.h"

namespace qv::scribepad {
namespace {

const CommandRow kCommands[] = {{"QvTextEdit", "TextEdit", 0, TextEdit}};

}  // namespace
}  // namespace qv::scribepad

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {108, "편집기"},
};

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, "QV95_SCRIBEPAD_COMMANDS", qv::scribepad::kCommands,
                              {.bitmaps = true, .dialogs = kDialogs});
}
