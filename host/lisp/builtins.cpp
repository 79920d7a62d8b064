#include "host/lisp/builtins.h"

#include <unordered_map>

#include "host/lisp/printer.h"

namespace host::lisp {

const Builtin* findBuiltin(std::string_view name) {
  static const auto table = [] {
    std::unordered_map<std::string_view, const Builtin*> t;
    for (auto group : {arithmeticBuiltins(), listBuiltins(), stringBuiltins(), editorBuiltins(),
                       entityBuiltins(), hostBuiltins(), pointBuiltins()})
      for (const Builtin& b : group)
        t.emplace(b.name, &b);
    return t;
  }();
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}

void needArgCount(std::size_t given, std::size_t min, std::size_t max) {
  if (given < min) throw LispError{"too few arguments"};
  if (given > max) throw LispError{"too many arguments"};
}

void badArgument(const char* predicate, const Value& v) {
  throw LispError{std::string("bad argument type: ") + predicate + ": " + toLispText(v)};
}

double numberArg(const Value& v) {
  if (!v.isNumber()) badArgument("numberp", v);
  return v.asReal();
}

std::int32_t intArg(const Value& v) {
  if (v.type() != Value::Type::kInt) badArgument("fixnump", v);
  return v.asInt();
}

const std::string& stringArg(const Value& v) {
  if (v.type() != Value::Type::kString) badArgument("stringp", v);
  return v.text();
}

ListItems listArg(const Value& v) {
  if (!v.isNil() && (!v.isList() || v.isDotted())) badArgument("listp", v);
  return v.items();
}

db::ObjectId entityArg(const Value& v) {
  if (v.type() != Value::Type::kEntity) badArgument("lentityp", v);
  return v.entity();
}

}  // namespace host::lisp
