// The host's settings commands: current colour and linetype, layers, linetypes, drawing aids,
// limits, the view, the UCS, model and paper space, the menu, and system variables typed as
// commands.
#pragma once

#include <string_view>

namespace host::editor {
class Session;
}

namespace host::commands {

void registerSettingsCommands(editor::Session& session);

// A system variable typed as a command: asks "Enter new value for NAME <current>: " and sets
// it (Enter keeps it). False when `name` is no system variable (nothing is asked then).
bool runSystemVariableCommand(std::string_view name);

void colorCommand();
void layerCommand();
void linetypeCommand();
void osnapCommand();
void orthoCommand();
void snapCommand();
void limitsCommand();
void zoomCommand();
void panCommand();
void regenCommand();
void redrawCommand();
void ucsCommand();
void mspaceCommand();
void pspaceCommand();
void menuCommand();

}  // namespace host::commands
