#include "host/lisp/evaluator.h"

#include <pthread.h>

#include <cmath>
#include <optional>

#include "host/base/ascii_case.h"
#include "host/base/interrupt.h"
#include "host/editor/session.h"
#include "host/lisp/builtins.h"
#include "host/lisp/external_call.h"
#include "host/lisp/lisp_commands.h"
#include "host/lisp/printer.h"
#include "host/lisp/reader.h"

namespace host::lisp {

namespace {

// Nesting of user-function calls on this thread. Deep recursion fails with an error before
// the thread's stack runs out: each evaluation step checks how much stack is left.
thread_local int callDepth = 0;
constexpr std::size_t kStackReserve = 1 << 20;  // for the work between two checks

struct StackBounds {
  const char* low = nullptr;
  const char* high = nullptr;
};

StackBounds threadStack() {
  StackBounds b;
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return b;
  void* addr = nullptr;
  std::size_t size = 0;
  if (pthread_attr_getstack(&attr, &addr, &size) == 0) {
    b.low = static_cast<const char*>(addr);
    b.high = b.low + size;
  }
  pthread_attr_destroy(&attr);
  return b;
}

void checkStack() {
  thread_local const StackBounds bounds = threadStack();
  const char* here = static_cast<const char*>(__builtin_frame_address(0));
  // Outside the thread's own stack (a coroutine's) nothing is known: no check.
  if (here < bounds.low || here >= bounds.high) return;
  if (std::size_t(here - bounds.low) < kStackReserve)
    throw LispError{"internal stack limit reached"};
}

const std::string& symbolName(const Value& v) {
  if (v.type() != Value::Type::kSymbol) badArgument("symbolp", v);
  return v.text();
}

// Binds names for the length of a user function's call and restores them after.
class DynamicBindings {
 public:
  explicit DynamicBindings(DocumentLisp& state) : state_(state) {}
  void bind(const std::string& name, Value v) {
    auto it = state_.symbols.find(name);
    saved_.push_back(
        {name, it == state_.symbols.end() ? std::nullopt : std::optional<Value>(it->second)});
    state_.symbols[name] = std::move(v);
  }
  ~DynamicBindings() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        state_.symbols[it->first] = std::move(*it->second);
      else
        state_.symbols.erase(it->first);
    }
  }
  DynamicBindings(const DynamicBindings&) = delete;
  DynamicBindings& operator=(const DynamicBindings&) = delete;

 private:
  DocumentLisp& state_;
  std::vector<std::pair<std::string, std::optional<Value>>> saved_;
};

}  // namespace

Evaluator::Evaluator(editor::Document* doc)
    : doc_(doc ? doc : currentDocumentOrNull()), state_(&lispStateOf(doc_)) {}

void Evaluator::print(std::string_view text) {
  if (editor::Session::exists()) editor::Session::current().print(text);
}

Value Evaluator::symbolValue(const std::string& name) const {
  auto it = state_->symbols.find(name);
  if (it != state_->symbols.end()) return it->second;
  if (state_->functions.count(name)) return Value::external(name);
  if (const Builtin* b = findBuiltin(name)) return Value::builtin(b);
  if (name == "PI") return Value::real(M_PI);
  if (name == "PAUSE") return Value::string("\\");
  return Value();
}

void Evaluator::setSymbol(const std::string& name, Value v) {
  state_->symbols[name] = std::move(v);
}

Value Evaluator::eval(const Value& form) {
  checkStack();
  // Ctrl-C or a request to end: the evaluation stops at its next step.
  if (pendingInterrupt()) throw LispError{"Function cancelled"};
  switch (form.type()) {
    case Value::Type::kSymbol:
      return symbolValue(form.text());
    case Value::Type::kList:
      return evalList(form);
    default:
      return form;
  }
}

