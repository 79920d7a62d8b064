#include "runtime/write_failure.h"

#include "host/editor/answer_channel.h"
#include "host/editor/refused_typed_answer.h"
#include "host/editor/session.h"
#include "host/os/atomic_file.h"

namespace qv {

namespace {

const char* reasonOf(host::ErrorStatus status) {
  if (status == host::ErrorStatus::eInvalidInput)
    return "파일의 코드 페이지로 쓸 수 없는 글자가 있습니다";
  if (status == host::ErrorStatus::eFileNotFound) return "폴더가 없습니다";
  switch (host::os::lastWriteFailure()) {
    case host::os::WriteFailure::kNoFolder:
      return "폴더가 없습니다";
    case host::os::WriteFailure::kReadOnly:
      return "읽기 전용 파일입니다";
    case host::os::WriteFailure::kDenied:
      return "쓰기 권한이 없습니다";
    case host::os::WriteFailure::kDiskFull:
      return "디스크가 가득 찼습니다";
    case host::os::WriteFailure::kTooLarge:
      return "파일 크기 한도를 넘습니다";
    default:
      return "파일을 쓸 수 없습니다";
  }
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
