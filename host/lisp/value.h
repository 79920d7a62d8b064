// A LISP value: nil, T, integers, reals, strings, symbols, lists (with a dotted tail), entity
// and selection-set names, and functions (built in, user-defined, or a module's by code).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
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

struct UserFunction;
class ListStore;
class ListItems;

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
  ListItems items() const;
  const Value& tail() const;
  bool isDotted() const { return isList() && !tail().isNil(); }
  // The list without its first `n` items, sharing them (the tail once none is left).
  Value drop(std::size_t n) const;
  // How deep lists nest inside this value (0 for an atom).
  int nesting() const;

  static constexpr int kMaxNesting = 1000;

 private:
  explicit Value(Type t) : type_(t) {}
  Value(Type t, std::string text) : type_(t), text_(std::move(text)) {}
  Type type_ = Type::kNil;
  std::int32_t int_ = 0;
  double real_ = 0;
  std::string text_;
  // A list is the first `size_` items of its store, counted from the store's end.
  std::shared_ptr<ListStore> list_;
  std::uint32_t size_ = 0;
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

// A function made by defun or lambda. Parameters and locals are bound dynamically.
struct UserFunction {
  std::string name;  // "" for a lambda
  std::vector<std::string> params, locals;
  Value body;  // the list of its expressions
};

// Where lists keep their items: last item first, so that consing onto the list that holds all
// of a store adds one item at its end and both lists share the rest (consing costs the same
// at any length). Items never move once added: a reference to one stays valid while lists grow.
// A store that a list item holds (or once held) is not added to, so that no store ever holds
// itself: a list item reaching the store could otherwise keep it alive for good.
class ListStore {
 public:
  ListStore(std::vector<Value> lastFirst, Value tail);
  ~ListStore();
  ListStore(const ListStore&) = delete;
  ListStore& operator=(const ListStore&) = delete;

  // Item `i` counted from the end: 0 is the last item of every list of this store.
  const Value& fromEnd(std::size_t i) const {
    if (i < first_.size()) return first_[i];
    const std::size_t m = i - first_.size();
    const std::size_t k = std::size_t(std::bit_width(m / kChunk + 1)) - 1;
    return more_[k][m - kChunk * ((std::size_t(1) << k) - 1)];
  }
  std::size_t size() const { return size_; }
  const Value& tail() const { return tail_; }
  // How deep lists nest in all the items (a short list of the store counts them all, so that
  // stores never hold one another deeper than lists may nest).
  int deepest() const { return deepest_; }
  // Adds an item before the first of the longest list.
  void push(Value item);
  // Whether a list of this store is (or was) an item of a list.
  bool held() const { return held_; }
  void markHeld() { held_ = true; }

 private:
  static constexpr std::size_t kChunk = 8;  // chunk k of `more_` holds kChunk << k items
  std::vector<Value> first_;
  std::vector<std::vector<Value>> more_;  // each reserved at its size, so never moved
  std::size_t size_ = 0;
  Value tail_;
  int deepest_ = 0;
  std::size_t charged_ = 0;  // bytes counted against the heap bound
  bool held_ = false;
};

// The items of a list, first to last.
class ListItems {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = const Value*;
    using reference = const Value&;
    Iterator() = default;
    Iterator(const ListStore* store, std::size_t left) : store_(store), left_(left) {}
    const Value& operator*() const { return store_->fromEnd(left_ - 1); }
    const Value* operator->() const { return &**this; }
    Iterator& operator++() {
      --left_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator was = *this;
      --left_;
      return was;
    }
    bool operator==(const Iterator& o) const { return left_ == o.left_; }

   private:
    const ListStore* store_ = nullptr;
    std::size_t left_ = 0;  // items from here to the end
  };

  ListItems() = default;
  ListItems(const ListStore* store, std::size_t size) : store_(store), size_(size) {}
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Value& operator[](std::size_t i) const { return store_->fromEnd(size_ - 1 - i); }
  const Value& front() const { return (*this)[0]; }
  const Value& back() const { return store_->fromEnd(0); }
  // The items from the `i`-th on.
  ListItems from(std::size_t i) const { return {store_, i < size_ ? size_ - i : 0}; }
  Iterator begin() const { return {store_, size_}; }
  Iterator end() const { return {store_, 0}; }
  std::vector<Value> copy() const { return {begin(), end()}; }

 private:
  const ListStore* store_ = nullptr;
  std::size_t size_ = 0;
};

inline ListItems Value::items() const {
  return {list_.get(), size_};
}
inline int Value::nesting() const {
  return list_ ? list_->deepest() + 1 : 0;
}

// Structural equality (as `equal` without a fuzz): numbers compare by value, 1 equals 1.0.
bool equalValues(const Value& a, const Value& b);

// The error every evaluation step reports with: the text after "; error: ".
struct LispError {
  std::string message;
};

}  // namespace host::lisp
