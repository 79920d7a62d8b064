// Where answers come from when nothing else gives them: a script, a person at a terminal, a
// test's queue.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/editor/input_token.h"

namespace host::editor {

// What an input that waits for a person does meanwhile, at any prompt: it waits on the
// descriptors too, and when one is ready `serve` handles what came. An answer it gives (a
// command another program had run) is the prompt's answer; it gives one only at the command
// prompt, never inside a command.
struct IdleWatch {
  std::function<std::vector<int>()> descriptors;
  std::function<std::optional<InputToken>()> serve;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // The next answer for a prompt showing `prompt`; nullopt when the input has ended.
  virtual std::optional<InputToken> next(const std::string& prompt) = 0;
  // The answer of a prompt that takes blanks (a text string): the rest of the line typed, not
  // only its next word. The same as next() for sources that hand over whole answers.
  virtual std::optional<InputToken> nextText(const std::string& prompt) { return next(prompt); }
  // Runs the next thing the input holds when it is no answer (a script's "#window" block),
  // so that what it posts answers before the input's next line; false when none is next.
  virtual bool runNextBlock() { return false; }
  // Where the last answer came from ("script.scr:12"), for messages.
  virtual std::string where() const { return {}; }
  // A person answers (a bad answer is asked again rather than ending a script).
  virtual bool interactive() const { return false; }
};

// Answers queued by a test (or by posted commands).
class QueueInput : public InputSource {
 public:
  QueueInput() = default;
  QueueInput(std::initializer_list<InputToken> tokens) : tokens_(tokens) {}
  void push(InputToken t) { tokens_.push_back(std::move(t)); }
  void push(std::string text) { tokens_.push_back(InputToken::typed(std::move(text))); }
  std::optional<InputToken> next(const std::string& prompt) override;
  bool empty() const { return tokens_.empty(); }
  std::size_t size() const { return tokens_.size(); }
  // The prompts shown, in order.
  const std::deque<std::string>& prompts() const { return prompts_; }

 private:
  std::deque<InputToken> tokens_;
  std::deque<std::string> prompts_;
};

}  // namespace host::editor
