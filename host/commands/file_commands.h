// The file commands: NEW, OPEN, QSAVE, SAVE, SAVEAS, END, SCRIPT and PLOT (to an SVG or PDF
// file).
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

}  // namespace host::commands
