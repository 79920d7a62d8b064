#include "host/os/atomic_file.h"

#include "host/os/codepage.h"
#include "host/os/file_descriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace host::os {

namespace {

thread_local WriteFailure lastFailure = WriteFailure::kNone;

ErrorStatus statusFromErrno(int error) {
  return (error == ENOENT || error == ENOTDIR) ? ErrorStatus::eFileNotFound
                                               : ErrorStatus::eFileAccessErr;
}

// Renames `temporary` over `target` and makes the rename itself durable (the new contents are in
// place whatever the folder's sync gives): the errno of a failed rename, else 0.
int renameDurably(std::filesystem::path& temporary, const std::filesystem::path& target) {
  if (::rename(temporary.c_str(), target.c_str()) != 0) return errno;
  temporary.clear();
  int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return 0;
}

WriteFailure failureFromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return WriteFailure::kNoFolder;
    case ENOSPC:
    case EDQUOT:
      return WriteFailure::kDiskFull;
    case EROFS:
      return WriteFailure::kReadOnly;
    case EACCES:
    case EPERM:
      return WriteFailure::kDenied;
    case EFBIG:
      return WriteFailure::kTooLarge;
    default:
      return WriteFailure::kOther;
  }
}

ErrorStatus failWith(WriteFailure failure) {
  lastFailure = failure;
  return failure == WriteFailure::kNoFolder ? ErrorStatus::eFileNotFound
                                            : ErrorStatus::eFileAccessErr;
}

// Temporaries of a target are named ".NAME.tmp-PID-..." after the process that writes them.
std::string temporaryPrefix(const std::filesystem::path& target) {
  return "." + target.filename().string() + ".tmp-";
}

// A name no other save of this or another process is using: the target's name, the process
// id, a counter and the clock.
std::filesystem::path temporaryPathBeside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  std::string name = temporaryPrefix(target) + std::to_string(::getpid()) + "-" +
                     std::to_string(counter++) + "-" + std::to_string(ticks & 0xFFFFFF);
  return target.parent_path() / name;
}

// The target's own write permission, as other programs check it before replacing a file
// (root included: a file nobody may write is read-only to it too).
WriteFailure checkTarget(const std::filesystem::path& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return WriteFailure::kNone;  // a new file
  if (!S_ISREG(info.st_mode)) return WriteFailure::kOther;
  if (::access(path.c_str(), W_OK) != 0)
    return errno == EACCES || errno == EROFS ? WriteFailure::kReadOnly : failureFromErrno(errno);
  if ((info.st_mode & 0222) == 0) return WriteFailure::kReadOnly;
  return WriteFailure::kNone;
}

// A temporary beside the file a save replaces, renamed over it by commit().
class Replacement {
 public:
  ErrorStatus open(const std::filesystem::path& target) {
    path_ = target;
    std::error_code ec;
    if (std::filesystem::is_symlink(path_, ec)) {
      auto resolved = std::filesystem::weakly_canonical(path_, ec);
      if (!ec) path_ = resolved;
    }
    if (path_.filename().empty()) return failWith(WriteFailure::kOther);
    if (path_.parent_path().empty()) path_ = std::filesystem::path(".") / path_;
    if (WriteFailure f = checkTarget(path_); f != WriteFailure::kNone) return failWith(f);
    removeDeadSaveTemporaries(path_);

    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
      temporary_ = temporaryPathBeside(path_);
      fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 && errno != EEXIST) return failWith(failureFromErrno(errno));
    }
    if (fd < 0) return failWith(WriteFailure::kOther);
    file_ = FileDescriptor(fd);
    keepPermissions();
    return ErrorStatus::eOk;
  }
  ~Replacement() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
  }
  Replacement() = default;
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  int fd() const { return file_.get(); }
  const std::filesystem::path& temporary() const { return temporary_; }
  // Closes the temporary for another program to write.
  void closeForProducer() { file_.reset(); }

  // Flushes the temporary to disk and renames it over the target, `beforeReplace` run between.
  ErrorStatus commit(const std::function<void()>& beforeReplace = {}) {
    if (file_.get() < 0) {
      file_ = FileDescriptor(::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC));
      if (file_.get() < 0) return failWith(failureFromErrno(errno));
      keepPermissions();  // the producer may have made the file anew
    }
    if (::fsync(file_.get()) != 0) return failWith(failureFromErrno(errno));
    if (!file_.close()) return failWith(failureFromErrno(errno));
    if (beforeReplace) beforeReplace();
    if (int error = renameDurably(temporary_, path_)) return failWith(failureFromErrno(error));
    lastFailure = WriteFailure::kNone;
    return ErrorStatus::eOk;
  }

 private:
  // Keep the permissions of the file being replaced.
  void keepPermissions() {
    struct stat old;
    if (::stat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode))
      ::fchmod(file_.get(), old.st_mode & 07777);
  }

  std::filesystem::path path_, temporary_;
  FileDescriptor file_;
};

