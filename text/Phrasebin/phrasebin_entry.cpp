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

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, "z_PHRASEBIN", qv::phrasebin::kCommands,
                              {.bitmaps = true});
}
