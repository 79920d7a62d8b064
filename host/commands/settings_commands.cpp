/*
 * Registers the settings commands with the session's command stack from two tables: one pairs
 * names with handlers and flags, the other lists system variables that get a command of their own.
 * Commands from the first table run their handler directly, while those from the second go through
 * a small closure to runSystemVariableCommand. Both go into the same command group, and the name
 * serves as global and local name alike.
 */
#include "host/commands/settings_commands.h"

#include <string>

#include "host/editor/session.h"

namespace host::commands {

namespace {

// System variables the modules type as commands; the rest reach runSystemVariableCommand
// through the command loop's unknown-name path.
constexpr const char* kVariableCommands[] = {"SNAPANG", "PLINEWID", "REGENMODE",
                                             "FILEDIA", "OSMODE",   "CMDECHO"};

}  // namespace

void registerSettingsCommands(editor::Session& session) {
  struct Entry {
    const char* name;
    editor::CommandHandler handler;
    int flags;
  };
  // Several names may share a handler: LAYER and -LAYER both run layerCommand, so the two
  // spellings behave the same.
  const Entry entries[] = {
      {"COLOR", colorCommand, editor::kCmdTransparent},
      {"-LAYER", layerCommand, editor::kCmdTransparent},
      {"LAYER", layerCommand, editor::kCmdTransparent},
      {"-LINETYPE", linetypeCommand, editor::kCmdTransparent},
      {"LINETYPE", linetypeCommand, editor::kCmdTransparent},
      {"OSNAP", osnapCommand, editor::kCmdTransparent},
      {"-OSNAP", osnapCommand, editor::kCmdTransparent},
      {"ORTHO", orthoCommand, editor::kCmdTransparent},
      {"SNAP", snapCommand, editor::kCmdTransparent},
      {"LIMITS", limitsCommand, editor::kCmdTransparent},
      {"ZOOM", zoomCommand, editor::kCmdTransparent},
      {"PAN", panCommand, editor::kCmdTransparent},
      {"-PAN", panCommand, editor::kCmdTransparent},
      {"REGEN", regenCommand, editor::kCmdModal},
      {"REDRAW", redrawCommand, editor::kCmdTransparent},
      {"UCS", ucsCommand, editor::kCmdModal},
      {"MSPACE", mspaceCommand, editor::kCmdModal},
      {"PSPACE", pspaceCommand, editor::kCmdModal},
      {"MENU", menuCommand, editor::kCmdModal},
  };
  for (const Entry& e : entries)
    session.commands().addCommand("ACAD_MAIN", e.name, e.name, e.flags, e.handler);
  // The closure keeps its own copy of the name, since the handler takes no arguments and must know
  // which variable to ask for.
  for (const char* name : kVariableCommands)
    session.commands().addCommand("ACAD_MAIN", name, name, editor::kCmdTransparent,
                                  [n = std::string(name)] { runSystemVariableCommand(n); });
}

}  // namespace host::commands
