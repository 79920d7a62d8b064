// Where the prompts of the code running now take their answers: the outer input, or the
// answers of a scripted command call. One per thread (a scripted call runs its command on a
// thread of its own, strictly taking turns with its caller).
#pragma once

#include <deque>
#include <string>

#include "host/editor/input_token.h"

namespace host::editor {

class AnswerChannel {
 public:
  virtual ~AnswerChannel() = default;
  // The next answer for a prompt showing `prompt`; a cancel token when nothing can answer.
  virtual InputToken read(const std::string& prompt) = 0;
  // The answer of a prompt that takes blanks: the rest of a typed or scripted line.
  virtual InputToken readText(const std::string& prompt) { return read(prompt); }
  // True when answers come from a script or a module rather than a person: a rejected answer
  // then ends the prompt with RTERROR instead of asking again.
  virtual bool isScripted() const = 0;
  // Prompts call this when they refuse an answer of a scripted channel (and return RTERROR):
  // the call or script that gave it stops with the message.
  virtual void answerRejected(const std::string& message) { (void)message; }
  // A failure a command met with an answer and went on from (no boundary around a point): for
  // a module's command call it is the call's last refusal, which the module reports itself.
  virtual void answerFailed(const std::string& message) { (void)message; }
  // True for the answers of a module's command call, whose prompts CMDECHO 0 keeps quiet
  // until one is handed to the person (PAUSE).
  virtual bool isCommandCall() const { return false; }
  // False when the last answer read was handed over by a module's or LISP's command call:
  // those are the command's own values, never evaluated as LISP.
  virtual bool lastAnswerTyped() const { return true; }
  // A prompt refused a person's answer (or ran a transparent command) and asks the same again:
  // a channel that handed the prompt to the person (PAUSE) hands it over again, so that the
  // person's next answer is still the pause's.
  virtual void askAgain() {}
  // Puts answers ahead of all others (a LISP answer's command call feeding the command whose
  // prompt evaluated it).
  virtual void feed(std::deque<InputToken> answers) = 0;
};

// While a prompt evaluates a LISP answer, the command calls of the expression feed the
// prompt's own channel instead of starting commands.
class FeedingPrompt {
 public:
  explicit FeedingPrompt(AnswerChannel& channel);
  ~FeedingPrompt();
  FeedingPrompt(const FeedingPrompt&) = delete;
  FeedingPrompt& operator=(const FeedingPrompt&) = delete;
  // The channel being fed on the calling thread, null when none.
  static AnswerChannel* current();

 private:
  AnswerChannel* previous_;
};

// The channel of the calling thread: the session's outer input unless a scripted call set
// another.
AnswerChannel& currentChannel();

// Reads the answer of a prompt showing `prompt` from `channel`. An answer "(expression)" or
// "!name" typed or read from a script is evaluated by the session's LISP and its value answers; nil
// asks again (after the expression's command calls have fed the channel). A prompt that takes
// blanks (`text`) reads the rest of the line; there an expression that fails, or "!name" without a
// value, is text.
InputToken readPromptAnswer(AnswerChannel& channel, const std::string& prompt, bool text = false);

// Makes `channel` the calling thread's channel for its lifetime.
class ScopedChannel {
 public:
  explicit ScopedChannel(AnswerChannel& channel);
  ~ScopedChannel();
  ScopedChannel(const ScopedChannel&) = delete;
  ScopedChannel& operator=(const ScopedChannel&) = delete;

 private:
  AnswerChannel* previous_;
};

}  // namespace host::editor
