// The text tools module: eight commands in one group.
#include "runtime/module_frame.h"
#include "text/letterkit.h"

namespace qv::letterkit {
namespace {

const CommandRow kCommands[] = {
    {"QvCharChange", "CharChange", 0, CharChange},
    {"QvNumAlphaDraw", "NumAlphaDraw", 0, NumAlphaDraw},
    {"QvTextSizeModify", "Text_Size_Modify", 0, Text_Size_Modify},
    {"QvTextAllSame", "Text_All_Same", 0, Text_All_Same},
    {"QvTextScaleChange", "TextScaleChange", 0, TextScaleChange},
    {"QvTextChange", "Text_Change", 0, Text_Change},
    {"QvBoxTextDraw", "Box_Text_Draw", 0, Box_Text_Draw},
    {"QvTextBoxDraw", "Text_Box_Draw", 0, Text_Box_Draw},
};

}  // namespace
}  // namespace qv::letterkit

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {129, "영문 & 숫자 그리기"},
};

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, "z_LETTERKIT", qv::letterkit::kCommands,
                              {.bitmaps = true, .dialogs = kDialogs});
}