Value Evaluator::evalList(const Value& form) {
  if (form.isDotted()) throw LispError{"bad list: " + toLispText(form)};
  const ListItems f = form.items();
  const Value& head = f[0];
  Value fn;
  if (head.type() == Value::Type::kSymbol) {
    const std::string& name = head.text();
    switch (name.empty() ? '\0' : name[0]) {
      case 'A':
        if (name == "AND") return formAnd(f);
        break;
      case 'C':
        if (name == "COND") return formCond(f);
        break;
      case 'D':
        if (name == "DEFUN") return formDefun(f);
        break;
      case 'F':
        if (name == "FOREACH") return formForeach(f);
        if (name == "FUNCTION") {
          needArgs(f, 2, 2);
          return f[1].type() == Value::Type::kSymbol ? symbolValue(f[1].text()) : eval(f[1]);
        }
        break;
      case 'I':
        if (name == "IF") return formIf(f);
        break;
      case 'L':
        if (name == "LAMBDA") return makeFunction("", f, 1);
        break;
      case 'O':
        if (name == "OR") return formOr(f);
        break;
      case 'P':
        if (name == "PROGN") return evalBody(f.from(1));
        break;
      case 'Q':
        if (name == "QUOTE") {
          needArgs(f, 2, 2);
          return f[1];
        }
        break;
      case 'R':
        if (name == "REPEAT") return formRepeat(f);
        break;
      case 'S':
        if (name == "SETQ") return formSetq(f);
        break;
      case 'W':
        if (name == "WHILE") return formWhile(f);
        break;
      default:
        break;
    }
    fn = symbolValue(name);
    if (!fn.isFunction()) throw LispError{"no function definition: " + name};
  } else {
    fn = eval(head);
    if (!fn.isFunction()) throw LispError{"bad function: " + toLispText(fn)};
  }
  std::vector<Value> args;
  args.reserve(f.size() - 1);
  for (std::size_t i = 1; i < f.size(); ++i)
    args.push_back(eval(f[i]));
  return apply(fn, args);
}

Value Evaluator::apply(const Value& fn, std::vector<Value>& args) {
  switch (fn.type()) {
    case Value::Type::kBuiltin:
      return fn.builtin()->call(*this, args);
    case Value::Type::kUserFunction:
      return callUser(*fn.function(), args);
    case Value::Type::kExternal: {
      auto it = state_->functions.find(fn.text());
      if (it == state_->functions.end()) throw LispError{"no function definition: " + fn.text()};
      FunctionDefinition def = it->second;
      return callExternal(def, args);
    }
    case Value::Type::kSymbol: {
      Value named = symbolValue(fn.text());
      if (!named.isFunction()) throw LispError{"no function definition: " + fn.text()};
      return apply(named, args);
    }
    case Value::Type::kList:
      // A lambda expression given as data: '(lambda (x) ...).
      if (fn.items()[0].type() == Value::Type::kSymbol && fn.items()[0].text() == "LAMBDA" &&
          !fn.isDotted())
        return apply(makeFunction("", fn.items(), 1), args);
      break;
    default:
      break;
  }
  throw LispError{"bad function: " + toLispText(fn)};
}

Value Evaluator::callUser(const UserFunction& f, std::vector<Value>& args) {
  if (args.size() < f.params.size()) throw LispError{"too few arguments"};
  if (args.size() > f.params.size()) throw LispError{"too many arguments"};
  if (callDepth >= kMaxCallDepth) throw LispError{"internal stack limit reached"};
  ++callDepth;
  struct Leave {
    ~Leave() { --callDepth; }
  } leave;
  DynamicBindings bindings(*state_);
  for (std::size_t i = 0; i < f.params.size(); ++i)
    bindings.bind(f.params[i], std::move(args[i]));
  for (const std::string& local : f.locals)
    bindings.bind(local, Value());
  return evalBody(f.body.items());
}

Value Evaluator::evalBody(const ListItems& body) {
  Value result;
  for (const Value& form : body)
    result = eval(form);
  return result;
}

