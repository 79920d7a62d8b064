// The layer manager module: its window, the layer switch commands, layer offset and layer
// change, and the reactors that keep the window in step with the drawing.
#include <string>

#include "host/editor/resource_store.h"
#include "layers/layer_manager_window.h"
#include "layers/layer_switch.h"
#include "runtime/icon_popup_menu.h"
#include "runtime/module_frame.h"

namespace {

const qv::CommandRow kCommands[] = {
    {"QvLayerMgr", "LayerMgr", 1, LayerMgr},
    {"QvLayerCur", "Layer_Cur", 1, Layer_Cur},
    {"QvLayerOff", "Layer_Off", 1, Layer_Off},
    {"QvLayerExceptOff", "Layer_Except_Off", 1, Layer_Except_Off},
    {"QvLayerOn", "Layer_On", 1, Layer_On},
    {"QvLayerFreeze", "Layer_Freeze", 1, Layer_Freeze},
    {"QvLayerExceptFreeze", "Layer_Except_Freeze", 1, Layer_Except_Freeze},
    {"QvLayerThaw", "Layer_Thaw", 1, Layer_Thaw},
    {"QvLayerLock", "Layer_Lock", 1, Layer_Lock},
    {"QvLayerUnLock", "Layer_UnLock", 1, Layer_UnLock},
    {"QvLayerRegen", "LayerRegen", 1, LayerRegen},
    {"QvLayerChange", "Layer_Change", 0, Layer_Change},
    {"QvLayerOffset", "Layer_Offset", 0, Layer_Offset},
};

// Toolbar 203: version 1, 16 x 15 images, the menu commands 32777 to 32788; its picture strip
// is bitmaps/203.bmp.
void atLoad() {
  std::string bytes;
  const auto put = [&](unsigned short w) {
    bytes += static_cast<char>(w & 0xFF);
    bytes += static_cast<char>(w >> 8);
  };
  for (unsigned short w : {1, 16, 15, 12})
    put(w);
  for (unsigned short id = 32777; id <= 32788; ++id)
    put(id);
  host::editor::resources().addData(qv::moduleName(), qv::RT_TOOLBAR, 203, bytes);
  qv::layers::attachReactors();
}

}  // namespace

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {129, "Layer Manager"},
    {155, "Layer Select"},
};

extern "C" int acrxEntryPoint(int message, void* appId) {
  qv::ModuleHooks hooks;
  hooks.dialogs = kDialogs;
  hooks.bitmaps = true;
  hooks.atLoad = atLoad;
  hooks.atUnload = qv::layers::detachReactors;
  hooks.atLoadDrawing = qv::layers::drawingLoaded;
  return qv::moduleEntryPoint(message, appId, "QV90_LAYERMGR_COMMANDS", kCommands, hooks);
}
