// The undo commands: UNDO (groups, marks, counts, back to a mark) and U.
#pragma once

namespace host::editor {
class Session;
}

namespace host::commands {

void registerUndoCommands(editor::Session& session);

void undoCommand();
void uCommand();

}  // namespace host::commands
