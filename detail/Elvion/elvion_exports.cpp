// The elevator dialog library: CallElvion shows the dialog with the library's own pictures
// and hands the choices to its caller. It keeps ELEVATOR.INI in the install's Info folder and
// reads Default.lah in the install folder; without an install record it has nowhere to keep them
// and refuses.
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "detail/Elvion/elevator_dialog.h"
#include "detail/Elvion/elevator_info.h"
#include "host/os/paths.h"
#include "host/ui/host_dialogs.h"
#include "runtime/info_data_file.h"
#include "runtime/install_record.h"
#include "runtime/library_pictures.h"

namespace qv::detail {
namespace {

constexpr const char* kLibrary = "Elvion";

}  // namespace
}  // namespace qv::detail

extern "C" int CallElvion(ElevatorInfo* info, char* layer, int* colour) {
  const std::string location = QVReg().GetLocation();
  if (location.empty()) {
    host::ui::messageBox("설치 정보를 읽을 수 없습니다.", "엘리베이터 그리기",
                         host::ui::MB_ICONERROR);
    return 0;
  }
  // The library reads the install record itself, not through the version module, so its Info
  // folder is the one beside the record's Location; the layer table is the install folder's own.
  const std::filesystem::path install = qv::installFolderFromLocation(location);
  qv::LibraryPictures pictures(qv::detail::kLibrary);
  qv::detail::CElevatorDlg dialog(qv::infoDataFilePath(install, "ELEVATOR.INI"),
                                  host::os::resolveCaseInsensitive(install / "Default.lah"));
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
