// Commands about the session itself: REINIT (the command aliases read again), QUIT, HELP and
// ARX (modules loaded and unloaded).
#pragma once

namespace host::editor {
class Session;
}

namespace host::commands {

void registerSessionCommands(editor::Session& session);

// Reads the command aliases of the support folder's "acad.pgp" into the session's command
// stack; false (aliases left empty) when there is no such file.
bool loadCommandAliases(editor::Session& session);

void reinitCommand();
void quitCommand();
void helpCommand();
void arxCommand();

}  // namespace host::commands
