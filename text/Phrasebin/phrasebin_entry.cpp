// The text library module: one command.
#include "runtime/module_frame.h"
#include "text/phrasebin.h"

namespace qv::phrasebin {
namespace {

const CommandRow kCommands[] = {
    {"QVPhrasebin", "Text_Library", 0, Text_Library},
};

}  // namespace
}  // namespace qv::phrasebin

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {102, "Text Library"},
};

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, "z_PHRASEBIN", qv::phrasebin::kCommands,
                              {.bitmaps = true, .dialogs = kDialogs});
}
