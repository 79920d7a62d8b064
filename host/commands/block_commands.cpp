/*
 * Registers the block commands with the session as modal commands of the ACAD_MAIN group, from one
 * table in which a name with a leading dash shares the handler of its plain form.
 */
#include "host/commands/block_commands.h"

#include "host/editor/session.h"

namespace host::commands {

void registerBlockCommands(editor::Session& session) {
  struct Entry {
    const char* name;
    editor::CommandHandler handler;
  };
  const Entry entries[] = {
      {"INSERT", insertCommand},  {"-INSERT", insertCommand}, {"MINSERT", minsertCommand},
      {"BLOCK", blockCommand},    {"-BLOCK", blockCommand},   {"WBLOCK", wblockCommand},
      {"-WBLOCK", wblockCommand}, {"XREF", xrefCommand},      {"-XREF", xrefCommand},
  };
  for (const Entry& e : entries)
    session.commands().addCommand("ACAD_MAIN", e.name, e.name, editor::kCmdModal, e.handler);
}

}  // namespace host::commands
