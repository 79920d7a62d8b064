// Scripted command calls: a command started with a module's list of answers runs on a worker
// thread of its own that takes strict turns with its caller, so that it can stay pending when
// the answers run out and be fed by the next call, or by the outer input when the module's
// command ends.
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "host/editor/input_token.h"

namespace host::editor {

class Session;

class CommandCalls {
 public:
  explicit CommandCalls(Session& session);
  ~CommandCalls();

  // Feeds the pending command of the calling thread, or starts the command named by the first
  // answer. RTNORM when every answer was taken (the command may still be pending), RTCAN when
  // the command was cancelled, RTERROR for an unknown command or a refused answer (the
  // command is then cancelled).
  int call(std::vector<InputToken> answers);
  // The host's message (without line breaks) for the last answer of the last call that
  // returned which its command refused or could not use; "" when none. A module tells its
  // user of the failure in its own words.
  const std::string& lastRefusal() const { return lastRefusal_; }
  // True while a command started by the calling thread waits for answers.
  bool pending() const;
  // Lets the pending command of the calling thread take its answers from the outer input
  // until it ends.
  int finishFromOuterInput();
  // Cancels the pending command of the calling thread.
  void cancelPending();

 private:
  struct Worker;
  Worker* workerOfThisThread() const;
  int resume(Worker& w);
  void retire(std::thread::id owner);

  Session& session_;
  std::unordered_map<std::thread::id, std::unique_ptr<Worker>> workers_;
  std::string lastRefusal_;
};

}  // namespace host::editor
