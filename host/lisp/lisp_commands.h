// Functions named "C:NAME" are commands too: typing NAME calls the function of the current
// document.
#pragma once

#include <string>

namespace host::editor {
class Document;
class Session;
}  // namespace host::editor

namespace host::lisp {

// Adds the command for the function `name` ("C:NAME", upper case) to the current session's
// command stack, unless a command of that name exists.
void addLispCommand(const std::string& name);
// Removes the commands whose functions no open document other than `closing` defines.
void removeLispCommandsOf(editor::Session& session, editor::Document& closing);

}  // namespace host::lisp
