#include "host/editor/failure_report.h"

#include "host/editor/session.h"

namespace host::editor {

namespace {

thread_local CommandFailureMark* currentMark = nullptr;

}  // namespace

void reportFailure(std::string_view text) {
  if (Session::exists()) Session::current().print(text);
}

void failCurrentCommand() {
  if (currentMark) currentMark->failed_ = true;
}

CommandFailureMark::CommandFailureMark() : outer_(currentMark) {
  currentMark = this;
}

CommandFailureMark::~CommandFailureMark() {
  currentMark = outer_;
}

}  // namespace host::editor
