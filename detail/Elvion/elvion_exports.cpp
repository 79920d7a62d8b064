// The elevator dialog library: CallElvion shows the dialog with the library's own pictures
// and hands the choices to its caller. It keeps ELEVATOR.INI and reads Default.lah in the
// install's Info folder; without an install record it has nowhere to keep them and refuses.
#include <algorithm>
#include <cstring>

#include "detail/Elvion/elevator_dialog.h"
#include "detail/Elvion/elevator_info.h"
#include "host/editor/modules.h"
#include "host/editor/resource_store.h"
#include "host/editor/session.h"
#include "host/ui/host_dialogs.h"
#include "runtime/install_record.h"
#include "runtime/module_frame.h"

namespace {

constexpr const char* kLibrary = "Elvion";

// The library's pictures, beside it in the module folder, for the call only.
class ElvionPictures {
 public:
  ElvionPictures() {
    if (host::editor::Session::exists())
      if (auto* modules = host::editor::ModuleManager::of(host::editor::Session::current()))
        qv::registerModuleBitmaps({kLibrary, modules->folder() / (std::string(kLibrary) + ".so")});
    host::editor::pushResourceModule(kLibrary);
  }
  ~ElvionPictures() {
    host::editor::popResourceModule();
    host::editor::resources().removeModule(kLibrary);
  }
  ElvionPictures(const ElvionPictures&) = delete;
  ElvionPictures& operator=(const ElvionPictures&) = delete;
};

}  // namespace

extern "C" int CallElvion(ElevatorInfo* info, char* layer, int* colour) {
  const std::string location = QVReg().GetLocation();
  if (location.empty()) {
    host::ui::messageBox("설치 정보를 읽을 수 없습니다.", "엘리베이터 그리기",
                         host::ui::MB_ICONERROR);
    return 0;
  }
  const std::filesystem::path info_folder =
      std::filesystem::path(qv::installFolderFromLocation(location)) / "Info";
  ElvionPictures pictures;
  CElevatorDlg dialog(info_folder / "ELEVATOR.INI", info_folder / "Default.lah");
  if (dialog.doModal() != host::ui::IDOK) return 0;
  if (info) {
    info->type = dialog.type;
    info->anchor = dialog.anchor;
    info->drawType = dialog.drawType;
    info->drawMode = dialog.drawMode;
    info->persons = dialog.persons;
    info->a = dialog.a;
    info->b = dialog.b;
    info->entrance = dialog.entrance;
    info->w = dialog.type == 1 ? dialog.w : 0;
    info->d = dialog.type == 1 ? dialog.d : 0;
  }
  if (layer) {
    const std::size_t n = std::min<std::size_t>(dialog.layer.size(), kElvionLayerMax);
    std::memcpy(layer, dialog.layer.data(), n);
    layer[n] = '\0';
  }
  if (colour) *colour = dialog.color;
  return 1;
}
