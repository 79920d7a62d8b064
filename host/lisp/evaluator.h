// The LISP evaluator: special forms, function calls (built-in, user-defined, modules'),
// dynamically bound parameters and locals, and the document's symbols.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/lisp/document_lisp.h"
#include "host/lisp/value.h"

namespace host::editor {
class Document;
}

namespace host::lisp {

class Evaluator {
 public:
  // Works on `doc`, the current document when null.
  explicit Evaluator(editor::Document* doc = nullptr);

  // Evaluates one expression; throws LispError.
  Value eval(const Value& form);
  // Calls a function value (or a symbol naming one) with evaluated arguments.
  Value apply(const Value& fn, std::vector<Value>& args);

  // A symbol's value: its binding, else the module function or built-in function of that
  // name, else nil (PI and PAUSE have their values until set).
  Value symbolValue(const std::string& name) const;
  void setSymbol(const std::string& name, Value v);

  editor::Document* document() const { return doc_; }
  DocumentLisp& state() { return *state_; }
  // Prints on the session's command line.
  void print(std::string_view text);

  // Calls of user functions nested deeper than this fail (and any evaluation that would leave
  // less than a megabyte of the thread's stack).
  static constexpr int kMaxCallDepth = 1000;

 private:
  Value evalList(const Value& form);
  Value callUser(const UserFunction& f, std::vector<Value>& args);
  Value evalBody(const ListItems& body);
  Value makeFunction(std::string name, const ListItems& form, std::size_t at);

  Value formSetq(const ListItems& f);
  Value formIf(const ListItems& f);
  Value formCond(const ListItems& f);
  Value formWhile(const ListItems& f);
  Value formRepeat(const ListItems& f);
  Value formForeach(const ListItems& f);
  Value formDefun(const ListItems& f);
  Value formAnd(const ListItems& f);
  Value formOr(const ListItems& f);

  editor::Document* doc_;
  DocumentLisp* state_;
};

// Reads and evaluates every expression of `text` in the current document; `result` is the
// last one's value. False when reading or evaluating failed: `error` then holds the message
// (the text printed after "; error: ").
bool evaluate(std::string_view text, Value& result, std::string* error = nullptr);

// Calls the function `name` with `args`; throws LispError.
Value callFunction(std::string_view name, std::vector<Value>& args);

}  // namespace host::lisp
