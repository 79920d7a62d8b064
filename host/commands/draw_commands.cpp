// Registers the drawing commands in group "ACAD_MAIN".
#include "host/commands/draw_commands.h"

#include "host/editor/session.h"

namespace host::commands {

void registerDrawCommands(editor::Session& session) {
  struct Entry {
    const char* name;
    editor::CommandHandler handler;
  };
  const Entry entries[] = {
      {"CIRCLE", circleCommand},   {"ARC", arcCommand},     {"DONUT", donutCommand},
      {"SOLID", solidCommand},     {"POINT", pointCommand}, {"ELLIPSE", ellipseCommand},
      {"POLYGON", polygonCommand},
  };
  for (const Entry& e : entries)
    session.commands().addCommand("ACAD_MAIN", e.name, e.name, editor::kCmdModal, e.handler);
}

}  // namespace host::commands
