// The host's own commands, registered in group "ACAD_MAIN" of a session's command stack.
#pragma once

namespace host::editor {
class Session;
}

namespace host::commands {

void registerHostCommands(editor::Session& session);

// One per command file.
void lineCommand();
void plineCommand();
void purgeCommand();

}  // namespace host::commands
