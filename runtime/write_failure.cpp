#include "runtime/write_failure.h"

#include <utility>

#include "host/editor/answer_channel.h"
#include "host/editor/refused_typed_answer.h"
#include "host/editor/session.h"
#include "host/os/atomic_file.h"
#include "host/ui/program_front_end.h"

namespace qv {

namespace {

std::string reasonOf(host::ErrorStatus status) {
  if (status == host::ErrorStatus::eInvalidInput)
    return "파일의 코드 페이지로 쓸 수 없는 글자가 있습니다";
  if (status == host::ErrorStatus::eFileNotFound) return "폴더가 없습니다";
  // The host's sentence, without its full stop: the message ends with its own.
  std::string reason = host::os::writeFailureReason(host::os::lastWriteFailure());
  if (reason.empty()) reason = "쓰기 오류가 났습니다";
  if (reason.ends_with('.')) reason.pop_back();
  return reason;
}

std::string failureText(const std::filesystem::path& file, const std::string& reason) {
  return file.string() + ": 파일을 쓸 수 없습니다: " + reason + ".";
}

// Keeps the failure among the run's: the session's, or the program's beside the host.
void failRun(const std::string& text, bool printed) {
  if (!host::editor::Session::exists()) {
    host::ui::reportProgramFailure(text);
    return;
  }
  host::editor::Session& session = host::editor::Session::current();
  if (printed) session.print("\n<*ERROR*> " + text);
  session.reportStartFailure(text);
  if (!host::editor::currentChannel().isScripted())
    host::editor::noteRefusedTypedAnswer(session, text);
}

}  // namespace

std::string writeFailureText(const std::filesystem::path& file, host::ErrorStatus status) {
  return failureText(file, reasonOf(status));
}

void reportWriteFailure(const std::string& text) {
  failRun(text, true);
}

WriteResult WriteResult::of(const std::filesystem::path& file, host::ErrorStatus status) {
  if (status == host::ErrorStatus::eOk) return {};
  return failed(file, status);
}

WriteResult WriteResult::failed(const std::filesystem::path& file, host::ErrorStatus status) {
  return refused(file, reasonOf(status));
}

WriteResult WriteResult::failed(const std::filesystem::path& file, host::os::WriteFailure why) {
  std::string reason = host::os::writeFailureReason(why);
  if (reason.ends_with('.')) reason.pop_back();
  return refused(file, std::move(reason));
}

WriteResult WriteResult::refused(const std::filesystem::path& file, std::string reason) {
  WriteResult result;
  result.file_ = file;
  result.reason_ = reason.empty() ? std::string("쓰기 오류가 났습니다") : std::move(reason);
  result.pending_ = true;
  return result;
}

WriteResult::WriteResult(WriteResult&& other) noexcept
    : file_(std::move(other.file_)),
      reason_(std::move(other.reason_)),
      pending_(std::exchange(other.pending_, false)) {}

WriteResult& WriteResult::operator=(WriteResult&& other) noexcept {
  if (this != &other) {
    if (pending_) report();
    file_ = std::move(other.file_);
    reason_ = std::move(other.reason_);
    pending_ = std::exchange(other.pending_, false);
  }
  return *this;
}

WriteResult::~WriteResult() {
  if (pending_) report();
}

std::string WriteResult::message() const {
  return ok() ? std::string() : failureText(file_, reason_);
}

bool WriteResult::report() {
  if (ok()) return true;
  if (pending_) reportWriteFailure(message());
  pending_ = false;
  return false;
}

bool WriteResult::shown() {
  if (ok()) return true;
  if (pending_) failRun(message(), false);
  pending_ = false;
  return false;
}

}  // namespace qv
