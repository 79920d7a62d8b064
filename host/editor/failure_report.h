// The host's failure report: a module's account of a step that could not run, printed on the
// command line of the current session.
#pragma once

#include <string_view>

namespace host::editor {

// Prints `text` as it stands; nothing when no session runs.
void reportFailure(std::string_view text);

}  // namespace host::editor
