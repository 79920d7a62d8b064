// DTEXT: lines of text, each below the last, until an empty line.
#include "host/commands/text_commands.h"
#include "host/commands/text_line.h"
#include "host/editor/prompts.h"

namespace host::commands {

void dtextCommand() {
  TextLine line;
  bool continued = false;
  if (askTextLine(line, continued) != RTNORM) return;
  for (;;) {
    std::string text;
    if (editor::getString(true, "\nEnter text: ", text) != RTNORM || text.empty()) return;
    addTextLine(line, text);
    line = lineBelow(line);
  }
}

}  // namespace host::commands
