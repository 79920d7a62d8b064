// The LISP state each open document keeps: its symbols and the module functions defined in it.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "host/lisp/value.h"

namespace host::editor {
class Document;
}

namespace host::lisp {

struct FunctionDefinition {
  std::string name;  // upper case ("SETLAYER", "C:DDSTART")
  int code = 0;
  std::string owner;  // the module that dispatches it
};

struct DocumentLisp {
  std::unordered_map<std::string, Value> symbols;  // upper-case names
  std::map<std::string, FunctionDefinition, std::less<>> functions;
};

// The state of `doc`, or of the current document when null (a state of its own when no
// session or document is open).
DocumentLisp& lispStateOf(editor::Document* doc = nullptr);
// The current document, null when there is none.
editor::Document* currentDocumentOrNull();

}  // namespace host::lisp
