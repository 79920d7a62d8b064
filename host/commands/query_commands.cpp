#include "host/commands/query_commands.h"

#include "host/editor/session.h"

namespace host::commands {

void registerQueryCommands(editor::Session& session) {
  struct Entry {
    const char* name;
    int flags;
    editor::CommandHandler handler;
  };
  // ID and DIST may also run at another command's prompt ("'dist").
  const Entry entries[] = {{"AREA", editor::kCmdModal, areaCommand},
                           {"LIST", editor::kCmdUsePickSet, listCommand},
                           {"ID", editor::kCmdTransparent, idCommand},
                           {"DIST", editor::kCmdTransparent, distCommand}};
  for (const Entry& e : entries)
    session.commands().addCommand("ACAD_MAIN", e.name, e.name, e.flags, e.handler);
}

}  // namespace host::commands
