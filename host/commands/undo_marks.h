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

struct UndoMarks {
  std::vector<UndoMark> marks;
  // Whether REDO may make again what the last U or UNDO took back.
  bool redoReady = false;
};

UndoMarks& undoMarks(editor::Document& doc);

// The groups UNDO Begin opened that are open now. The session runs every command inside a
// group of its own; the groups above it are UNDO's.
int openUndoGroups(editor::Document& doc);

// Undoes `steps` steps of the document's journal; marks past the steps left go, and the names
// of the steps taken back are printed. False when the journal refused (an object open for
// write).
bool undoSteps(editor::Document& doc, std::size_t steps);
// Makes again what the last U or UNDO took back; false (nothing made) when there is nothing.
bool redoSteps(editor::Document& doc);

}  // namespace host::commands
