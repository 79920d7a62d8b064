// Counting one use of a command in the count file.
#include "main/Tallyman/command_count_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "host/os/ini_file.h"
#include "main/Tallyman/counted_commands.h"
#include "runtime/quarvent_location.h"

namespace qv {

namespace {

constexpr const char* kSection = "COMMAND COUNT";

// Holds an exclusive lock on the count file's folder while it lives. The file itself is
// replaced on every save, so its own inode cannot carry the lock.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace

std::filesystem::path commandCountFile() {
  std::string info = GetQuarventLocation(kRoleInfo);
  if (info.empty()) return {};
  return std::filesystem::path(info) / "QVCMDCNT.LOG";
}

bool countCommand(std::string_view name) {
  std::string key = countedName(name);
  if (key.empty()) return false;
  std::filesystem::path file = commandCountFile();
  if (file.empty()) return false;
  FolderLock lock(file.parent_path());
  if (!lock.held()) return false;
  int count = std::atoi(host::os::getProfileString(kSection, key, "", file).c_str());
  return host::os::writeProfileString(kSection, key, std::to_string(count + 1), file) ==
         host::ErrorStatus::eOk;
}

}  // namespace qv
