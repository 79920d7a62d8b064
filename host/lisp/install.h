// Connects LISP to a session: expressions typed at the command line or read from a script are
// evaluated and their result printed; LISP state goes with each document as it closes.
#pragma once

namespace host::editor {
class Session;
}

namespace host::lisp {

void installLisp(editor::Session& session);

}  // namespace host::lisp