// Flushes a file being written to the disk on a thread of its own, each time asked, so that the
// disk's own cache is emptied while the rest is made and the flush at the end waits for little
// more than the last stretch. A failed flush is kept: the one at the end may not see it again.
class BackgroundFlush {
 public:
  explicit BackgroundFlush(int fd) : fd_(fd) {}
  ~BackgroundFlush() { finish(); }
  BackgroundFlush(const BackgroundFlush&) = delete;
  BackgroundFlush& operator=(const BackgroundFlush&) = delete;

  void request() {
    {
      std::lock_guard lock(mutex_);
      asked_ = true;
    }
    if (!thread_.joinable())
      thread_ = std::thread([this] { run(); });
    else
      wake_.notify_one();
  }
  // Waits for the flush under way; the errno of the first failed one, or 0.
  int finish() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    return failure_;
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return asked_ || stopping_; });
      if (stopping_) return;
      asked_ = false;
      lock.unlock();
      const int result = ::fdatasync(fd_);
      const int error = errno;
      lock.lock();
      if (result != 0 && failure_ == 0) failure_ = error;
    }
  }

  const int fd_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool asked_ = false;
  bool stopping_ = false;
  int failure_ = 0;
  std::thread thread_;
};

}  // namespace

void removeDeadSaveTemporaries(const std::filesystem::path& target) {
  std::string prefix = temporaryPrefix(target);
  const std::filesystem::path beside =
      target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  DIR* folder = ::opendir(beside.c_str());
  if (!folder) return;
  while (const dirent* entry = ::readdir(folder)) {
    std::string_view name = entry->d_name;
    if (name.substr(0, prefix.size()) != prefix) continue;
    name.remove_prefix(prefix.size());
    pid_t pid = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (ec != std::errc() || end == name.data() + name.size() || *end != '-' || pid <= 0 ||
        pid == ::getpid())
      continue;
    if (::kill(pid, 0) != 0 && errno == ESRCH) ::unlinkat(::dirfd(folder), entry->d_name, 0);
  }
  ::closedir(folder);
}

ErrorStatus writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  Replacement file;
  ErrorStatus es = file.open(target);
  if (es != ErrorStatus::eOk) return es;
  if (!writeAll(file.fd(), bytes)) return failWith(failureFromErrno(errno));
  return file.commit();
}

ErrorStatus writeFileAtomicallyFrom(const std::filesystem::path& target,
                                    const std::function<ErrorStatus(const ByteSink& put)>& produce,
                                    const std::function<void()>& beforeReplace) {
  Replacement file;
  ErrorStatus es = file.open(target);
  if (es != ErrorStatus::eOk) return es;
  // The disk starts on what is written while the rest is made, so that the flush at the end
  // waits for little more than the last stretch.
  constexpr off_t kWritebackBytes = off_t(16) << 20;
  off_t written = 0, queued = 0;
  int failure = 0;
  BackgroundFlush flush(file.fd());
  es = produce([&](std::string_view bytes) {
    if (!writeAll(file.fd(), bytes)) {
      failure = errno;
      return false;
    }
    written += off_t(bytes.size());
    if (written - queued >= kWritebackBytes) {
      ::sync_file_range(file.fd(), queued, written - queued, SYNC_FILE_RANGE_WRITE);
      queued = written;
      flush.request();
    }
    return true;
  });
  if (const int flushFailure = flush.finish(); failure == 0) failure = flushFailure;
  if (failure != 0) return failWith(failureFromErrno(failure));
  if (es != ErrorStatus::eOk) {
    lastFailure = WriteFailure::kNone;
    return es;
  }
  return file.commit(beforeReplace);
}

ErrorStatus writeFileAtomicallyWith(
    const std::filesystem::path& target,
    const std::function<ErrorStatus(const std::filesystem::path& temporary)>& produce) {
  Replacement file;
  ErrorStatus es = file.open(target);
  if (es != ErrorStatus::eOk) return es;
  file.closeForProducer();
  es = produce(file.temporary());
  if (es != ErrorStatus::eOk) {
    // The producer's own reason is not known; a disk with no block left is the likely one.
    struct statvfs disk;
    bool full = ::statvfs(file.temporary().parent_path().c_str(), &disk) == 0 && disk.f_bavail == 0;
    lastFailure = full ? WriteFailure::kDiskFull : WriteFailure::kOther;
    return es;
  }
  return file.commit();
}

StagedCopy::~StagedCopy() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

