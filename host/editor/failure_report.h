// The host's failure report: a module's account of a step that could not run, printed on the
// command line of the current session, and the mark that ends a command with an error status.
#pragma once

#include <string_view>

namespace host::editor {

// Prints `text` as it stands; nothing when no session runs.
void reportFailure(std::string_view text);

// Ends the command whose handler runs on this thread with an error status: once the handler
// returns, the command's run gives RTERROR and its reactors hear that it failed. Nothing
// outside a command.
void failCurrentCommand();

// The mark failCurrentCommand sets, one around each command handler the session runs; the
// marks of one thread nest as its commands do.
class CommandFailureMark {
 public:
  CommandFailureMark();
  ~CommandFailureMark();
  CommandFailureMark(const CommandFailureMark&) = delete;
  CommandFailureMark& operator=(const CommandFailureMark&) = delete;
  bool failed() const { return failed_; }

 private:
  friend void failCurrentCommand();
  bool failed_ = false;
  CommandFailureMark* outer_;
};

}  // namespace host::editor
