// The calculation tools: the text calculator, its two commands that read and write texts, and
// the area in pyeong.
#include "area/calc_commands.h"
#include "area/calc_dialog.h"
#include "area/hanmet.h"
#include "runtime/module_frame.h"

extern "C" void TextCalc() {
  qv::calc::textCalc();
}

extern "C" void Hanmet() {
  qv::calc::hanmetCommand();
}

namespace {

const qv::CommandRow kCommands[] = {
    {"QvTextCalc", "TextCalc", 0, TextCalc},
    {"QvTextOut", "TextOut", 0, qv::calc::textOut},
    {"QvTextSel", "TextSel", 0, qv::calc::textSel},
    {"QvHanmet", "Hanmet", 0, Hanmet},
};

}  // namespace

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {101, "계산기"},
    {600, "Area Py"},
};

extern "C" int acrxEntryPoint(int message, void* appId) {
  qv::ModuleHooks hooks;
  hooks.dialogs = kDialogs;
  hooks.atUnload = qv::calc::closeCalculator;
  return qv::moduleEntryPoint(message, appId, "QV96_CALC_COMMANDS", kCommands, hooks);
}
