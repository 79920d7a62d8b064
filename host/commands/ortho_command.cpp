// ORTHO: ortho mode on or off (ORTHOMODE); Enter keeps it.
#include <string>

#include "host/commands/settings_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace host::commands {

using namespace settings;

// Offers the current ORTHOMODE as the default in the prompt and writes the variable only after a
// keyword comes back; any other result, or an empty answer, returns before the write.
void orthoCommand() {
  if (!activeDocument()) return;
  bool on = shortVar("ORTHOMODE") != 0;
  editor::initGet(0, "ON OFF");
  std::string mode;
  if (editor::getKword(std::string("\nEnter mode [ON/OFF] <") + (on ? "ON" : "OFF") + ">: ",
                       mode) != RTNORM ||
      mode.empty())
    return;
  setShortVar("ORTHOMODE", mode == "ON" ? 1 : 0);
}

}  // namespace host::commands
