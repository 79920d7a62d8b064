// REGEN and REDRAW: rebuild the display and wipe the temporary vectors.
#include "host/commands/settings_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/editor/display.h"
#include "host/editor/session.h"

namespace host::commands {

using namespace settings;

void regenCommand() {
  if (!activeDocument()) return;
  bool paper = shortVar("TILEMODE", 1) == 0 && shortVar("CVPORT", 2) == 1;
  session().print(paper ? "\nRegenerating layout." : "\nRegenerating model.");
  editor::regen();
}

void redrawCommand() {
  editor::redraw();
}

}  // namespace host::commands
