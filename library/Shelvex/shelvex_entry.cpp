// The library manager module: its one command.
#include "library/library_manager.h"
#include "runtime/module_frame.h"

namespace {

const qv::CommandRow kCommands[] = {
    {"QvLibMan", "LibMan", 0, LibMan},
};

}  // namespace

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {130, "라이브러리"},
    {136, "폴더 선택"},
    {137, "도면 변환..."},
};

extern "C" int acrxEntryPoint(int message, void* appId) {
  return qv::moduleEntryPoint(message, appId, "z_LibManager", kCommands, {.dialogs = kDialogs});
}
