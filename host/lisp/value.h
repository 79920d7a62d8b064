// A LISP value: nil, T, integers, reals, strings, symbols, lists (with a dotted tail), entity
// and selection-set names, and functions (built in, user-defined, or a module's by code).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "host/db/object_id.h"

namespace host::lisp {

class Value;
class Evaluator;

// A function of the host's LISP: takes the evaluated arguments.
struct Builtin {
  const char* name;  // upper case
  Value (*call)(Evaluator& ev, std::vector<Value>& args);
};

// A function made by defun or lambda. Parameters and locals are bound dynamically.
struct UserFunction {
  std::string name;  // "" for a lambda
  std::vector<std::string> params, locals;
  std::vector<Value> body;
};

struct ListData;

class Value {
 public:
  enum class Type {
    kNil,
    kT,
    kInt,
    kReal,
    kString,
    kSymbol,
    kList,
    kEntity,
    kPickSet,
    kBuiltin,
    kUserFunction,
    kExternal,  // a module's function, by name
    kVoid,      // the "no value" of (princ) and void module results; prints nothing
  };

  Value() = default;  // nil
  static Value t();
  static Value voidValue();
  static Value boolean(bool b);
  static Value integer(std::int32_t i);
  static Value real(double d);
  static Value string(std::string s);
  // Symbol names are kept upper case.
  static Value symbol(std::string_view name);
  // An empty list is nil; a list tail is appended ((1 . (2 3)) is (1 2 3)). Throws LispError
  // for lists nested deeper than kMaxNesting.
  static Value list(std::vector<Value> items);
  static Value list(std::vector<Value> items, Value tail);
  static Value entity(db::ObjectId id);
  static Value pickSet(std::string name);
  static Value builtin(const Builtin* b);
  static Value function(std::shared_ptr<const UserFunction> f);
  static Value external(std::string name);

  Type type() const { return type_; }
  bool isNil() const { return type_ == Type::kNil; }
  bool isTrue() const { return type_ != Type::kNil; }
  bool isNumber() const { return type_ == Type::kInt || type_ == Type::kReal; }
  bool isList() const { return type_ == Type::kList; }
  bool isFunction() const {
    return type_ == Type::kBuiltin || type_ == Type::kUserFunction || type_ == Type::kExternal;
  }

  std::int32_t asInt() const { return int_; }
  // Integers and reals as a double.
  double asReal() const { return type_ == Type::kInt ? double(int_) : real_; }
  // Strings, symbol names, selection-set and external function names.
  const std::string& text() const { return text_; }
  db::ObjectId entity() const { return id_; }
  const Builtin* builtin() const { return builtin_; }
  const std::shared_ptr<const UserFunction>& function() const { return fn_; }

  // Lists: the items and the dotted tail (nil for a proper list).
  const std::vector<Value>& items() const;
  const Value& tail() const;
  bool isDotted() const { return isList() && !tail().isNil(); }
  // How deep lists nest inside this value (0 for an atom).
  int nesting() const;

  static constexpr int kMaxNesting = 1000;

 private:
  explicit Value(Type t) : type_(t) {}
  Type type_ = Type::kNil;
  std::int32_t int_ = 0;
  double real_ = 0;
  std::string text_;
  std::shared_ptr<const ListData> list_;
  db::ObjectId id_;
  const Builtin* builtin_ = nullptr;
  std::shared_ptr<const UserFunction> fn_;
};

inline Value Value::t() {
  return Value(Type::kT);
}
inline Value Value::voidValue() {
  return Value(Type::kVoid);
}
inline Value Value::boolean(bool b) {
  return b ? t() : Value();
}

struct ListData {
  std::vector<Value> items;
  Value tail;
  int nesting = 1;
};

// Structural equality (as `equal` without a fuzz): numbers compare by value, 1 equals 1.0.
bool equalValues(const Value& a, const Value& b);

// The error every evaluation step reports with: the text after "; error: ".
struct LispError {
  std::string message;
};

}  // namespace host::lisp
