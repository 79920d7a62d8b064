#include "host/commands/host_commands.h"

#include "host/commands/block_commands.h"
#include "host/commands/boundary_commands.h"
#include "host/commands/dimension_commands.h"
#include "host/commands/draw_commands.h"
#include "host/commands/edit_commands.h"
#include "host/commands/file_commands.h"
#include "host/commands/geometry_edit_commands.h"
#include "host/commands/query_commands.h"
#include "host/commands/session_commands.h"
#include "host/commands/settings_commands.h"
#include "host/commands/text_commands.h"
#include "host/commands/transform_commands.h"
#include "host/commands/undo_commands.h"
#include "host/editor/session.h"

namespace host::commands {

void registerHostCommands(editor::Session& session) {
  session.commands().addCommand("ACAD_MAIN", "LINE", "LINE", editor::kCmdModal, lineCommand);
  session.commands().addCommand("ACAD_MAIN", "PLINE", "PLINE", editor::kCmdModal, plineCommand);
  session.commands().addCommand("ACAD_MAIN", "PURGE", "PURGE", editor::kCmdModal, purgeCommand);
  session.commands().addCommand("ACAD_MAIN", "-PURGE", "-PURGE", editor::kCmdModal, purgeCommand);
  registerDrawCommands(session);
  registerTextCommands(session);
  registerBlockCommands(session);
  registerSettingsCommands(session);
  registerUndoCommands(session);
  registerFileCommands(session);
  registerQueryCommands(session);
  registerEditCommands(session);
  registerTransformCommands(session);
  registerGeometryEditCommands(session);
  registerBoundaryCommands(session);
  registerDimensionCommands(session);
  registerSessionCommands(session);
  loadCommandAliases(session);
  // A system variable's name typed as a command asks for its new value.
  session.setUnknownCommandHandler(
      [](std::string_view name) { return runSystemVariableCommand(name); });
}

}  // namespace host::commands
