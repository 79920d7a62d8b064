// Where the single-module build reads its data: the install folder first, then Info.
#include "detail/lisp_support_path.h"
#include "host/os/paths.h"
#include "legacy/legacy_module.h"
#include "main/Qv90Main/main_module.h"
#include "runtime/dcl_helpers.h"
#include "runtime/info_data_file.h"
#include "runtime/install_record.h"
#include "runtime/lah_table.h"

namespace qv::legacy {

std::string dataFile(const char* name) {
  const std::string folder = GetInstallFolder();
  const std::string own = qv::existingFile(host::os::joinPath(folder, name));
  std::error_code ec;
  if (std::filesystem::is_regular_file(own, ec)) return own;
  // The Info folder of that same install folder, not the version module's: the two may name
  // different records or folders, and this build reads its files through GetInstallFolder.
  return qv::infoDataFilePath(folder, name).string();
}

std::string& messageBuffer() {
  static std::string buffer;
  return buffer;
}

void prepareModule() {
  qv::setLahTablePath(dataFile("default.lah"));
  qv::detail::PutLispFolderOnSupportPath();
}

const char* MSGTable(int n) {
  if (!qv::main::messageTableText(dataFile("message.dat"), n, messageBuffer())) return nullptr;
  return messageBuffer().c_str();
}

}  // namespace qv::legacy
