#include "host/commands/text_commands.h"

#include "host/editor/session.h"

namespace host::commands {

void registerTextCommands(editor::Session& session) {
  struct Entry {
    const char* name;
    editor::CommandHandler handler;
  };
  const Entry entries[] = {
      {"TEXT", textCommand}, {"-TEXT", textCommand},   {"DTEXT", dtextCommand},
      {"DT", dtextCommand},  {"-STYLE", styleCommand},
  };
  for (const Entry& e : entries)
    session.commands().addCommand("ACAD_MAIN", e.name, e.name, editor::kCmdModal, e.handler);
}

}  // namespace host::commands
