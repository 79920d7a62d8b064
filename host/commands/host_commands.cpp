#include "host/commands/host_commands.h"

#include "host/editor/session.h"

namespace host::commands {

void registerHostCommands(editor::Session& session) {
  struct Entry {
    const char* name;
    editor::CommandHandler handler;
  };
  const Entry entries[] = {
      {"LINE", lineCommand},
      {"PLINE", plineCommand},
  };
  for (const Entry& e : entries)
    session.commands().addCommand("ACAD_MAIN", e.name, e.name, editor::kCmdModal, e.handler);
}

}  // namespace host::commands
