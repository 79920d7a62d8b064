#include "host/lisp/functions.h"

#include <map>

#include "host/base/ascii_case.h"
#include "host/editor/session.h"
#include "host/lisp/conversions.h"
#include "host/lisp/evaluator.h"
#include "host/lisp/external_call.h"
#include "host/lisp/lisp_commands.h"

namespace host::lisp {

namespace {

std::map<std::string, Dispatcher, std::less<>>& dispatchers() {
  static std::map<std::string, Dispatcher, std::less<>> table;
  return table;
}

// The module calls in progress, innermost last (a module function may call LISP that calls
// another module function). Only one thread runs at a time, so one stack serves them all.
struct CallFrame {
  int code = 0;
  ResBufList args;
  Value result;
};
std::vector<CallFrame*>& frames() {
  static std::vector<CallFrame*> stack;
  return stack;
}

int setResult(Value v) {
  if (frames().empty()) return RTERROR;
  frames().back()->result = std::move(v);
  return RTNORM;
}

}  // namespace

void setDispatcher(const std::string& owner, Dispatcher dispatcher) {
  if (dispatcher)
    dispatchers()[owner] = std::move(dispatcher);
  else
    dispatchers().erase(owner);
}

int defineFunction(editor::Document& doc, std::string_view name, int code, std::string_view owner) {
  if (name.empty() || code < 0) return RTERROR;
  std::string upper = upperAscii(name);
  DocumentLisp& state = lispStateOf(&doc);
  // The newest definition wins over a defun of the same name.
  state.symbols.erase(upper);
  state.functions[upper] = FunctionDefinition{upper, code, std::string(owner)};
  if (upper.starts_with("C:") && upper.size() > 2) addLispCommand(upper);
  return RTNORM;
}

int undefineFunction(editor::Document& doc, std::string_view name, int code) {
  DocumentLisp& state = lispStateOf(&doc);
  auto it = state.functions.find(upperAscii(name));
  if (it == state.functions.end() || it->second.code != code) return RTERROR;
  state.functions.erase(it);
  return RTNORM;
}

void undefineFunctions(editor::Document& doc, std::string_view owner) {
  DocumentLisp& state = lispStateOf(&doc);
  std::erase_if(state.functions, [&](const auto& entry) { return entry.second.owner == owner; });
}

const FunctionDefinition* findFunction(editor::Document& doc, std::string_view name) {
  DocumentLisp& state = lispStateOf(&doc);
  auto it = state.functions.find(upperAscii(name));
  return it == state.functions.end() ? nullptr : &it->second;
}

std::vector<FunctionDefinition> definedFunctions(editor::Document& doc) {
  std::vector<FunctionDefinition> out;
  for (const auto& [name, def] : lispStateOf(&doc).functions)
    out.push_back(def);
  return out;
}

Value callExternal(const FunctionDefinition& def, const std::vector<Value>& args) {
  auto it = dispatchers().find(def.owner);
  if (it == dispatchers().end()) throw LispError{"no function definition: " + def.name};
  // A copy: the dispatcher may change the table (a module unloading itself).
  Dispatcher dispatch = it->second;
  CallFrame frame;
  frame.code = def.code;
  frame.args = toResBufs(args);
  frames().push_back(&frame);
  struct Pop {
    ~Pop() { frames().pop_back(); }
  } pop;
  int status = dispatch(def.code);
  if (status != RTNORM) throw LispError{"function failed: " + def.name};
  return frame.result;
}

int functionCode() {
  return frames().empty() ? -1 : frames().back()->code;
}

ResBufList arguments() {
  return frames().empty() ? ResBufList{} : frames().back()->args;
}

int retVoid() {
  return setResult(Value::voidValue());
}
int retNil() {
  return setResult(Value());
}
int retT() {
  return setResult(Value::t());
}
int retStr(std::string_view text) {
  return setResult(Value::string(std::string(text)));
}
int retInt(int value) {
  return setResult(Value::integer(value));
}
int retReal(double value) {
  return setResult(Value::real(value));
}
int retPoint(const geom::Point3d& p) {
  return setResult(Value::list({Value::real(p.x), Value::real(p.y), Value::real(p.z)}));
}
int retName(db::ObjectId entity) {
  return setResult(Value::entity(entity));
}
int retPickSet(std::string_view name) {
  return setResult(Value::pickSet(std::string(name)));
}

int retList(const ResBufList& items) {
  if (frames().empty()) return RTERROR;
  try {
    std::vector<Value> values = fromResBufs(items);
    bool wrapped = values.size() == 1 && !items.empty() && items.front().type == RTLB &&
                   items.back().type == RTLE;
    return setResult(wrapped ? values.front() : Value::list(std::move(values)));
  } catch (const LispError&) {
    return RTERROR;
  }
}

int invoke(std::string_view name, const ResBufList& args, ResBufList& result) {
  result.clear();
  try {
    std::vector<Value> values = fromResBufs(args);
    Value v = callFunction(name, values);
    appendResBufs(v, result);
    return RTNORM;
  } catch (const LispError& e) {
    if (editor::Session::exists()) editor::Session::current().print("\n; error: " + e.message);
    return RTERROR;
  }
}

int getSym(std::string_view name, ResBufList& value) {
  value.clear();
  if (name.empty()) return RTERROR;
  Evaluator ev;
  appendResBufs(ev.symbolValue(upperAscii(name)), value);
  return RTNORM;
}

int putSym(std::string_view name, const ResBufList& value) {
  if (name.empty()) return RTERROR;
  try {
    std::vector<Value> values = fromResBufs(value);
    Value v;
    if (values.size() == 1)
      v = values.front();
    else if (!values.empty())
      v = Value::list(std::move(values));
    Evaluator ev;
    ev.setSymbol(upperAscii(name), std::move(v));
    return RTNORM;
  } catch (const LispError&) {
    return RTERROR;
  }
}

}  // namespace host::lisp
