// QSAVE and SAVE save the drawing to its own file (asking for a name, as SAVEAS does, when it
// has none); SAVEAS saves it under a new name, which it keeps; END saves as QSAVE does, then
// ends the session.
#include "host/commands/file_commands.h"
#include "host/commands/file_prompts.h"
#include "host/editor/session.h"

namespace host::commands {

void qsaveCommand() {
  if (editor::Document* doc = editor::Session::current().currentDocument())
    saveDrawingUnderItsName(*doc);
}

void saveCommand() {
  qsaveCommand();
}

void saveasCommand() {
  if (editor::Document* doc = editor::Session::current().currentDocument()) saveDrawingAs(*doc);
}

void endCommand() {
  editor::Session& s = editor::Session::current();
  editor::Document* doc = s.currentDocument();
  // A save that fails or is cancelled keeps the session.
  if (doc && !saveDrawingUnderItsName(*doc)) return;
  // The other drawings' changes are offered as QUIT offers them.
  for (editor::Document* other : s.documents()) {
    if (other == doc) continue;
    s.activateDocument(*other);
    if (!offerToSave(*other)) return;
  }
  s.requestQuit();
}

}  // namespace host::commands
