/*
 * Copies a file or a folder tree, with progress reports and a control that another thread can
 * pause or stop. copyFile and copyTree find the source, resolve the target, set the total and hand
 * over to a Copier, which walks the folders and writes each file to a temporary one that then
 * takes the target's place. Failures are collected in the report and the walk goes on; a stop ends
 * it. Pause and stop are looked at between blocks and files, on the copying thread, where the
 * progress callback also runs.
 */
#include "host/os/tree_copy.h"

#include "host/os/file_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>

#include "host/os/paths.h"
#include "host/os/text_columns.h"

namespace host::os {

namespace fs = std::filesystem;

// Nobody is notified, because pausing cannot end a wait; the copier notices at its next
// waitWhilePaused().
void CopyControl::pause() {
  std::lock_guard lock(mutex_);
  paused_ = true;
}

void CopyControl::resume() {
  {
    std::lock_guard lock(mutex_);
    paused_ = false;
  }
  // Notified after the lock is released, so the woken copier need not wait for the mutex again.
  changed_.notify_all();
}

void CopyControl::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
}

// Tells of the pause alone: a stop during a pause leaves this true.
bool CopyControl::isPaused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

bool CopyControl::isStopped() const {
  std::lock_guard lock(mutex_);
  return stopped_;
}

bool CopyControl::waitWhilePaused() {
  std::unique_lock lock(mutex_);
  // The condition is tested under the lock, so a resume or stop just before the wait is not missed
  // and a chance wakeup does not end the pause. A stop ends the wait even while paused_ is still
  // set.
  changed_.wait(lock, [this] { return !paused_ || stopped_; });
  return !stopped_;
}

namespace {

// The kind is that of the entry itself: a link to a folder has isLink set and isFolder not.
struct Entry {
  std::string name;
  bool isFolder;
  bool isLink;
};

// Every entry of folder, links flagged and never followed, in the order listFolder gives.
std::vector<Entry> folderEntries(const fs::path& folder) {
  std::vector<Entry> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Kept apart from ec, so one entry whose kind cannot be read does not end the listing.
    std::error_code kindError;
    const fs::file_type type = it->symlink_status(kindError).type();
    entries.push_back({it->path().filename().string(), type == fs::file_type::directory,
                       type == fs::file_type::symlink});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    int order = compareCp949NoCase(a.name, b.name);
    // Names that differ only in case compare equal above; the exact comparison gives them a fixed
    // order.
    return order != 0 ? order < 0 : compareCp949(a.name, b.name) < 0;
  });
  return entries;
}

