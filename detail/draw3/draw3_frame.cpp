#include <string>

#include "detail/draw2_host.h"
#include "detail/draw3/draw3_commands.h"
#include "runtime/command_environment.h"

namespace draw3 {

void RunFramed(const char* banner, Banner when, void (*body)()) {
  std::string other;
  if (IsCommandActiveElsewhere(other)) {
    rxPrint("\n도면 [" + draw2::upperText(other) + "]에서 이미 사용중입니다.");
    return;
  }
  if (when == Banner::kAfterGuard) rxPrint(banner);
  SaveCommandVars();
  if (when == Banner::kAfterSave) rxPrint(banner);
  body();
  RestoreCommandVars();
}

}  // namespace draw3
