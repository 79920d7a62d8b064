// A session with one drawing, a queue of typed answers for the prompts and a presenter that
// records the message boxes shown (text and flags) and answers them from a queue.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "host/editor/input_source.h"
#include "host/editor/session.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/scripted_presenter.h"

namespace qvtest {

struct ShownBox {
  std::string text;
  int flags = 0;
};

class BoxRecorder : public host::ui::ScriptedPresenter {
 public:
  int messageBox(const std::string& text, const std::string&, int flags) override {
    boxes.push_back({text, flags});
    if (answers.empty()) return host::ui::defaultAnswer(flags);
    int a = answers.front();
    answers.pop_front();
    return a;
  }
  std::vector<ShownBox> boxes;
  std::deque<int> answers;
};

class InputFixture : public ::testing::Test {
 protected:
  InputFixture() : doc(session.newDocument()) { host::ui::setPresenter(&presenter); }
  ~InputFixture() override {
    if (pushed) session.popInput();
    host::ui::setPresenter(nullptr);
  }

  // Queues answers for the prompts that follow (typed text; "" is Enter).
  void answer(std::initializer_list<host::editor::InputToken> tokens) {
    for (const auto& t : tokens)
      input.push(t);
    if (!pushed) {
      session.pushInput(input);
      pushed = true;
    }
  }
  static host::editor::InputToken T(const char* text) {
    return host::editor::InputToken::typed(text);
  }
  static host::editor::InputToken P(double x, double y, double z = 0) {
    return host::editor::InputToken::of(host::geom::Point3d(x, y, z));
  }
  static host::editor::InputToken Cancel() { return host::editor::InputToken::cancel(); }
  // Everything printed since the last call.
  std::string printed() {
    std::string text = session.transcript().text();
    session.transcript().clear();
    return text;
  }

  host::editor::Session session;
  host::editor::Document& doc;
  host::editor::QueueInput input;
  BoxRecorder presenter;
  bool pushed = false;
};

}  // namespace qvtest
