// The per-document system variables that undo takes back with the drawing.
#pragma once

#include "host/editor/sysvars.h"

namespace host::editor {

class Document;

// Settings of the open drawing kept outside its header (SNAPANG, SNAPBASE, CTAB, ...): not
// read-only or computed, and not the dialogue's own state (ERRNO, LASTPOINT, CMDECHO); and the
// view (VIEWCTR, VIEWSIZE).
bool undoneWithDrawing(const SysVarDef& def);

// Lets the document's undo journal read and write those variables, so that a step takes them
// back as they were when it began.
void keepVarsWithUndo(Document& doc);

}  // namespace host::editor
