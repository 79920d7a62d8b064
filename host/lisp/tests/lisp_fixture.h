// A session with one drawing, LISP installed and a queue of answers, for the LISP tests.
#pragma once

#include <string>

#include "host/editor/input_source.h"
#include "host/editor/session.h"
#include "host/lisp/evaluator.h"
#include "host/lisp/install.h"
#include "host/lisp/printer.h"

namespace host::lisp {

class LispFixture {
 public:
  LispFixture() {
    installLisp(session);
    doc = &session.newDocument();
    session.pushInput(input);
  }

  // The result as prin1 prints it, or "error: <message>".
  std::string eval(std::string_view text) {
    Value v;
    std::string error;
    if (!evaluate(text, v, &error)) return "error: " + error;
    return toLispText(v);
  }

  editor::Session session;
  editor::Document* doc = nullptr;
  editor::QueueInput input;
};

}  // namespace host::lisp
