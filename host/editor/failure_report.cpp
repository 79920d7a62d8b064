#include "host/editor/failure_report.h"

#include "host/editor/session.h"

namespace host::editor {

void reportFailure(std::string_view text) {
  if (Session::exists()) Session::current().print(text);
}

}  // namespace host::editor
