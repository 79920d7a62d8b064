// The drawing form module: its form window and the commands the window queues.
#include "forms/borderix.h"
#include "runtime/module_frame.h"

namespace {

const qv::CommandRow kCommands[] = {
    {"QvBorderix", "Borderix", 0, Borderix},
    {"QvBorderixBoxPoint", "QvBorderixBoxPoint", 0, QvBorderixBoxPoint},
    {"QvBorderixInsert", "QvBorderixInsert", 0, QvBorderixInsert},
};

}  // namespace

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {101, "도면폼"},
    {107, "글자 환경설정"},
    {182, "위치 설정 삭제"},
};

extern "C" int acrxEntryPoint(int message, void* appId) {
  qv::ModuleHooks hooks;
  hooks.dialogs = kDialogs;
  hooks.bitmaps = true;
  hooks.atUnload = qv::forms::closeFormWindowAtUnload;
  return qv::moduleEntryPoint(message, appId, "ACRX_QVBORDERIX", kCommands, hooks);
}