// (lambda (params / locals) body...) from `form[at]` on.
Value Evaluator::makeFunction(std::string name, const ListItems& form, std::size_t at) {
  if (form.size() <= at) throw LispError{"too few arguments"};
  const Value& def = form[at];
  auto fn = std::make_shared<UserFunction>();
  fn->name = std::move(name);
  bool locals = false;
  for (const Value& p : listArg(def)) {
    const std::string& n = symbolName(p);
    if (n == "/") {
      if (locals) badArgument("symbolp", p);
      locals = true;
      continue;
    }
    (locals ? fn->locals : fn->params).push_back(n);
  }
  // A store of its own, which no list can add to.
  fn->body = Value::list(form.from(at + 1).copy());
  return Value::function(std::move(fn));
}

Value Evaluator::formSetq(const ListItems& f) {
  if (f.size() < 3) throw LispError{"too few arguments"};
  if (f.size() % 2 == 0) throw LispError{"too few arguments"};
  Value v;
  for (std::size_t i = 1; i + 1 < f.size(); i += 2) {
    const std::string& name = symbolName(f[i]);
    v = eval(f[i + 1]);
    setSymbol(name, v);
  }
  return v;
}

Value Evaluator::formIf(const ListItems& f) {
  needArgs(f, 3, 4);
  if (eval(f[1]).isTrue()) return eval(f[2]);
  return f.size() == 4 ? eval(f[3]) : Value();
}

Value Evaluator::formCond(const ListItems& f) {
  for (std::size_t i = 1; i < f.size(); ++i) {
    const ListItems clause = listArg(f[i]);
    if (clause.empty()) badArgument("listp", f[i]);
    Value test = eval(clause[0]);
    if (test.isTrue()) return clause.size() == 1 ? test : evalBody(clause.from(1));
  }
  return Value();
}

Value Evaluator::formWhile(const ListItems& f) {
  needArgs(f, 2);
  Value result;
  while (eval(f[1]).isTrue())
    result = evalBody(f.from(2));
  return result;
}

Value Evaluator::formRepeat(const ListItems& f) {
  needArgs(f, 2);
  std::int32_t n = intArg(eval(f[1]));
  Value result;
  for (std::int32_t i = 0; i < n; ++i)
    result = evalBody(f.from(2));
  return result;
}

Value Evaluator::formForeach(const ListItems& f) {
  needArgs(f, 3);
  const std::string& name = symbolName(f[1]);
  Value list = eval(f[2]);
  DynamicBindings bindings(*state_);
  bindings.bind(name, Value());
  Value result;
  for (const Value& item : listArg(list)) {
    setSymbol(name, item);
    result = evalBody(f.from(3));
  }
  return result;
}

Value Evaluator::formDefun(const ListItems& f) {
  needArgs(f, 3);
  const std::string& name = symbolName(f[1]);
  setSymbol(name, makeFunction(name, f, 2));
  if (name.starts_with("C:") && name.size() > 2) addLispCommand(name);
  return f[1];
}

Value Evaluator::formAnd(const ListItems& f) {
  for (std::size_t i = 1; i < f.size(); ++i)
    if (!eval(f[i]).isTrue()) return Value();
  return Value::t();
}

Value Evaluator::formOr(const ListItems& f) {
  for (std::size_t i = 1; i < f.size(); ++i)
    if (eval(f[i]).isTrue()) return Value::t();
  return Value();
}

bool evaluate(std::string_view text, Value& result, std::string* error) {
  try {
    Reader reader(text);
    Evaluator ev;
    result = Value();
    while (!reader.atEnd())
      result = ev.eval(reader.next());
    return true;
  } catch (const LispError& e) {
    if (error) *error = e.message;
    return false;
  }
}

Value callFunction(std::string_view name, std::vector<Value>& args) {
  Evaluator ev;
  return ev.apply(Value::symbol(name), args);
}

}  // namespace host::lisp
