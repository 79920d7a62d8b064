#include "host/commands/undo_commands.h"

#include "host/editor/session.h"

namespace host::commands {

void registerUndoCommands(editor::Session& session) {
  session.commands().addCommand("ACAD_MAIN", "UNDO", "UNDO", editor::kCmdModal, undoCommand);
  session.commands().addCommand("ACAD_MAIN", "U", "U", editor::kCmdModal, uCommand);
  session.commands().addCommand("ACAD_MAIN", "REDO", "REDO", editor::kCmdModal, redoCommand);
}

}  // namespace host::commands