// A name that stays in its folder when joined to it.
bool isPlainName(const std::string& name) {
  // "." and ".." would lead to the folder itself or its parent, and a slash to some other folder.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// The state of one copy run. It keeps references to the options and the callback, so both must
// outlive it, and bytesTotal is to be set before copying starts. report.stopped is not only a
// result: it is the flag that makes every level of the walk return.
class Copier {
 public:
  Copier(const CopyOptions& options, CopyControl* control, const CopyProgressCallback& progress)
      : options_(options), control_(control), progress_(progress) {}

  CopyReport report;
  std::uint64_t bytesTotal = 0;

  // Copies the entries of source into target, a folder that is no link. Each target is target
  // joined with one plain name; no link is followed or replaced on either side.
  void copyFolder(const fs::path& source, const fs::path& target) {
    // Target names by their folded form, so that an existing "LISP" takes the files of "Lisp":
    // of several that match, the same spelling wins, else the first in byte order.
    std::map<std::string, std::vector<std::string>> existing;
    std::error_code ec;
    for (fs::directory_iterator it(target, ec), end; !ec && it != end; it.increment(ec)) {
      std::string name = it->path().filename().string();
      // Filled once, before anything is copied, so names this copy creates are not matched:
      // "a.txt" and "A.txt" of one source folder stay two files in an empty target.
      existing[lowerCp949(name)].push_back(std::move(name));
    }
    for (auto& [folded, names] : existing)
      std::sort(names.begin(), names.end());
    for (const Entry& entry : folderEntries(source)) {
      if (report.stopped) return;
      const fs::path from = source / entry.name;
      if (entry.isLink || !isPlainName(entry.name)) {
        fail(from, target / entry.name, WriteFailure::kOther);
        continue;
      }
      std::string name = entry.name;
      if (auto match = existing.find(lowerCp949(entry.name)); match != existing.end()) {
        const auto& names = match->second;
        name = std::find(names.begin(), names.end(), entry.name) != names.end() ? entry.name
                                                                                : names.front();
      }
      const fs::path to = target / name;
      if (!entry.isFolder) {
        copyOneFile(from, to);
        continue;
      }
      std::error_code made, kind;
      // Created only where nothing stands, then looked at again: the second look catches a failed
      // creation, a file and a link alike. made holds an error only if the creation was tried and
      // failed.
      if (fs::symlink_status(to, kind).type() == fs::file_type::not_found)
        fs::create_directory(to, made);
      if (fs::symlink_status(to, kind).type() != fs::file_type::directory) {
        fail(from, to, made ? writeFailureOf(made.value()) : WriteFailure::kOther);
        bytesDone_ += treeSize(from);  // its files count as done, as failed files do
        continue;
      }
      copyFolder(from, to);
    }
  }

  void copyOneFile(const fs::path& source, const fs::path& target) {
    if (!goOn()) return;
    struct stat info, existing;
    // lstat looks at the entry itself, so a link is refused here even if it points to a regular
    // file.
    if (::lstat(source.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
      fail(source, target, WriteFailure::kOther);
      return;
    }
    // A link or a folder where the file goes is neither followed nor replaced.
    if (::lstat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
      fail(source, target, WriteFailure::kOther);
      bytesDone_ += std::uint64_t(info.st_size);
      tell(source, std::uint64_t(info.st_size), std::uint64_t(info.st_size));
      return;
    }
    const std::uint64_t size = std::uint64_t(info.st_size);
    const std::uint64_t base = bytesDone_;
    tell(source, 0, size);
    // A pause or stop made in the start report takes effect here, before a temporary file exists.
    if (!goOn()) return;
    std::uint64_t done = 0;
    std::error_code ec;
    WriteFailure why = WriteFailure::kNone;
    // With overwrite off, an existing file is counted as kept and its contents are not compared.
    if (!options_.overwrite && fs::exists(fs::symlink_status(target, ec))) {
      ++report.filesKept;
    } else if (copyContents(source, target, info, size, done, why)) {
      ++report.filesCopied;
    } else if (!report.stopped) {
      // copyContents also returns false on a stop, which must not be listed as a failure.
      fail(source, target, why);
    }
    if (report.stopped) return;
    // Copied, kept or failed, the file now counts with its full size. Until here bytesDone_ stood
    // still and tell() added the part done.
    bytesDone_ = base + size;
    if (done != size) tell(source, size, size);
  }

 private:
  // Blocks while the control is paused. Without a control it never waits, and the copy runs to its
  // end.
  bool goOn() {
    if (control_ && !control_->waitWhilePaused()) report.stopped = true;
    return !report.stopped;
  }

  void tell(const fs::path& file, std::uint64_t fileDone, std::uint64_t fileTotal) {
    if (!progress_) return;
    CopyProgress p;
    p.bytesDone = bytesDone_ + fileDone;
    p.bytesTotal = bytesTotal;
    p.currentFile = file;
    p.fileBytesDone = fileDone;
    p.fileBytesTotal = fileTotal;
    progress_(p);
  }

  // Copies to a temporary file beside target and renames it over target; done counts the
  // bytes copied. False on failure or stop, with the temporary file removed and `why` saying
  // why a failure failed.
  bool copyContents(const fs::path& source, const fs::path& target, const struct stat& info,
                    std::uint64_t size, std::uint64_t& done, WriteFailure& why) {
    why = WriteFailure::kOther;  // a source that cannot be read
    // O_NOFOLLOW makes the open fail if the source became a link after copyOneFile looked at it.
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (in.get() < 0) return false;
    // A bare file name has no parent path, and stands for a file in the current folder.
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    fs::path temporary;
    // Made in the target's own folder because a rename cannot cross file systems. For "b.dat" the
    // name begins with ".b.dat.copy-".
    if (ErrorStatus made =
            createTemporaryFile(folder, "." + target.filename().string() + ".copy-", temporary);
        !ok(made)) {
      why = made == ErrorStatus::eFileNotFound ? WriteFailure::kNoFolder : writeFailureOf(errno);
      return false;
    }
    FileDescriptor out(::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    int error = out.get() >= 0 ? 0 : errno;
    bool copied = error == 0, readFailed = false;
    // At least one byte: a read into an empty block returns 0, which would pass for the end of the
    // file.
    std::string block(std::max<std::size_t>(options_.blockBytes, 1), '\0');
    while (copied) {
      ssize_t n = ::read(in.get(), block.data(), block.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        copied = n == 0;
        // A read error is not stored in error, so the reason stays kOther and the target's disk is
        // not blamed.
        readFailed = !copied;
        break;
      }
      copied = writeAll(out.get(), std::string_view(block.data(), std::size_t(n)));
      // Saved at once, since the callback run by tell() may change errno.
      if (!copied) error = errno;
      done += std::uint64_t(n);
      // A source that grows during the copy can give more than size bytes; the report is capped at
      // size.
      tell(source, std::min(done, size), size);
      // A stop leaves error at 0, so no write failure is made up for it below.
      if (!goOn()) copied = false;
    }
    if (copied) {
      // Times are set after the last write, which would itself change the modification time.
      const struct timespec times[2] = {info.st_atim, info.st_mtim};
      ::fchmod(out.get(), (info.st_mode & 07777) | S_IWUSR);
      ::futimens(out.get(), times);
      // The data must reach the disk before the rename, or a crash could leave the target's name
      // on incomplete contents.
      copied = ::fsync(out.get()) == 0;
      if (!copied) error = errno;
    }
    // Closing can still report a failed write, so it comes before the target is replaced.
    if (out.get() >= 0 && !out.close() && copied) {
      copied = false;
      error = errno;
    }
    // Up to this call the old target is untouched, so every failure or stop before it leaves the
    // older copy whole.
    if (copied && !ok(replaceFile(target, temporary))) {
      copied = false;
      error = errno;
    }
    if (!copied) {
      ::unlink(temporary.c_str());
      if (!readFailed && error != 0) why = writeFailureOf(error);
      return false;
    }
    return true;
  }

  // Both lists grow together, so one index gives a source, its target and the reason.
  void fail(const fs::path& source, const fs::path& target, WriteFailure why) {
    report.failed.push_back(source);
    report.failures.push_back({target, why});
  }

  const CopyOptions& options_;
  CopyControl* control_;
  const CopyProgressCallback& progress_;
  std::uint64_t bytesDone_ = 0;
};

// Moves the report out, so the copier is done with afterwards. A stop alone does not change the
// status.
CopyReport finish(Copier& copier) {
  CopyReport report = std::move(copier.report);
  if (!report.failed.empty()) report.status = ErrorStatus::eFileAccessErr;
  return report;
}

// The source found without regard to case, or an empty path (and the report says so) where no
// file, or folder, stands there.
fs::path findSource(const fs::path& source, bool folder, Copier& copier) {
  fs::path from = findCaseInsensitive(source);
  std::error_code ec;
  // is_directory follows links, so the source folder the caller names may be a link, unlike the
  // entries below it.
  if (from.empty() || !(folder ? fs::is_directory(from, ec) : fs::is_regular_file(from, ec))) {
    copier.report.status = ErrorStatus::eFileNotFound;
    return {};
  }
  return from;
}

}  // namespace

// Folder links are not entered. An error in the walk ends it, and the sum so far is returned.
std::uint64_t treeSize(const fs::path& folder) {
  std::uint64_t total = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator
           it(folder, fs::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    if (it->is_regular_file(entryError)) {
      std::uintmax_t size = it->file_size(entryError);
      // On an error file_size gives the largest possible number, which must not enter the sum.
      if (!entryError) total += size;
    }
  }
  return total;
}

// Creates no folder for the target, unlike copyTree.
CopyReport copyFile(const fs::path& source, const fs::path& target, const CopyOptions& options,
                    CopyControl* control, const CopyProgressCallback& progress) {
  Copier copier(options, control, progress);
  fs::path from = findSource(source, false, copier);
  if (from.empty()) return copier.report;
  std::error_code ec;
  copier.bytesTotal = fs::file_size(from, ec);
  copier.copyOneFile(from, resolveCaseInsensitive(target));
  return finish(copier);
}

CopyReport copyTree(const fs::path& source, const fs::path& target, const CopyOptions& options,
                    CopyControl* control, const CopyProgressCallback& progress) {
  Copier copier(options, control, progress);
  fs::path from = findSource(source, true, copier);
  if (from.empty()) return copier.report;
  fs::path to = resolveCaseInsensitive(target);
  // A target inside the source would copy itself without end.
  std::error_code sourceError, targetError;
  fs::path sourceReal = fs::canonical(from, sourceError);
  // The target need not exist yet, which canonical would refuse.
  fs::path targetReal = fs::weakly_canonical(to, targetError);
  auto inside =
      std::mismatch(sourceReal.begin(), sourceReal.end(), targetReal.begin(), targetReal.end());
  if (!sourceError && !targetError && inside.first == sourceReal.end()) {
    copier.report.status = ErrorStatus::eInvalidInput;
    return copier.report;
  }
  std::error_code made, ec;
  fs::create_directories(to, made);
  // What stands there decides, not the error of the creation; made only supplies the reason.
  if (!fs::is_directory(to, ec)) {
    copier.report.status = ErrorStatus::eFileAccessErr;
    copier.report.failed.push_back(from);
    copier.report.failures.push_back(
        {to, made ? writeFailureOf(made.value()) : WriteFailure::kOther});
    return copier.report;
  }
  // The target as it resolves now; below it no link is followed.
  if (fs::path real = fs::canonical(to, ec); !ec) to = real;
  // Counted in a walk of its own before the first file, so that every report can give the total.
  copier.bytesTotal = treeSize(from);
  copier.copyFolder(from, to);
  return finish(copier);
}

}  // namespace host::os
