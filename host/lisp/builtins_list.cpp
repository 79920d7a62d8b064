// List functions: list car cdr cons append length nth last reverse assoc member subst mapcar
// apply.
#include <algorithm>
#include <string_view>

#include "host/lisp/builtins.h"

namespace host::lisp {

namespace {

using Args = std::vector<Value>;

// A list or a dotted pair (nil counts as the empty list).
const Value& consArg(const Value& v) {
  if (!v.isNil() && !v.isList()) badArgument("consp", v);
  return v;
}

Value car(const Value& v) {
  consArg(v);
  return v.isNil() ? Value() : v.items()[0];
}

Value cdr(const Value& v) {
  return consArg(v).drop(1);
}

// The letters between a c[ad]+r function's C and R, its table entry's template argument.
template <std::size_t N>
struct CarCdrPath {
  char letters[N];
  constexpr CarCdrPath(const char (&path)[N]) { std::copy_n(path, N, letters); }
};

// c[ad]+r from the name's letters, applied right to left.
template <CarCdrPath Path>
Value carCdr(Evaluator&, Args& a) {
  needArgs(a, 1, 1);
  Value v = a[0];
  const std::string_view letters = Path.letters;
  for (auto p = letters.rbegin(); p != letters.rend(); ++p)
    v = *p == 'A' ? car(v) : cdr(v);
  return v;
}

Value list(Evaluator&, Args& a) {
  return Value::list(std::move(a));
}

Value cons(Evaluator&, Args& a) {
  needArgs(a, 2, 2);
  return Value::list({a[0]}, a[1]);
}

// The last list is shared, not copied.
Value append(Evaluator&, Args& a) {
  std::vector<Value> out;
  for (const Value& v : a) {
    const ListItems items = listArg(v);
    if (&v != &a.back()) out.insert(out.end(), items.begin(), items.end());
  }
  return a.empty() ? Value() : Value::list(std::move(out), a.back());
}

Value length(Evaluator&, Args& a) {
  needArgs(a, 1, 1);
  return Value::integer(std::int32_t(listArg(a[0]).size()));
}

Value nth(Evaluator&, Args& a) {
  needArgs(a, 2, 2);
  std::int32_t i = intArg(a[0]);
  const ListItems items = listArg(a[1]);
  if (i < 0 || std::size_t(i) >= items.size()) return Value();
  return items[std::size_t(i)];
}

Value last(Evaluator&, Args& a) {
  needArgs(a, 1, 1);
  const ListItems items = listArg(a[0]);
  return items.empty() ? Value() : items.back();
}

Value reverse(Evaluator&, Args& a) {
  needArgs(a, 1, 1);
  std::vector<Value> items = listArg(a[0]).copy();
  std::reverse(items.begin(), items.end());
  return Value::list(std::move(items));
}

Value assoc(Evaluator&, Args& a) {
  needArgs(a, 2, 2);
  for (const Value& item : listArg(a[1]))
    if (item.isList() && equalValues(item.items()[0], a[0])) return item;
  return Value();
}

Value member(Evaluator&, Args& a) {
  needArgs(a, 2, 2);
  const ListItems items = listArg(a[1]);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (equalValues(items[i], a[0])) return a[1].drop(i);
  return Value();
}

// (subst new old list): the list with each item equal to old replaced by new.
Value subst(Evaluator&, Args& a) {
  needArgs(a, 3, 3);
  std::vector<Value> items = listArg(a[2]).copy();
  for (Value& item : items)
    if (equalValues(item, a[1])) item = a[0];
  return Value::list(std::move(items));
}

Value mapcar(Evaluator& ev, Args& a) {
  needArgs(a, 2);
  std::size_t n = SIZE_MAX;
  for (std::size_t i = 1; i < a.size(); ++i)
    n = std::min(n, listArg(a[i]).size());
  std::vector<Value> out;
  for (std::size_t k = 0; k < n; ++k) {
    Args call;
    for (std::size_t i = 1; i < a.size(); ++i)
      call.push_back(a[i].items()[k]);
    out.push_back(ev.apply(a[0], call));
  }
  return Value::list(std::move(out));
}

Value apply(Evaluator& ev, Args& a) {
  needArgs(a, 2, 2);
  Args call = listArg(a[1]).copy();
  return ev.apply(a[0], call);
}

const Builtin kListBuiltins[] = {
    {"LIST", list},         {"CAR", carCdr<"A">},     {"CDR", carCdr<"D">},
    {"CADR", carCdr<"AD">}, {"CDDR", carCdr<"DD">},   {"CAAR", carCdr<"AA">},
    {"CDAR", carCdr<"DA">}, {"CADDR", carCdr<"ADD">}, {"CADAR", carCdr<"ADA">},
    {"CONS", cons},         {"APPEND", append},       {"LENGTH", length},
    {"NTH", nth},           {"LAST", last},           {"REVERSE", reverse},
    {"ASSOC", assoc},       {"MEMBER", member},       {"SUBST", subst},
    {"MAPCAR", mapcar},     {"APPLY", apply},
};

}  // namespace

std::span<const Builtin> listBuiltins() {
  return kListBuiltins;
}

}  // namespace host::lisp
