// Counting one use of a command in the count file.
#include "main/Tallyman/command_count_file.h"

#include <cstdlib>
#include <string>

#include "host/os/file_lock.h"
#include "host/os/ini_file.h"
#include "main/Tallyman/counted_commands.h"
#include "runtime/info_data_file.h"
#include "runtime/quarvent_location.h"

namespace qv::main {

namespace {

constexpr const char* kSection = "COMMAND COUNT";

}  // namespace

std::filesystem::path commandCountFile() {
  std::string info = GetQuarventLocation(kRoleInfo);
  if (info.empty()) return {};
  return infoDataFilePath("QVCMDCNT.LOG");
}

bool countCommand(std::string_view name) {
  std::string key = countedName(name);
  if (key.empty()) return false;
  std::filesystem::path file = commandCountFile();
  if (file.empty()) return false;
  // The file is replaced on every save, so its own inode cannot carry the lock: its folder does.
  host::os::FileLock lock = host::os::FileLock::onFolder(file.parent_path());
  if (!lock.held()) return false;
  int count = std::atoi(host::os::getProfileString(kSection, key, "", file).c_str());
  return host::os::writeProfileString(kSection, key, std::to_string(count + 1), file) ==
         host::ErrorStatus::eOk;
}

}  // namespace qv::main
