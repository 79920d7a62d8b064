// The project manager's terminal front end: its command lines, read from a person, a script
// file or standard input (see host/ui/program_front_end.h).
#pragma once

#include <string>
#include <vector>

#include "host/ui/program_front_end.h"
#include "projectmanager/project_app.h"

namespace qv::pm {

// The program's commands ("help" lists them, terminalHelpLines()).
host::ui::Program projectProgram(CProjectApp& app);
// One line a command: its word and arguments, then what it does.
std::vector<std::string> terminalHelpLines();

}  // namespace qv::pm
