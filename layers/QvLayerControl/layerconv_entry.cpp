// The layer controller module, shipped as QvLayerConv: the command LayerConv with its sheet of
// the convert, edit and apply pages.
#include "layers/layer_control_sheet.h"
#include "runtime/module_frame.h"

namespace {

const qv::CommandRow kCommands[] = {
    {"QvLayerConv", "LayerConv", 0, qv::layerconv::LayerConv},
};

}  // namespace

// The dialog templates of the module.
const qv::DialogRow kDialogs[] = {
    {145, "도면층 변환"},
    {146, "새 도면층 목록명"},
    {147, "도면층 편집"},
    {148, "도면층 설정 변경"},
};

extern "C" int acrxEntryPoint(int message, void* appId) {
  qv::ModuleHooks hooks;
  hooks.dialogs = kDialogs;
  hooks.bitmaps = true;
  // The pictures lie in the folder of the module's own name beside its file.
  hooks.bitmapFolder = "QvLayerControl";
  return qv::moduleEntryPoint(message, appId, "ACRX_QVLAYERCONV", kCommands, hooks);
}
