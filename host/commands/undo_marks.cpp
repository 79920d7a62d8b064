/*
 * Takes a document's journal steps back or makes them again, keeping its marks and its redo
 * permission, both held in a document extension, in step with the journal.
 */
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
  // Popping from the back is enough while the marks stand in order of steps: with marks at 2, 5
  // and 7 and 5 steps left, only 7 goes.
  while (!state.marks.empty() && state.marks.back().steps > left)
    state.marks.pop_back();
  std::string undone;
  for (const std::string& name : journal.undoneNames())
    undone += (undone.empty() ? "" : " ") + name;
  if (!undone.empty()) editor::Session::current().print("\n" + undone);
  // redoSteps refuses until a caller sets this again after undoSteps has returned.
  state.redoReady = false;
  return true;
}

bool redoSteps(editor::Document& doc) {
  UndoMarks& state = undoMarks(doc);
  db::UndoJournal& journal = doc.database().undo();
  if (!state.redoReady || !journal.canRedo() || journal.redo() != ErrorStatus::eOk) return false;
  state.redoReady = false;
  return true;
}

}  // namespace host::commands
