// The layer controller module, shipped as QvLayerConv: the command LayerConv with its sheet of
// the convert, edit and apply pages.
#include "layers/layer_control_sheet.h"
#include "runtime/module_frame.h"

namespace {

const qv::CommandRow kCommands[] = {
    {"QvLayerConv", "LayerConv", 0, qv::layerconv::LayerConv},
};

}  // namespace

extern "C" int acrxEntryPoint(int message, void* appId) {
  qv::ModuleHooks hooks;
  hooks.bitmaps = true;
  // The pictures lie in the folder of the module's own name beside its file.
  hooks.bitmapFolder = "QvLayerControl";
  return qv::moduleEntryPoint(message, appId, "ACRX_QVLAYERCONV", kCommands, hooks);
}
