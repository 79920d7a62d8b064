// NEW: a new drawing becomes current, from a template drawing or from nothing.
#include "host/commands/file_commands.h"
#include "host/commands/file_prompts.h"
#include "host/editor/session.h"

namespace host::commands {

void newCommand() {
  editor::Session& session = editor::Session::current();
  if (editor::Document* doc = session.currentDocument(); doc && !offerToSave(*doc)) return;
  std::filesystem::path templ;
  int rc = askFileName({"\nEnter template file name or [. (for none)] <.>: ", ".",
                        "Select template", "Drawing Template (*.dwt)|*.dwt", false},
                       templ);
  if (rc != RTNORM && rc != RTNONE) return;
  if (rc == RTNONE || templ == ".") {
    session.newDocument();
    return;
  }
  editor::Document* opened = nullptr;
  std::string error;
  if (session.openTemplate(templ, opened, &error) != ErrorStatus::eOk)
    session.print("\nCannot open template " + templ.string() + (error.empty() ? "" : ": " + error));
}

}  // namespace host::commands
