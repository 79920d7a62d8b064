// The frame every command of the module runs: banner, the guard against the same command in
// another open drawing, the saved variables, the body and the restore on every way out.
#include <string>

#include "detail/draw2_commands.h"
#include "host/db/symbol_table.h"
#include "runtime/command_environment.h"
#include "runtime/host_calls.h"

namespace draw2 {

using host::editor::InputToken;
using host::geom::Point3d;

void RunFramed(const char* banner, Banner when, void (*body)()) {
  if (when == Banner::kFirst) rxPrint(banner);
  std::string other;
  if (IsCommandActiveElsewhere(other)) {
    rxPrint("\n도면 [" + host::db::upperAscii(other) + "]에서 이미 사용중입니다.");
    return;
  }
  SaveCommandVars();
  if (when == Banner::kAfterSave) rxPrint(banner);
  body();
  RestoreCommandVars();
}

}  // namespace draw2
