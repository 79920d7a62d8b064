// QSAVE saves the drawing to its own file (asking for a name, as SAVEAS does, when it has
// none); SAVEAS saves it under a new name, which it keeps.
#include "host/commands/file_commands.h"
#include "host/commands/file_prompts.h"
#include "host/editor/session.h"

namespace host::commands {

void qsaveCommand() {
  editor::Document* doc = editor::Session::current().currentDocument();
  if (!doc) return;
  if (doc->path().empty())
    saveDrawingAs(*doc);
  else
    saveDrawing(*doc);
}

void saveasCommand() {
  if (editor::Document* doc = editor::Session::current().currentDocument()) saveDrawingAs(*doc);
}

}  // namespace host::commands
