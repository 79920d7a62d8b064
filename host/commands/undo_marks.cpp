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

bool undoSteps(editor::Document& doc, std::size_t steps) {
  db::UndoJournal& journal = doc.database().undo();
  if (journal.undo(steps) != ErrorStatus::eOk) return false;
  UndoMarks& state = undoMarks(doc);
  std::size_t left = journal.stepCount();
  while (!state.marks.empty() && state.marks.back().steps > left)
    state.marks.pop_back();
  std::string undone;
  while (!state.commands.empty() && state.commands.back().first > left) {
    undone += (undone.empty() ? "" : " ") + state.commands.back().second;
    state.commands.pop_back();
  }
  if (!undone.empty()) editor::Session::current().print("\n" + undone);
  return true;
}

void noteCommandSteps(const std::string& name) {
  editor::Document* doc = editor::Session::current().currentDocument();
  if (!doc || name == "U" || name == "UNDO" || name == "REDO") return;
  std::size_t steps = doc->database().undo().stepCount();
  auto& commands = undoMarks(*doc).commands;
  // Steps dropped or taken back otherwise leave no name behind.
  while (!commands.empty() && commands.back().first > steps)
    commands.pop_back();
  if (commands.empty() ? steps > 0 : steps > commands.back().first)
    commands.emplace_back(steps, name);
}

}  // namespace host::commands
