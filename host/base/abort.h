// The host's one abort routine for failures that must end the program (a failed object close).
#pragma once

#include <functional>
#include <string>

namespace host {

// Reports `message` and ends the program; a handler installed by a test observes the call
// instead (and must not return normally: throw or longjmp out, or end the program itself).
[[noreturn]] void hostAbort(const std::string& message);

using AbortHandler = std::function<void(const std::string&)>;
// Installs a handler and returns the previous one (empty = print and std::abort).
AbortHandler setAbortHandler(AbortHandler handler);

}  // namespace host
