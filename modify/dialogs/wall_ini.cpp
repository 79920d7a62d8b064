// Wall.ini of the install folder.
#include "modify/dialogs/wall_ini.h"

#include <string>

#include "runtime/info_data_file.h"
#include "runtime/install_record.h"

namespace qv::modify::wallini {

std::filesystem::path Path() {
  // Without the record the original wrote to "\Info\Wall.ini", the drive's root.
  const std::string folder = qv::installFolderFromLocation(QVReg().GetLocation());
  if (folder.empty()) return {};
  return qv::infoDataFilePath(folder, "Wall.ini");
}

}  // namespace qv::modify::wallini
