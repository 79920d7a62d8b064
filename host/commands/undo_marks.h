// What UNDO keeps per document beside the journal: the marks that "Back" returns to.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "host/db/header_vars.h"
#include "host/db/object_id.h"
#include "host/db/undo_journal.h"

namespace host::editor {
class Document;
}

namespace host::commands {

struct UndoMark {
  std::size_t steps = 0;  // journal steps when the mark was set
  // The header, the handle seed and the document's variables are kept with the mark so that
  // Back leaves the file and the settings as they were.
  db::HeaderVars header;
  db::Handle handleSeed;
  db::UndoJournal::SideValues documentVars;  // the document's variables that undo takes back
};

// Commands of one name that followed each other making one step each (the first may have made
// more): the last left the journal at `steps` steps, the one before it at steps - 1, and so on.
struct CommandRun {
  std::size_t steps = 0;
  std::size_t count = 1;
  std::string name;
};

struct UndoMarks {
  std::vector<UndoMark> marks;
  // The commands that made the steps, in runs, so that a long session of one command keeps
  // little.
  std::vector<CommandRun> commands;
  // The names the last U or UNDO took back, and whether REDO may make them again.
  std::string redoNames;
  bool redoReady = false;
};

UndoMarks& undoMarks(editor::Document& doc);

// The groups UNDO Begin opened that are open now. The session runs every command inside a
// group of its own; the groups above it are UNDO's.
int openUndoGroups(editor::Document& doc);

// Undoes `steps` steps of the document's journal; marks past the steps left go, and the names
// of the commands taken back are printed. False when the journal refused (an object open for
// write).
bool undoSteps(editor::Document& doc, std::size_t steps);
// Notes the command that has just ended in the current document, when it made steps and it is
// the command typed (not one a module's command or a transparent command ran inside it).
void noteCommandSteps(const std::string& name);
// Makes again what the last U or UNDO took back; false (nothing made) when there is nothing.
bool redoSteps(editor::Document& doc);

}  // namespace host::commands
