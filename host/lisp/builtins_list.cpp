// List functions: list car cdr cons append length nth last reverse assoc member subst mapcar
// apply.
#include <algorithm>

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

// c[ad]+r from the name's letters, applied right to left.
Value carCdr(const char* path, Args& a) {
  needArgs(a, 1, 1);
  Value v = a[0];
  for (const char* p = path + std::char_traits<char>::length(path) - 1; p >= path; --p)
    v = *p == 'A' ? car(v) : cdr(v);
  return v;
}

Value list(Evaluator&, Args& a) {
  return Value::list(std::move(a));
}
Value carFn(Evaluator&, Args& a) {
  return carCdr("A", a);
}
Value cdrFn(Evaluator&, Args& a) {
  return carCdr("D", a);
}
Value cadr(Evaluator&, Args& a) {
  return carCdr("AD", a);
}
Value cddr(Evaluator&, Args& a) {
  return carCdr("DD", a);
}
Value caar(Evaluator&, Args& a) {
  return carCdr("AA", a);
}
Value cdar(Evaluator&, Args& a) {
  return carCdr("DA", a);
}
Value caddr(Evaluator&, Args& a) {
  return carCdr("ADD", a);
}
Value cadar(Evaluator&, Args& a) {
  return carCdr("ADA", a);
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
    {"LIST", list},     {"CAR", carFn},   {"CDR", cdrFn},       {"CADR", cadr},
    {"CDDR", cddr},     {"CAAR", caar},   {"CDAR", cdar},       {"CADDR", caddr},
    {"CADAR", cadar},   {"CONS", cons},   {"APPEND", append},   {"LENGTH", length},
    {"NTH", nth},       {"LAST", last},   {"REVERSE", reverse}, {"ASSOC", assoc},
    {"MEMBER", member}, {"SUBST", subst}, {"MAPCAR", mapcar},   {"APPLY", apply},
};

}  // namespace

std::span<const Builtin> listBuiltins() {
  return kListBuiltins;
}

}  // namespace host::lisp
