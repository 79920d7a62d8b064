// One line on each of the host's commands, for HELP.
#pragma once

#include <string_view>

namespace host::commands {

// What the host command `globalName` does, in one line; empty for a command the host does
// not know.
std::string_view hostCommandLine(std::string_view globalName);

}  // namespace host::commands
