#include <string>

#include "detail/draw3/draw3_commands.h"
#include "host/db/symbol_table.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"

namespace draw3 {

using host::editor::InputToken;
using host::geom::Point3d;

void RunFramed(const char* banner, Banner when, void (*body)()) {
  std::string other;
  if (IsCommandActiveElsewhere(other)) {
    rxPrint("\n도면 [" + host::db::upperAscii(other) + "]에서 이미 사용중입니다.");
    return;
  }
  if (when == Banner::kAfterGuard) rxPrint(banner);
  SaveCommandVars();
  if (when == Banner::kAfterSave) rxPrint(banner);
  body();
  RestoreCommandVars();
}

}  // namespace draw3
