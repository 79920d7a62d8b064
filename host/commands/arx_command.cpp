// ARX: loads and unloads modules of the module folder by name, or by a path inside it
// ("legacy/QUARVENT"), and lists the loaded ones.
#include <string>

#include "host/commands/session_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/editor/modules.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace host::commands {

void arxCommand() {
  editor::Session& session = editor::Session::current();
  editor::ModuleManager* modules = editor::ModuleManager::of(session);
  editor::initGet(0, "? Load Unload");
  std::string option;
  if (editor::getKword("\nEnter an option [?/Load/Unload]: ", option) != RTNORM) return;
  if (!modules) {
    session.print("\nNo modules can be loaded here.");
    return;
  }
  if (option == "?") {
    for (const std::string& name : modules->loaded())
      session.print("\n" + name);
    return;
  }
  std::string name;
  if (editor::getName("\nEnter module name: ", name) != RTNORM || name.empty()) return;
  std::string error;
  const bool load = option == "Load";
  const ErrorStatus es = load ? modules->load(name, &error) : modules->unload(name, &error);
  // A module a script needs that did not load stops the script; one loaded already, and one
  // that was not there to unload, are only said.
  if (load && es != ErrorStatus::eOk && es != ErrorStatus::eDuplicateKey)
    settings::refuseAnswer("\n" + (error.empty() ? name : error));
  else if (es != ErrorStatus::eOk)
    session.print("\n" + (error.empty() ? name : error));
  else
    session.print("\n" + name + (load ? " loaded." : " unloaded."));
}

}  // namespace host::commands
