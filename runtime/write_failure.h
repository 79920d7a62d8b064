// A file the product could not write: the message naming the file and why, and its one report,
// which makes a script run (of the host or of a program beside it) that met it end with a
// failure.
#pragma once

#include <filesystem>
#include <string>

#include "host/base/status.h"
#include "host/os/atomic_file.h"

namespace qv {

// "<file>: 파일을 쓸 수 없습니다: 디스크가 가득 찼습니다." for the status of a failed write, the
// reason taken from the host's last failed write of this thread.
std::string writeFailureText(const std::filesystem::path& file, host::ErrorStatus status);

// Prints "<*ERROR*> text" where the command is, and keeps it among the session's failures: the
// command and a script running it go on (nothing the drawing holds is lost), and `qvhost run`
// names it again at its end and ends with a failure; a file or a pipe typed in a person's place
// makes the session end with one. In a program without a drawing (the project manager) the
// program's run says it and ends with status 1.
void reportWriteFailure(const std::string& text);

// What became of one file a writer wrote: written, or the file and why not. It cannot be
// dropped: the compiler refuses a call that leaves it unread, and a failure nobody said or took
// the message of is reported (reportWriteFailure) when the result goes.
class [[nodiscard]] WriteResult {
 public:
  // Written.
  WriteResult() = default;
  // The host's write of `file` ended with `status`: written for eOk, else failed as below.
  static WriteResult of(const std::filesystem::path& file, host::ErrorStatus status);
  // The host's write of `file` failed with `status`: the reason is the host's last failed
  // write of this thread ("디스크가 가득 찼습니다", "읽기 전용 파일입니다").
  static WriteResult failed(const std::filesystem::path& file, host::ErrorStatus status);
  // The write of `file` failed for `why`, kept by whatever wrote it (a copy on another thread).
  static WriteResult failed(const std::filesystem::path& file, host::os::WriteFailure why);
  // The write was refused before it began, for `reason` (a sentence without its full stop: "코드
  // 페이지 949로 쓸 수 없는 글자가 있습니다: é").
  static WriteResult refused(const std::filesystem::path& file, std::string reason);

  WriteResult(WriteResult&& other) noexcept;
  WriteResult& operator=(WriteResult&& other) noexcept;
  WriteResult(const WriteResult&) = delete;
  WriteResult& operator=(const WriteResult&) = delete;
  ~WriteResult();

  bool ok() const { return reason_.empty(); }
  const std::filesystem::path& file() const { return file_; }
  const std::string& reason() const { return reason_; }

  // "<file>: 파일을 쓸 수 없습니다: <reason>." ("" when written).
  std::string message() const;
  // Says a failure through reportWriteFailure; true when the file was written.
  bool report();
  // For a caller that has shown the message its own way (a message box): the failure is kept
  // among the run's failures, as report() keeps it, without printing it again. True when the
  // file was written.
  bool shown();

 private:
  std::filesystem::path file_;
  std::string reason_;
  bool pending_ = false;  // a failure not yet said nor taken
};

}  // namespace qv
