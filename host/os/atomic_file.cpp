#include "host/os/atomic_file.h"

#include "host/os/file_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>

namespace host::os {

namespace {

ErrorStatus statusFromErrno(int error) {
  return (error == ENOENT || error == ENOTDIR) ? ErrorStatus::eFileNotFound
                                               : ErrorStatus::eFileAccessErr;
}

// A name no other save of this or another process is using: the target's name, the process
// id, a counter and the clock.
std::filesystem::path temporaryPathBeside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter++) + "-" + std::to_string(ticks & 0xFFFFFF);
  return target.parent_path() / name;
}

}  // namespace

ErrorStatus writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  std::filesystem::path path = target;
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    auto resolved = std::filesystem::weakly_canonical(path, ec);
    if (!ec) path = resolved;
  }
  if (path.filename().empty()) return ErrorStatus::eFileAccessErr;
  if (path.parent_path().empty()) path = std::filesystem::path(".") / path;

  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = temporaryPathBeside(path);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return statusFromErrno(errno);
  }
  if (fd < 0) return ErrorStatus::eFileAccessErr;
  FileDescriptor file(fd);

  // Keep the permissions of the file being replaced.
  struct stat old;
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::fchmod(file.get(), old.st_mode & 07777);
  }

  bool written = writeAll(file.get(), bytes) && ::fsync(file.get()) == 0;
  written = file.close() && written;
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return ErrorStatus::eFileAccessErr;
  }

  // Make the rename itself durable; the new contents are in place whatever this gives.
  int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return ErrorStatus::eOk;
}

ErrorStatus readWholeFile(const std::filesystem::path& path, std::string& out) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return statusFromErrno(errno);
  FileDescriptor file(fd);
  struct stat info;
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) return ErrorStatus::eFileAccessErr;
  // Read straight into out; one spare byte lets the end be seen without growing.
  out.resize(S_ISREG(info.st_mode) ? std::size_t(info.st_size) + 1 : 65536);
  std::size_t used = 0;
  for (;;) {
    if (used == out.size()) out.resize(out.size() * 2);
    ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.clear();
      return ErrorStatus::eFileAccessErr;
    }
    if (n == 0) break;
    used += std::size_t(n);
  }
  out.resize(used);
  return ErrorStatus::eOk;
}

}  // namespace host::os
