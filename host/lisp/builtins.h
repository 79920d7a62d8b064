// The host's built-in LISP functions and the argument checks they share.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/lisp/evaluator.h"
#include "host/lisp/value.h"

namespace host::lisp {

// A built-in function by upper-case name; null when there is none.
const Builtin* findBuiltin(std::string_view name);

// The groups of built-in functions, each defined in its own file.
std::span<const Builtin> arithmeticBuiltins();
std::span<const Builtin> listBuiltins();
std::span<const Builtin> stringBuiltins();
std::span<const Builtin> editorBuiltins();
std::span<const Builtin> entityBuiltins();
std::span<const Builtin> hostBuiltins();
std::span<const Builtin> pointBuiltins();

// Argument checks: they throw LispError with the LISP messages ("too few arguments",
// "bad argument type: numberp: \"a\"").
void needArgCount(std::size_t given, std::size_t min, std::size_t max);
inline void needArgs(const std::vector<Value>& args, std::size_t min, std::size_t max = SIZE_MAX) {
  needArgCount(args.size(), min, max);
}
inline void needArgs(const ListItems& form, std::size_t min, std::size_t max = SIZE_MAX) {
  needArgCount(form.size(), min, max);
}
[[noreturn]] void badArgument(const char* predicate, const Value& v);
double numberArg(const Value& v);
std::int32_t intArg(const Value& v);
const std::string& stringArg(const Value& v);
// A proper list or nil.
ListItems listArg(const Value& v);
db::ObjectId entityArg(const Value& v);

}  // namespace host::lisp
