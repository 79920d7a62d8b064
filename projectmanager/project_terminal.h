// The project manager's terminal front end: its command lines, read from a person, a script
// file or standard input (see host/ui/program_front_end.h).
#pragma once

#include "host/ui/program_front_end.h"
#include "projectmanager/project_app.h"

namespace qv::pm {

// open-folder PATH, list, select NAME, edit CAPTION TEXT, memo TEXT, tab recent|work,
// category on|off, memoview on|off, grid horizontal|vertical on|off, tracking on|off,
// picture 0|1, sort CAPTION [desc], columns, format, command ID, print FILE, thumb FILE.
host::ui::Program projectProgram(CProjectApp& app);

}  // namespace qv::pm
