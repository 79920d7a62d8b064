// Whole-file reads, and saves that never leave a half-written file behind.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/status.h"

namespace host::os {

// Writes bytes to a new file beside target, flushes it to disk and renames it over target. On
// any failure the temporary file is removed and target is left as it was. A symbolic link is
// followed: the file it points to is replaced. A target without write permission for this
// process is refused, as is one in a folder that does not allow it. Temporaries of the same
// target left by saves of processes that died are removed first. eFileNotFound when the folder
// does not exist, eFileAccessErr for any other failure; lastWriteFailure() says why.
ErrorStatus writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The same for a file that another program makes: `produce` writes the file at the path it is
// given (a temporary beside target, created empty), which then replaces target.
ErrorStatus writeFileAtomicallyWith(
    const std::filesystem::path& target,
    const std::function<ErrorStatus(const std::filesystem::path& temporary)>& produce);

// Takes a file's bytes in order; false when they could not be written.
using ByteSink = std::function<bool(std::string_view bytes)>;

// The same for a file made piece by piece: `produce` hands the pieces to `put` in order and
// stops when put says false. A failed write, or a status other than eOk from produce (returned
// as it is), leaves target as it was. `beforeReplace`, when given, runs once the new file is
// whole on disk and just before it replaces target (a backup of target is committed there, so
// that no moment leaves the old version in neither place).
ErrorStatus writeFileAtomicallyFrom(const std::filesystem::path& target,
                                    const std::function<ErrorStatus(const ByteSink& put)>& produce,
                                    const std::function<void()>& beforeReplace = {});

// A copy of a file made beside `target` that takes target's place only at commit(), so that
// target (a backup) stays whole until what it backs up is saved. The copy replaces target
// itself: a symbolic link there is replaced, never written through. Dropped, its temporary
// removed, unless committed.
class StagedCopy {
 public:
  StagedCopy() = default;
  ~StagedCopy();
  StagedCopy(const StagedCopy&) = delete;
  StagedCopy& operator=(const StagedCopy&) = delete;

  // Copies source, with its permissions, to a temporary beside target and flushes it to disk.
  // A target that is a folder or a read-only file is refused. eFileNotFound or eFileAccessErr
  // as writeFileAtomically gives them; lastWriteFailure() says why.
  ErrorStatus stage(const std::filesystem::path& source, const std::filesystem::path& target);
  // Renames the copy over target.
  ErrorStatus commit();

 private:
  std::filesystem::path target_, temporary_;
};

// Removes the temporaries of target's saves that processes no longer running left beside it (a
// save killed half-way, a file as large as the drawing); those of running processes may be
// saves in progress and stay. Each save does it first; opening a file does it too, so that
// nothing is left until the next save.
void removeDeadSaveTemporaries(const std::filesystem::path& target);

// Makes a write past the file size limit (ulimit -f) fail with EFBIG, which the saves report,
// instead of ending the program with SIGXFSZ and the work it holds. Programs call it first
// thing in main.
void failWritesPastSizeLimit();

// Why the last failed atomic write of this thread failed.
enum class WriteFailure { kNone, kNoFolder, kReadOnly, kDenied, kDiskFull, kTooLarge, kOther };
WriteFailure lastWriteFailure();
// Keeps the errno of a save that failed before its atomic write (a store's lock file that could
// not be made) as this thread's last failed write; the status writeFileAtomically gives for it.
ErrorStatus noteWriteFailure(int error);
// Why a write that failed with errno `error` failed (ENOSPC a full disk, EROFS read-only, ...).
WriteFailure writeFailureOf(int error);
// "disk full", "the file is read-only", ...; empty for kNone.
const char* writeFailureText(WriteFailure failure);
// The same in Korean for the messages of the modules ("디스크가 가득 찼습니다").
const char* writeFailureReason(WriteFailure failure);

// Replaces out with the contents of the file at path: eFileNotFound when there is no such
// file, eFileAccessErr when it cannot be read (a folder, a FIFO or a device, no permission, an
// I/O error).
ErrorStatus readWholeFile(const std::filesystem::path& path, std::string& out);
// Replaces out with the UTF-8 text of a file written by hand or by a program, decoded as
// utf8OrCp949ToUtf8 decodes it (codepage.h); the errors of readWholeFile. Each line with a byte
// that is not of the file's coding is named in `badLines` (badLineMessage, "path:line: ...").
ErrorStatus readTextFile(const std::filesystem::path& path, std::string& out,
                         std::vector<std::string>* badLines = nullptr);

}  // namespace host::os
