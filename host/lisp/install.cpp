#include "host/lisp/install.h"

#include "host/editor/command_calls.h"
#include "host/editor/session.h"
#include "host/lisp/conversions.h"
#include "host/lisp/document_lisp.h"
#include "host/lisp/evaluator.h"
#include "host/lisp/lisp_commands.h"
#include "host/lisp/printer.h"

namespace host::lisp {

namespace {

geom::Point3d pointOfList(const Value& v) {
  const auto& c = v.items();
  return {c[0].asReal(), c[1].asReal(), c.size() > 2 ? c[2].asReal() : 0.0};
}

// A value as the answer of a prompt: a point list a point, a number a number, a string typed
// text, an entity name a pick (with its point in (ename point)), a selection set a selection;
// any other value its printed text, which prompts refuse as they refuse such text typed.
editor::InputToken answerOfValue(const Value& v) {
  using editor::InputToken;
  switch (v.type()) {
    case Value::Type::kString:
      return InputToken::typed(v.text());
    case Value::Type::kInt:
      return InputToken::of(int(v.asInt()));
    case Value::Type::kReal:
      return InputToken::of(v.asReal());
    case Value::Type::kEntity:
      return InputToken::of(v.entity());
    case Value::Type::kPickSet:
      return InputToken::selection(v.text());
    case Value::Type::kList:
      if (isPointList(v)) return InputToken::of(pointOfList(v));
      if (!v.isDotted() && v.items().size() == 2 && v.items()[0].type() == Value::Type::kEntity &&
          isPointList(v.items()[1]))
        return InputToken::pick(v.items()[0].entity(), pointOfList(v.items()[1]));
      break;
    default:
      break;
  }
  return InputToken::typed(toLispText(v));
}

}  // namespace

void installLisp(editor::Session& session) {
  // The session tells the editor reactors (lispWillStart, lispEnded) around each call.
  session.setLispEvaluator([&session](const std::string& expression, std::string& result) {
    Value value;
    std::string error;
    bool ok = evaluate(expression, value, &error);
    if (!ok) {
      session.print("\n; error: " + error);
      result.clear();
    } else {
      result = toLispText(value);
    }
    // A command the expression left waiting takes the rest of its answers from the outer
    // input, as if typed.
    if (session.commandCalls().pending()) session.commandCalls().finishFromOuterInput();
    return ok;
  });
  session.setLispAnswerEvaluator([&session](const std::string& expression, bool reportErrors) {
    using Answer = editor::Session::LispAnswer;
    Answer answer;
    Value value;
    std::string error;
    if (!evaluate(expression, value, &error)) {
      if (reportErrors) session.print("\n; error: " + error);
      return answer;
    }
    answer.kind = value.isNil() ? Answer::Kind::kNil : Answer::Kind::kValue;
    if (!value.isNil()) answer.value = answerOfValue(value);
    return answer;
  });
  session.onDocumentClosing([&session](editor::Document& doc) {
    removeLispCommandsOf(session, doc);
    DocumentLisp& state = lispStateOf(&doc);
    state.functions.clear();
    state.symbols.clear();
  });
}

}  // namespace host::lisp
