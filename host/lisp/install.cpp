#include "host/lisp/install.h"

#include "host/editor/command_calls.h"
#include "host/editor/session.h"
#include "host/lisp/document_lisp.h"
#include "host/lisp/evaluator.h"
#include "host/lisp/lisp_commands.h"
#include "host/lisp/printer.h"

namespace host::lisp {

void installLisp(editor::Session& session) {
  // The session tells the editor reactors (lispWillStart, lispEnded) around each call.
  session.setLispEvaluator([&session](const std::string& expression, std::string& result) {
    Value value;
    std::string error;
    bool ok = evaluate(expression, value, &error);
    if (!ok) {
      session.print("\n; error: " + error);
      result.clear();
    } else {
      result = toLispText(value);
    }
    // A command the expression left waiting takes the rest of its answers from the outer
    // input, as if typed.
    if (session.commandCalls().pending()) session.commandCalls().finishFromOuterInput();
    return ok;
  });
  session.onDocumentClosing([&session](editor::Document& doc) {
    removeLispCommandsOf(session, doc);
    DocumentLisp& state = lispStateOf(&doc);
    state.functions.clear();
    state.symbols.clear();
  });
}

}  // namespace host::lisp
