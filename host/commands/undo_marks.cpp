#include "host/commands/undo_marks.h"

#include <algorithm>

#include "host/db/database.h"
#include "host/db/undo_journal.h"
#include "host/editor/document.h"
#include "host/editor/session.h"

namespace host::commands {

UndoMarks& undoMarks(editor::Document& doc) {
  return doc.extension<UndoMarks>();
}

int openUndoGroups(editor::Document& doc) {
  return std::max(0, doc.database().undo().groupDepth() - 1);
}

namespace {
// Takes off the commands that left the journal above `left` steps, adding their names, last
// first, to `names` when given.
void dropCommandsAbove(std::vector<CommandRun>& commands, std::size_t left, std::string* names) {
  while (!commands.empty() && commands.back().steps > left) {
    CommandRun& run = commands.back();
    const std::size_t above = std::min(run.count, run.steps - left);
    for (std::size_t i = 0; names && i < above; ++i)
      *names += (names->empty() ? "" : " ") + run.name;
    run.count -= above;
    run.steps -= above;
    if (run.count == 0) commands.pop_back();
  }
}
}  // namespace

bool undoSteps(editor::Document& doc, std::size_t steps) {
  db::UndoJournal& journal = doc.database().undo();
  if (journal.undo(steps) != ErrorStatus::eOk) return false;
  UndoMarks& state = undoMarks(doc);
  std::size_t left = journal.stepCount();
  while (!state.marks.empty() && state.marks.back().steps > left)
    state.marks.pop_back();
  std::string undone;
  dropCommandsAbove(state.commands, left, &undone);
  if (!undone.empty()) editor::Session::current().print("\n" + undone);
  state.redoNames = undone;
  state.redoReady = false;
  return true;
}

bool redoSteps(editor::Document& doc) {
  UndoMarks& state = undoMarks(doc);
  db::UndoJournal& journal = doc.database().undo();
  if (!state.redoReady || !journal.canRedo() || journal.redo() != ErrorStatus::eOk) return false;
  state.redoReady = false;
  if (!state.redoNames.empty())
    state.commands.push_back({journal.stepCount(), 1, std::move(state.redoNames)});
  state.redoNames.clear();
  return true;
}

void noteCommandSteps(const std::string& name) {
  editor::Session& session = editor::Session::current();
  editor::Document* doc = session.currentDocument();
  if (!doc || name == "U" || name == "UNDO" || name == "REDO") return;
  // The commands a command runs are steps of the command typed, which names them all.
  const std::string active = session.activeCommand();
  if (!active.empty() && active != name) return;
  std::size_t steps = doc->database().undo().stepCount();
  auto& commands = undoMarks(*doc).commands;
  // Steps dropped or taken back otherwise leave no name behind.
  dropCommandsAbove(commands, steps, nullptr);
  if (!commands.empty() && commands.back().name == name && steps == commands.back().steps + 1) {
    ++commands.back().count;
    ++commands.back().steps;
  } else if (commands.empty() ? steps > 0 : steps > commands.back().steps) {
    commands.push_back({steps, 1, name});
  }
}

}  // namespace host::commands
