#include "host/lisp/lisp_commands.h"

#include "host/editor/session.h"
#include "host/lisp/document_lisp.h"
#include "host/lisp/evaluator.h"

namespace host::lisp {

namespace {

// Each function command has a group of its own, so that it can be removed alone.
std::string groupOf(const std::string& name) {
  return "LISP " + name;
}

bool definesFunction(editor::Document& doc, const std::string& name) {
  DocumentLisp& state = lispStateOf(&doc);
  if (state.functions.count(name)) return true;
  auto it = state.symbols.find(name);
  return it != state.symbols.end() && it->second.isFunction();
}

}  // namespace

void addLispCommand(const std::string& name) {
  if (!editor::Session::exists()) return;
  auto& commands = editor::Session::current().commands();
  const std::string command = name.substr(2);
  if (commands.lookup(command)) return;
  commands.addCommand(groupOf(name), command, command, editor::kCmdModal, [name] {
    auto& session = editor::Session::current();
    Value result;
    std::string error;
    if (!evaluate("(" + name + ")", result, &error)) session.print("\n; error: " + error);
  });
}

void removeLispCommandsOf(editor::Session& session, editor::Document& closing) {
  DocumentLisp& state = lispStateOf(&closing);
  std::vector<std::string> names;
  for (const auto& [name, def] : state.functions)
    names.push_back(name);
  for (const auto& [name, value] : state.symbols)
    if (value.isFunction()) names.push_back(name);
  for (const std::string& name : names) {
    if (!name.starts_with("C:")) continue;
    bool elsewhere = false;
    for (editor::Document* doc : session.documents())
      if (doc != &closing && definesFunction(*doc, name)) elsewhere = true;
    if (!elsewhere && session.commands().hasGroup(groupOf(name)))
      session.commands().removeGroup(groupOf(name));
  }
}

}  // namespace host::lisp
