// The frame every drafting command runs in: the guard against the same command in another open
// drawing, the banner at its place, the command's variables kept and restored, one undo step.
#pragma once

#include <functional>
#include <initializer_list>

namespace qv {

// Where the banner is printed.
enum class BannerAt {
  kFirst,       // before the guard: shown even when the command is refused
  kAfterGuard,  // after the guard, before the variables are kept
  kAfterSave,   // after the variables are kept
};

struct CommandFrame {
  const char* banner = nullptr;  // nothing printed when null
  BannerAt bannerAt = BannerAt::kAfterGuard;
  bool guard = true;      // refused while another open drawing runs the same command
  bool keepVars = true;   // SaveCommandVars before the body, RestoreCommandVars after it
  bool undoStep = false;  // the body is one undo step
};

// Runs `body` in the frame; false when the guard refused it. A body out of memory prints
// "\n메모리가 부족합니다.", has the variables restored and goes on to the host, which takes the
// command back.
bool runCommand(const CommandFrame& frame, const std::function<void()>& body);

// The guard alone: false, after "\n도면 [NAME]에서 이미 사용중입니다." with the other drawing's
// name in capitals, when another open drawing runs the current command.
bool commandFree();
// The same guard for the commands of a module's tools that share one state: false, after the
// same message, when another open drawing runs any of `commands`.
bool commandsFree(std::initializer_list<const char*> commands);

}  // namespace qv
