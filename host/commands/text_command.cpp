// TEXT: one line of text, placed by its start point or justification, style, height and
// rotation.
#include "host/commands/text_commands.h"
#include "host/commands/text_line.h"
#include "host/editor/prompts.h"

namespace host::commands {

void textCommand() {
  TextLine line;
  bool continued = false;
  if (askTextLine(line, continued) != RTNORM) return;
  std::string text;
  if (editor::getString(true, "\nEnter text: ", text) != RTNORM || text.empty()) return;
  addTextLine(line, text);
}

}  // namespace host::commands
