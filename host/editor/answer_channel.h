// Where the prompts of the code running now take their answers: the outer input, or the
// answers of a scripted command call. One per thread (a scripted call runs its command on a
// thread of its own, strictly taking turns with its caller).
#pragma once

#include <string>

#include "host/editor/input_token.h"

namespace host::editor {

class AnswerChannel {
 public:
  virtual ~AnswerChannel() = default;
  // The next answer for a prompt showing `prompt`; a cancel token when nothing can answer.
  virtual InputToken read(const std::string& prompt) = 0;
  // True when answers come from a script or a module rather than a person: a rejected answer
  // then ends the prompt with RTERROR instead of asking again.
  virtual bool isScripted() const = 0;
  // Prompts call this when they refuse an answer of a scripted channel (and return RTERROR):
  // the call or script that gave it stops with the message.
  virtual void answerRejected(const std::string& message) { (void)message; }
  // True for the answers of a module's command call, whose prompts CMDECHO 0 keeps quiet
  // until one is handed to the person (PAUSE).
  virtual bool isCommandCall() const { return false; }
};

// The channel of the calling thread: the session's outer input unless a scripted call set
// another.
AnswerChannel& currentChannel();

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
