// The font conversion module: the window and the save-and-purge command.
#include "runtime/module_frame.h"
#include "text/textconv.h"

namespace qv::textconv {
namespace {

const CommandRow kCommands[] = {
    {"QvTextConv", "TextConv", 0, TextConv},
    {"QvTextConvPurge", "QvTextConvPurge", 0, QvTextConvPurge},
};

}  // namespace
}  // namespace qv::textconv

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {129, "Text Style Convert"},
};

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, "ACRX_QVTEXTCONV", qv::textconv::kCommands,
                              {.bitmaps = true, .dialogs = kDialogs});
}
