// The drawing commands CIRCLE, ARC, DONUT, SOLID, POINT, ELLIPSE and POLYGON.
#pragma once

namespace host::editor {
class Session;
}

namespace host::commands {

void registerDrawCommands(editor::Session& session);

// One per command file.
void circleCommand();
void arcCommand();
void donutCommand();
void solidCommand();
void pointCommand();
void ellipseCommand();
void polygonCommand();

}  // namespace host::commands
