#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "apps/qvhost/autosave.h"
#include "apps/qvhost/commands.h"
#include "apps/qvhost/host_program.h"
#include "apps/qvhost/startup_line.h"
#include "host/base/interrupt.h"
#include "host/editor/command_stack.h"
#include "host/editor/terminal_input.h"
#include "host/ui/presenter.h"
#include "host/ui/terminal_presenter.h"

namespace qvhost {

namespace {
// A closed terminal (SIGHUP) ends the session as SIGTERM does, after the autosave.
void onHangUp(int) {
  host::requestInterrupt(SIGTERM);
}
}  // namespace

int runTerminal(const SessionOptions& options) {
  // Ctrl-C brings back the Command: prompt; SIGTERM ends the session between two commands.
  host::InterruptHandlers interrupts;
  HostProgram host;
  host::editor::TerminalInput input(0, stdout);
  // Dialogs are shown at the terminal too, reading the command line's input.
  host::ui::TerminalPresenter presenter(input, std::cout);
  host::ui::setPresenter(&presenter);
  if (!options.quiet) input.showTranscript(host.session().transcript());
  // Tab completes command names and aliases.
  input.setCompletions([&host] {
    std::vector<std::string> names;
    for (const host::editor::CommandInfo* command : host.session().commands().commands()) {
      names.push_back(command->globalName);
      names.push_back(command->localName);
    }
    for (const host::editor::CommandAlias& alias : host.session().commands().aliases())
      names.push_back(alias.alias);
    return names;
  });
  struct sigaction hangUp {};
  struct sigaction previousHangUp {};
  hangUp.sa_handler = onHangUp;
  sigemptyset(&hangUp.sa_mask);
  sigaction(SIGHUP, &hangUp, &previousHangUp);
  if (!host.start(options)) return 1;
  std::error_code ec;
  Autosave autosave(host.session(), std::filesystem::current_path(ec));
  autosave.nameLeftover();
  // Other programs find the host by its main window and are served at the prompt (the
  // project manager handing over a drawing).
  host.session().mainFrameHandle();
  input.setIdleWatch(host.session().idleWatch());
  host.session().pushInput(input);
  if (!options.startScript.empty()) runStartScript(host.session(), options.startScript, presenter);
  // A person's mistakes are asked again; the session runs until the input ends.
  host.session().run();
  host.session().popInput();
  std::fputs("\n", stdout);
  // Ended by a signal the work is kept in the autosave file; ended as asked it is not needed.
  if (host::pendingInterrupt() == SIGTERM)
    autosave.write();
  else
    autosave.removeWritten();
  sigaction(SIGHUP, &previousHangUp, nullptr);
  host::ui::setPresenter(nullptr);
  return host.save(options) ? 0 : 1;
}

}  // namespace qvhost
