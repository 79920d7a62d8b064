// The undo commands: UNDO (groups, marks, counts, back to a mark), U and REDO.
#pragma once

namespace host::editor {
class Session;
}

namespace host::commands {

void registerUndoCommands(editor::Session& session);

void undoCommand();
void uCommand();
void redoCommand();

}  // namespace host::commands
