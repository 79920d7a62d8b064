#include "host/lisp/value.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "host/base/ascii_case.h"
#include "host/lisp/lisp_limits.h"

namespace host::lisp {

namespace {
const Value kNil;

std::atomic<std::size_t> heapInUse{0};
std::atomic<std::size_t> maxString{LispLimits().maxString};
std::atomic<std::size_t> maxHeap{LispLimits().maxHeap};

std::size_t bytesOf(const Value& item) {
  return sizeof(Value) + (item.type() == Value::Type::kString ? item.text().size() : 0);
}

// Counts `bytes` more of lists against the heap bound; throws when they would pass it.
void charge(std::size_t bytes) {
  const std::size_t limit = maxHeap;
  if (bytes > limit || heapInUse.load(std::memory_order_relaxed) > limit - bytes)
    throw LispError{"insufficient memory: LISP lists would take more than " +
                    std::to_string(limit) + " bytes"};
  heapInUse.fetch_add(bytes, std::memory_order_relaxed);
}

}  // namespace

void setLispLimits(const LispLimits& limits) {
  maxString = limits.maxString;
  maxHeap = limits.maxHeap;
}

LispLimits lispLimits() {
  return {maxString, maxHeap};
}

std::size_t lispHeapInUse() {
  return heapInUse;
}

Value Value::integer(std::int32_t i) {
  Value v(Type::kInt);
  v.int_ = i;
  return v;
}

Value Value::real(double d) {
  Value v(Type::kReal);
  v.real_ = d;
  return v;
}

Value Value::string(std::string s) {
  if (s.size() > maxString)
    throw LispError{"string too long: more than " + std::to_string(maxString.load()) + " bytes"};
  return Value(Type::kString, std::move(s));
}

Value Value::symbol(std::string_view name) {
  return Value(Type::kSymbol, upperAscii(name));
}

ListStore::ListStore(std::vector<Value> lastFirst, Value tail) : tail_(std::move(tail)) {
  std::size_t bytes = 0;
  for (const Value& item : lastFirst)
    bytes += bytesOf(item);
  charge(bytes);
  charged_ = bytes;
  for (const Value& item : lastFirst)
    deepest_ = std::max(deepest_, item.nesting());
  first_ = std::move(lastFirst);
  size_ = first_.size();
}

ListStore::~ListStore() {
  heapInUse.fetch_sub(charged_, std::memory_order_relaxed);
}

void ListStore::push(Value item) {
  const std::size_t bytes = bytesOf(item);
  charge(bytes);
  charged_ += bytes;
  const std::size_t m = size_ - first_.size();
  const std::size_t k = std::size_t(std::bit_width(m / kChunk + 1)) - 1;
  if (k == more_.size()) more_.emplace_back().reserve(kChunk << k);
  deepest_ = std::max(deepest_, item.nesting());
  more_[k].push_back(std::move(item));
  ++size_;
}

Value Value::list(std::vector<Value> items, Value tail) {
  if (items.empty()) return tail;
  int deepest = tail.isList() ? tail.nesting() - 1 : 0;
  for (const Value& item : items)
    deepest = std::max(deepest, item.nesting());
  if (deepest >= kMaxNesting) throw LispError{"lists nested too deep"};
  Value v(Type::kList);
  v.size_ = std::uint32_t(items.size() + (tail.isList() ? tail.size_ : 0));
  bool share = tail.isList() && tail.size_ == tail.list_->size() && !tail.list_->held();
  for (const Value& item : items) {
    if (!item.list_) continue;
    if (item.list_ == tail.list_) share = false;
    item.list_->markHeld();
  }
  if (share) {
    // The tail ends its store: the new items go on after it and the two lists share it.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      tail.list_->push(std::move(*it));
    v.list_ = std::move(tail.list_);
    return v;
  }
  std::vector<Value> lastFirst;
  lastFirst.reserve(v.size_);
  if (tail.isList()) {
    for (std::size_t i = 0; i < tail.size_; ++i)
      lastFirst.push_back(tail.list_->fromEnd(i));
    Value end = tail.tail();
    tail = std::move(end);
  }
  lastFirst.insert(lastFirst.end(), std::make_move_iterator(items.rbegin()),
                   std::make_move_iterator(items.rend()));
  v.list_ = std::make_shared<ListStore>(std::move(lastFirst), std::move(tail));
  return v;
}

Value Value::list(std::vector<Value> items) {
  return list(std::move(items), Value());
}

Value Value::entity(db::ObjectId id) {
  Value v(Type::kEntity);
  v.id_ = id;
  return v;
}

Value Value::pickSet(std::string name) {
  return Value(Type::kPickSet, std::move(name));
}

Value Value::builtin(const Builtin* b) {
  Value v(Type::kBuiltin, b->name);
  v.builtin_ = b;
  return v;
}

Value Value::function(std::shared_ptr<const UserFunction> f) {
  Value v(Type::kUserFunction, f->name);
  v.fn_ = std::move(f);
  return v;
}

Value Value::external(std::string name) {
  return Value(Type::kExternal, upperAscii(name));
}

const Value& Value::tail() const {
  return list_ ? list_->tail() : kNil;
}

Value Value::drop(std::size_t n) const {
  if (!isList() || n == 0) return *this;
  if (n >= size_) return tail();
  Value v = *this;
  v.size_ = std::uint32_t(size_ - n);
  return v;
}

bool equalValues(const Value& a, const Value& b) {
  if (a.isNumber() && b.isNumber()) {
    if (a.type() == Value::Type::kInt && b.type() == Value::Type::kInt)
      return a.asInt() == b.asInt();
    return a.asReal() == b.asReal();
  }
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Value::Type::kNil:
    case Value::Type::kT:
    case Value::Type::kVoid:
      return true;
    case Value::Type::kString:
    case Value::Type::kSymbol:
    case Value::Type::kPickSet:
    case Value::Type::kExternal:
      return a.text() == b.text();
    case Value::Type::kEntity:
      return a.entity() == b.entity();
    case Value::Type::kBuiltin:
      return a.builtin() == b.builtin();
    case Value::Type::kUserFunction:
      return a.function() == b.function();
    case Value::Type::kList: {
      const ListItems x = a.items(), y = b.items();
      if (x.size() != y.size()) return false;
      for (std::size_t i = 0; i < x.size(); ++i)
        if (!equalValues(x[i], y[i])) return false;
      return equalValues(a.tail(), b.tail());
    }
    default:
      return false;
  }
}

}  // namespace host::lisp
