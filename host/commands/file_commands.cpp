#include "host/commands/file_commands.h"

#include "host/commands/legacy_plot_command.h"

#include "host/editor/session.h"

namespace host::commands {

void registerFileCommands(editor::Session& session) {
  struct Entry {
    const char* name;
    editor::CommandHandler handler;
  };
  const Entry entries[] = {
      {"NEW", newCommand},           {"OPEN", openCommand},      {"QSAVE", qsaveCommand},
      {"SAVE", saveCommand},         {"SAVEAS", saveasCommand},  {"END", endCommand},
      {"SCRIPT", scriptCommand},     {"PLOT", plotEntryCommand}, {"-PLOT", plotCommand},
      {"DRAWINGS", drawingsCommand},
  };
  for (const Entry& e : entries)
    session.commands().addCommand("ACAD_MAIN", e.name, e.name, editor::kCmdModal, e.handler);
}

}  // namespace host::commands
