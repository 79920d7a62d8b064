// Copying files and folder trees with progress reports, pause and stop.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <vector>

#include "host/base/status.h"
#include "host/os/atomic_file.h"

namespace host::os {

// Pause and stop requests for a running copy, set by its progress callback or by any thread.
// A paused copy waits before its next block; stop ends it after removing the file in progress.
class CopyControl {
 public:
  void pause();
  void resume();
  void stop();  // also ends a pause
  bool isPaused() const;
  bool isStopped() const;
  // Blocks while paused; false when the copy is to stop.
  bool waitWhilePaused();

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool paused_ = false;
  bool stopped_ = false;
};

struct CopyProgress {
  std::uint64_t bytesDone = 0;        // of the whole copy, files skipped or failed included
  std::uint64_t bytesTotal = 0;       // every file's size, measured before copying
  std::filesystem::path currentFile;  // the source file
  std::uint64_t fileBytesDone = 0;    // equals fileBytesTotal once the file is finished
  std::uint64_t fileBytesTotal = 0;
};

// Called when a file starts and after every block; the callback may pause or stop the copy.
using CopyProgressCallback = std::function<void(const CopyProgress&)>;

struct CopyOptions {
  bool overwrite = true;  // false keeps a target file that exists already
  std::size_t blockBytes = 64 * 1024;
};

// A file or folder of the source that was not copied: where it was to go, and why (kOther for
// what is no write failure: a link, a source that cannot be read).
struct CopyFailure {
  std::filesystem::path target;
  WriteFailure why = WriteFailure::kOther;
};

struct CopyReport {
  // eOk; eFileNotFound without a source; eInvalidInput for a target inside the source tree;
  // eFileAccessErr when a file or folder could not be copied (the others still are).
  ErrorStatus status = ErrorStatus::eOk;
  bool stopped = false;
  std::size_t filesCopied = 0;
  std::size_t filesKept = 0;                  // existing targets left alone (overwrite off)
  std::vector<std::filesystem::path> failed;  // sources that could not be copied
  std::vector<CopyFailure> failures;          // beside failed, in its order
};

// The bytes of every file under folder, sub-folders included.
std::uint64_t treeSize(const std::filesystem::path& folder);

// Copies one file. The copy is written beside target under a temporary name and renamed over
// it when complete, so a stop or failure leaves no partial target and an existing target
// whole. The copy keeps the source's modification time and permissions, made writable by its
// owner (the target may be read-only: it is replaced all the same).
CopyReport copyFile(const std::filesystem::path& source, const std::filesystem::path& target,
                    const CopyOptions& options = {}, CopyControl* control = nullptr,
                    const CopyProgressCallback& progress = {});

// Copies the tree under source into target (made with missing parents), overwriting files,
// in name order. Names in the target are matched without regard to case, so "Lisp" copies into
// an existing "LISP" (of several matches the same spelling, else the first in byte order).
// Hidden files are copied. No link is followed: a link in the source is listed as failed; below
// the target (resolved once, at the start) a link where a file or folder goes is neither entered
// nor replaced, and what would go there is listed as failed. A file that fails is listed and
// the copy goes on.
CopyReport copyTree(const std::filesystem::path& source, const std::filesystem::path& target,
                    const CopyOptions& options = {}, CopyControl* control = nullptr,
                    const CopyProgressCallback& progress = {});

}  // namespace host::os
