// Calling a module's function: the call frame its dispatcher reads and answers.
#pragma once

#include <vector>

#include "host/lisp/document_lisp.h"
#include "host/lisp/value.h"

namespace host::lisp {

// Runs `def` through its owner's dispatcher with `args`; its result, nil when it gave none.
// Throws LispError when the owner has no dispatcher or the function reports an error.
Value callExternal(const FunctionDefinition& def, const std::vector<Value>& args);

}  // namespace host::lisp
