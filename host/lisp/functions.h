// LISP functions that modules define per document by function code: definition, the
// dispatcher of each module, the call in progress (its code and arguments), typed results,
// calling any LISP function by name, and the document's symbols.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "host/lisp/document_lisp.h"
#include "host/lisp/resbuf.h"

namespace host::editor {
class Document;
}

namespace host::lisp {

// Runs the function of `code` that a module defined; RTNORM when it ran (its result is what
// it returned through the ret* calls, nil when nothing), RTERROR to make the call fail. The
// module manager wires it to the module's entry point (message 5).
using Dispatcher = std::function<int(int code)>;
// Sets (or with an empty function removes) the dispatcher of `owner`'s functions.
void setDispatcher(const std::string& owner, Dispatcher dispatcher);

// Defines `name` (any case; "C:NAME" is also a command of that name) in `doc`, called through
// `owner`'s dispatcher with `code`. A new definition of a name replaces the old one. RTERROR
// for an empty name or a negative code.
int defineFunction(editor::Document& doc, std::string_view name, int code, std::string_view owner);
// Undefines `name` if it is defined with `code`: RTNORM, else RTERROR.
int undefineFunction(editor::Document& doc, std::string_view name, int code);
// Every function of `owner` in `doc` (a module unloading).
void undefineFunctions(editor::Document& doc, std::string_view owner);
// The definition of `name` in `doc`, null when none.
const FunctionDefinition* findFunction(editor::Document& doc, std::string_view name);
std::vector<FunctionDefinition> definedFunctions(editor::Document& doc);

// The call in progress, for the dispatcher: its function code (-1 when no call is in
// progress) and its arguments (empty when none were given).
int functionCode();
ResBufList arguments();

// The result of the call in progress (the last one given counts). RTERROR when no call is
// in progress.
int retVoid();
int retNil();
int retT();
int retStr(std::string_view text);
int retInt(int value);
int retReal(double value);
int retPoint(const geom::Point3d& point);  // a 3-D point
int retName(db::ObjectId entity);
int retPickSet(std::string_view name);
// A list of the items' values; items wrapped in one RTLB ... RTLE give that list itself.
int retList(const ResBufList& items);

// Calls the LISP function `name` (a module's, the host's own, a defun or a built-in one) in
// the current document with `args`; `result` gets its value as items (a list as RTLB ...
// RTLE). RTNORM, or RTERROR when the call failed (the error is printed).
int invoke(std::string_view name, const ResBufList& args, ResBufList& result);

// Symbols of the current document: the value as items (RTNIL for an unbound symbol), and
// setting one (several items set a list).
int getSym(std::string_view name, ResBufList& value);
int putSym(std::string_view name, const ResBufList& value);

}  // namespace host::lisp
