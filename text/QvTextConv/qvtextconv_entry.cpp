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

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, "ACRX_QVTEXTCONV", qv::textconv::kCommands,
                              {.bitmaps = true});
}
