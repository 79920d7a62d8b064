// The area module: the list window's command and the two measuring commands it queues.
#include <string>

#include "area/area_commands.h"
#include "area/area_list_dialog.h"
#include "host/editor/resource_store.h"
#include "runtime/icon_popup_menu.h"
#include "runtime/module_frame.h"

namespace {

const qv::CommandRow kCommands[] = {
    {"QvArvex", "Arvex", 0, QvArvex},
    {"QvPointingArea", "QvPointingArea", 0, QvPointingArea},
    {"QvDrawAreaBox", "QvDrawAreaBox", 0, QvDrawAreaBox},
};

// Toolbar 203: version 1, 16 x 15 images, the pointing menu's add (32771) and subtract (32772);
// its picture strip is bitmaps/203.bmp.
void registerToolbar() {
  const unsigned short words[] = {1, 16, 15, 2, 32771, 32772};
  std::string bytes;
  for (unsigned short w : words) {
    bytes += static_cast<char>(w & 0xFF);
    bytes += static_cast<char>(w >> 8);
  }
  host::editor::resources().addData(qv::moduleName(), qv::RT_TOOLBAR, 203, bytes);
}

}  // namespace

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {129, "면적계산"},
    {132, "환경 설정"},
};

extern "C" int acrxEntryPoint(int message, void* appId) {
  qv::ModuleHooks hooks;
  hooks.dialogs = kDialogs;
  hooks.bitmaps = true;
  hooks.atLoad = registerToolbar;
  hooks.atUnload = qv::area::dropAreaListWindow;
  return qv::moduleEntryPoint(message, appId, "ACRX_ARVEX", kCommands, hooks);
}
