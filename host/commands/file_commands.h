// The file commands: NEW, OPEN, QSAVE, SAVE, SAVEAS, END, SCRIPT, PLOT (to an SVG or PDF
// file) and DRAWINGS (the open drawings listed, one made current).
#pragma once

namespace host::editor {
class Session;
}

namespace host::commands {

void registerFileCommands(editor::Session& session);

void newCommand();
void openCommand();
void qsaveCommand();
void saveCommand();
void saveasCommand();
void endCommand();
void scriptCommand();
void plotCommand();
void drawingsCommand();

}  // namespace host::commands
