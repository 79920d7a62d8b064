// The file commands: NEW, OPEN, QSAVE, SAVEAS, SCRIPT and PLOT (to an SVG or PDF file).
#pragma once

namespace host::editor {
class Session;
}

namespace host::commands {

void registerFileCommands(editor::Session& session);

void newCommand();
void openCommand();
void qsaveCommand();
void saveasCommand();
void scriptCommand();
void plotCommand();

}  // namespace host::commands
