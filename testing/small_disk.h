// A small disk for tests of full-disk failures: a tmpfs of a given size mounted, in a child
// process of its own mount namespace, where the test's body runs.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace qv::testing {

// The exit code of `body` run in a child process with a tmpfs of `bytes` mounted on the
// (existing) folder `mountPoint`; -1 when this machine cannot make one (the test then skips).
inline int onSmallDisk(const std::filesystem::path& mountPoint, std::size_t bytes,
                       const std::function<int()>& body) {
  pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    bool root = ::geteuid() == 0;
    if (::unshare(root ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(200);
    ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    std::string size = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, size.c_str()) != 0) ::_exit(200);
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -2;
  return WEXITSTATUS(status) == 200 ? -1 : WEXITSTATUS(status);
}

// Fills the disk of `path`'s folder with the file `path` until no byte more fits.
inline void fillDisk(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char block[4096] = {};
  for (std::size_t size = sizeof block; size > 0;)
    if (::write(fd, block, size) <= 0) size /= 2;
  ::close(fd);
}

// How a folder's disk fails the writes of a test's body.
enum class DiskFault { kFull, kReadOnly };

// The exit code of `body` run in a child process where `folder` holds what it holds now on a
// small disk of its own, filled to its last byte or made read-only; -1 when this machine
// cannot make one (the test then skips). What the body wrote there is gone when it ends.
inline int onFaultyDisk(const std::filesystem::path& folder, DiskFault fault,
                        const std::function<int()>& body) {
  namespace fs = std::filesystem;
  const fs::path stash = folder.parent_path() / (folder.filename().string() + ".held");
  fs::remove_all(stash);
  fs::copy(folder, stash, fs::copy_options::recursive);
  std::size_t bytes = 256 * 1024;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(stash))
    if (e.is_regular_file()) bytes += e.file_size() + 4096;
  const int rc = onSmallDisk(folder, bytes, [&] {
    std::error_code ec;
    fs::copy(stash, folder, fs::copy_options::recursive, ec);
    if (ec) return 201;
    if (fault == DiskFault::kFull)
      fillDisk(folder / ".filler");
    else if (::mount("none", folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return 202;
    return body();
  });
  fs::remove_all(stash);
  return rc;
}

}  // namespace qv::testing