ErrorStatus StagedCopy::stage(const std::filesystem::path& source,
                              const std::filesystem::path& target) {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  target_ = target;
  if (target_.filename().empty()) return failWith(WriteFailure::kOther);
  if (target_.parent_path().empty()) target_ = std::filesystem::path(".") / target_;
  // The target's own entry, not what a link there points to.
  struct stat info;
  if (::lstat(target_.c_str(), &info) == 0 && !S_ISLNK(info.st_mode)) {
    if (WriteFailure f = checkTarget(target_); f != WriteFailure::kNone) return failWith(f);
  }
  FileDescriptor from(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (from.get() < 0) return failWith(failureFromErrno(errno));
  if (::fstat(from.get(), &info) != 0 || !S_ISREG(info.st_mode))
    return failWith(WriteFailure::kOther);
  removeDeadSaveTemporaries(target_);

  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary_ = temporaryPathBeside(target_);
    fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) {
      temporary_.clear();
      return failWith(failureFromErrno(errno));
    }
  }
  if (fd < 0) {
    temporary_.clear();
    return failWith(WriteFailure::kOther);
  }
  FileDescriptor to(fd);
  ::fchmod(to.get(), info.st_mode & 07777);
  std::string buffer(std::size_t(1) << 18, '\0');
  for (;;) {
    ssize_t n = ::read(from.get(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failWith(failureFromErrno(errno));
    if (n == 0) break;
    if (!writeAll(to.get(), std::string_view(buffer.data(), std::size_t(n))))
      return failWith(failureFromErrno(errno));
  }
  if (::fsync(to.get()) != 0 || !to.close()) return failWith(failureFromErrno(errno));
  lastFailure = WriteFailure::kNone;
  return ErrorStatus::eOk;
}

ErrorStatus StagedCopy::commit() {
  if (temporary_.empty()) return failWith(WriteFailure::kOther);
  if (int error = renameDurably(temporary_, target_)) return failWith(failureFromErrno(error));
  lastFailure = WriteFailure::kNone;
  return ErrorStatus::eOk;
}

void failWritesPastSizeLimit() {
  ::signal(SIGXFSZ, SIG_IGN);
}

WriteFailure lastWriteFailure() {
  return lastFailure;
}

ErrorStatus noteWriteFailure(int error) {
  return failWith(failureFromErrno(error));
}

WriteFailure writeFailureOf(int error) {
  return failureFromErrno(error);
}

const char* writeFailureText(WriteFailure failure) {
  switch (failure) {
    case WriteFailure::kNone:
      return "";
    case WriteFailure::kNoFolder:
      return "no such folder";
    case WriteFailure::kReadOnly:
      return "the file is read-only";
    case WriteFailure::kDenied:
      return "permission denied";
    case WriteFailure::kDiskFull:
      return "disk full";
    case WriteFailure::kTooLarge:
      return "the file size limit is reached";
    case WriteFailure::kOther:
      break;
  }
  return "write error";
}

const char* writeFailureReason(WriteFailure failure) {
  switch (failure) {
    case WriteFailure::kNone:
      return "";
    case WriteFailure::kNoFolder:
      return "폴더가 없습니다.";
    case WriteFailure::kReadOnly:
      return "읽기 전용 파일입니다.";
    case WriteFailure::kDenied:
      return "쓰기 권한이 없습니다.";
    case WriteFailure::kDiskFull:
      return "디스크가 가득 찼습니다.";
    case WriteFailure::kTooLarge:
      return "파일 크기 한도에 이르렀습니다.";
    case WriteFailure::kOther:
      break;
  }
  return "쓰기 오류가 났습니다.";
}

ErrorStatus readWholeFile(const std::filesystem::path& path, std::string& out) {
  out.clear();
  // A FIFO or a device would block the open or the read for ever: only regular files are
  // opened (without waiting, in case one was put in the file's place meanwhile) and read.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return statusFromErrno(errno);
  if (!S_ISREG(info.st_mode)) return ErrorStatus::eFileAccessErr;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return statusFromErrno(errno);
  FileDescriptor file(fd);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return ErrorStatus::eFileAccessErr;
  // Read straight into out; one spare byte lets the end be seen without growing.
  out.resize(std::size_t(info.st_size) + 1);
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

ErrorStatus readTextFile(const std::filesystem::path& path, std::string& out,
                         std::vector<std::string>* badLines) {
  std::string bytes;
  out.clear();
  const ErrorStatus es = readWholeFile(path, bytes);
  if (es != ErrorStatus::eOk) return es;
  std::vector<BadLine> bad;
  const TextFileCoding coding = utf8OrCp949ToUtf8(bytes, out, badLines ? &bad : nullptr);
  for (const BadLine& line : bad)
    badLines->push_back(badLineMessage(path.string(), coding, line));
  return es;
}

}  // namespace host::os
