// The calculation tools: the text calculator and its two commands that read and write texts.
#include "area/calc_commands.h"
#include "area/calc_dialog.h"
#include "runtime/module_frame.h"

extern "C" void TextCalc() {
  qv::calc::textCalc();
}

namespace {

const qv::CommandRow kCommands[] = {
    {"QvTextCalc", "TextCalc", 0, TextCalc},
    {"QvTextOut", "TextOut", 0, qv::calc::textOut},
    {"QvTextSel", "TextSel", 0, qv::calc::textSel},
};

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  qv::ModuleHooks hooks;
  hooks.atUnload = qv::calc::closeCalculator;
  return qv::moduleEntryPoint(message, appId, "QV96_CALC_COMMANDS", kCommands, hooks);
}
