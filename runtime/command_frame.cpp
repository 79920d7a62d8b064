#include "runtime/command_frame.h"

#include <new>
#include <string>

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"
#include "runtime/undo_group.h"

namespace qv {

namespace {

void printInUse(const std::string& drawing) {
  print("\n도면 [" + host::upperAscii(drawing) + "]에서 이미 사용중입니다.");
}

}  // namespace

bool commandFree() {
  std::string other;
  if (!IsCommandActiveElsewhere(other)) return true;
  printInUse(other);
  return false;
}

bool commandsFree(std::initializer_list<const char*> commands) {
  for (const char* name : commands) {
    std::string other;
    if (FindDocumentRunningCommand(name, other)) {
      printInUse(other);
      return false;
    }
  }
  return true;
}

bool runCommand(const CommandFrame& frame, const std::function<void()>& body) {
  auto banner = [&](BannerAt at) {
    if (frame.banner && frame.bannerAt == at) print(frame.banner);
  };
  banner(BannerAt::kFirst);
  if (frame.guard && !commandFree()) return false;
  banner(BannerAt::kAfterGuard);
  if (frame.keepVars) SaveCommandVars();
  banner(BannerAt::kAfterSave);
  try {
    if (frame.undoStep) {
      UndoGroup step;
      body();
    } else {
      body();
    }
  } catch (const std::bad_alloc&) {
    // The host takes the command back; the module says why first, in its own words.
    print("\n메모리가 부족합니다.");
    if (frame.keepVars) RestoreCommandVars();
    throw;
  }
  if (frame.keepVars) RestoreCommandVars();
  return true;
}

}  // namespace qv
