// The host as a test drives it: a session with the host's commands and LISP, the build's
// module folder, a scripted presenter for dialogs and one new drawing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "apps/qvhost/host_program.h"
#include "host/db/database.h"
#include "host/ui/scripted_presenter.h"

namespace qvtest {

class HeadlessHost {
 public:
  HeadlessHost();
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  host::editor::Session& session() { return program_.session(); }
  host::editor::ModuleManager& modules() { return program_.modules(); }
  host::ui::ScriptedPresenter& presenter() { return presenter_; }
  host::db::Database& db() { return *session().workingDatabase(); }

  // Loads a module of the build ("QvVersion"); the loader's reason when it fails, else "".
  std::string load(std::string_view module);

  // Runs a script's text (one answer per line, "(" starts LISP, "#" directives answer dialogs)
  // as the outer input. False with the reason in `error` when it stopped half-way.
  bool runScript(std::string_view text, std::string* error = nullptr);
  // Evaluates one LISP expression; its printed result ("nil" etc.), or "ERROR: ..." on failure.
  std::string lisp(const std::string& expression);

  // Everything printed on the command line since the last call.
  std::string takeOutput();

 private:
  qvhost::HostProgram program_;
  host::ui::ScriptedPresenter presenter_;
};

}  // namespace qvtest
