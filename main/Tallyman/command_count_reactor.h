// The editor reactor of the command counter: counts every product command that starts,
// typed or called from LISP, and switches LISP start-up loading on after two commands.
#pragma once

#include <string>

#include "host/editor/reactors.h"

namespace qv::main {

class CommandCountReactor : public host::editor::EditorReactor {
 public:
  void commandWillStart(const std::string& name) override;
  void commandEnded(const std::string& name) override;
  void lispWillStart(const std::string& firstLine) override;
};

// The command a LISP expression names: the text after its first ':' up to its last ')'
// ("(C:WallDraw)" gives "WallDraw"); the whole text when it has neither.
std::string commandOfLispExpression(const std::string& expression);

}  // namespace qv::main
