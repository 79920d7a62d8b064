#include "host/commands/undo_commands.h"

#include <algorithm>

#include "host/commands/undo_marks.h"
#include "host/editor/reactors.h"
#include "host/editor/session.h"

namespace host::commands {

namespace {

// Names the steps each command makes, for UNDO and U to say what they took back.
class UndoNames : public editor::EditorReactor {
 public:
  void commandEnded(const std::string& name) override { noteCommandSteps(name); }
  void commandCancelled(const std::string& name) override { noteCommandSteps(name); }
};

}  // namespace

void registerUndoCommands(editor::Session& session) {
  static UndoNames names;
  const auto& reactors = session.editorReactors();
  if (std::find(reactors.begin(), reactors.end(), &names) == reactors.end())
    session.addReactor(&names);
  session.commands().addCommand("ACAD_MAIN", "UNDO", "UNDO", editor::kCmdModal, undoCommand);
  session.commands().addCommand("ACAD_MAIN", "U", "U", editor::kCmdModal, uCommand);
  session.commands().addCommand("ACAD_MAIN", "REDO", "REDO", editor::kCmdModal, redoCommand);
}

}  // namespace host::commands
