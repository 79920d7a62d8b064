// MSPACE and PSPACE: switch between model space in a layout's viewport and the layout's paper
// space (CVPORT); both need a layout (TILEMODE 0).
#include "host/commands/settings_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/editor/session.h"

namespace host::commands {

using namespace settings;

namespace {

bool inLayout() {
  if (shortVar("TILEMODE", 1) == 0) return true;
  session().print("\n** Command not allowed unless TILEMODE is set to 0 **");
  return false;
}

}  // namespace

void mspaceCommand() {
  if (!activeDocument() || !inLayout()) return;
  if (shortVar("CVPORT", 2) == 1) setShortVar("CVPORT", 2);
}

void pspaceCommand() {
  if (!activeDocument() || !inLayout()) return;
  setShortVar("CVPORT", 1);
}

}  // namespace host::commands
