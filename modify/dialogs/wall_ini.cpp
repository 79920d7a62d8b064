// Wall.ini of the install folder.
#include "modify/dialogs/wall_ini.h"

#include <string>

#include "host/os/paths.h"
#include "runtime/install_record.h"

namespace qv::modify::wallini {

std::filesystem::path Path() {
  // Without the record the original wrote to "\Info\Wall.ini", the drive's root.
  const std::string folder = qv::installFolderFromLocation(QVReg().GetLocation());
  if (folder.empty()) return {};
  return host::os::resolveCaseInsensitive(std::filesystem::path(folder) / "Info" / "Wall.ini");
}

}  // namespace qv::modify::wallini
