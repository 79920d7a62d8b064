#include "host/os/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace host::os {

namespace {

ErrorStatus statusOf(int error) {
  return error == ENOENT || error == ENOTDIR ? ErrorStatus::eFileNotFound
                                             : ErrorStatus::eFileAccessErr;
}

}  // namespace

void FileLock::lock(int fd) {
  if (fd < 0) {
    error_ = errno;
    status_ = statusOf(error_);
    return;
  }
  FileDescriptor owned(fd);
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;  // a signal while waiting: wait again
    error_ = errno;
    status_ = ErrorStatus::eFileAccessErr;
    return;
  }
  fd_ = std::move(owned);
  status_ = ErrorStatus::eOk;
  error_ = 0;
}

FileLock FileLock::onFile(const std::filesystem::path& path) {
  FileLock l;
  l.lock(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  return l;
}

FileLock FileLock::onFolder(const std::filesystem::path& path) {
  FileLock l;
  l.lock(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return l;
}

}  // namespace host::os
