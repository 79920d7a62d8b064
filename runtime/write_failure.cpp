#include "runtime/write_failure.h"

#include "host/editor/answer_channel.h"
#include "host/editor/refused_typed_answer.h"
#include "host/editor/session.h"
#include "host/os/atomic_file.h"

namespace qv {

namespace {

std::string reasonOf(host::ErrorStatus status) {
  if (status == host::ErrorStatus::eInvalidInput)
    return "파일의 코드 페이지로 쓸 수 없는 글자가 있습니다";
  if (status == host::ErrorStatus::eFileNotFound) return "폴더가 없습니다";
  // The host's sentence, without its full stop: the message ends with its own.
  std::string reason = host::os::writeFailureReason(host::os::lastWriteFailure());
  if (reason.empty()) reason = "파일을 쓸 수 없습니다";
  if (reason.ends_with('.')) reason.pop_back();
  return reason;
}

}  // namespace

std::string writeFailureText(const std::filesystem::path& file, host::ErrorStatus status) {
  return file.string() + "에 쓰지 못했습니다: " + reasonOf(status) + ".";
}

void reportWriteFailure(const std::string& text) {
  if (!host::editor::Session::exists()) return;
  host::editor::Session& session = host::editor::Session::current();
  session.print("\n<*ERROR*> " + text);
  session.reportStartFailure(text);
  if (!host::editor::currentChannel().isScripted())
    host::editor::noteRefusedTypedAnswer(session, text);
}

}  // namespace qv
