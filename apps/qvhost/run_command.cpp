#include <csignal>
#include <cstdio>
#include <memory>

#include "apps/qvhost/commands.h"
#include "apps/qvhost/host_program.h"
#include "host/base/interrupt.h"
#include "host/editor/script_reader.h"
#include "host/os/program_output.h"
#include "host/os/registry.h"
#include "host/ui/presenter.h"
#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"

namespace qvhost {

int runScript(const std::string& script, const SessionOptions& options) {
  // The script's "#" directives answer the dialogs its commands show.
  host::ui::ScriptedPresenter presenter;
  host::ui::setPresenter(&presenter);
  host::ui::installScriptDirectives(&presenter);
  struct Restore {
    ~Restore() {
      host::ui::installScriptDirectives(nullptr);
      host::ui::setPresenter(nullptr);
    }
  } restore;

  std::unique_ptr<host::editor::ScriptInput> input;
  std::string error;
  if (host::editor::ScriptInput::open(script, input, &error) != host::ErrorStatus::eOk) {
    std::fprintf(stderr, "qvhost: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& warning : input->warnings())
    std::fprintf(stderr, "qvhost: %s\n", warning.c_str());

  // Ctrl-C and SIGTERM stop the script between two steps, never in the middle of a write.
  host::InterruptHandlers interrupts;
  HostProgram host;
  if (!options.quiet)
    host.session().transcript().setEcho([](std::string_view text) {
      std::fwrite(text.data(), 1, text.size(), stdout);
      host::os::outputWritten();
    });
  if (!host.start(options)) return 1;
  // A registry store's line with a byte not of its coding keeps it through the store's
  // rewrites: the run names it, with the store's other problems, once.
  for (host::os::Hive hive : {host::os::Hive::kLocalMachine, host::os::Hive::kCurrentUser}) {
    const host::os::Registry store = host::os::Registry::open(hive);
    for (const std::string& warning : store.warnings())
      std::fprintf(stderr, "qvhost: %s\n", warning.c_str());
  }
  host.session().pushInput(*input);
  bool ranToEnd = host.session().run(&error);
  host.session().popInput();
  if (!options.quiet) std::fputs("\n", stdout);
  // All of it before the session's teardown.
  host::os::flushOutput();
  if (!ranToEnd) {
    // Nothing is saved from a script that stopped half-way.
    std::fprintf(stderr, "qvhost: %s\n", error.c_str());
    for (const std::string& failure : host.session().startFailures())
      std::fprintf(stderr, "qvhost: %s\n", failure.c_str());
    int signal = host::pendingInterrupt();
    return signal ? 128 + signal : 1;
  }
  if (presenter.failed()) {
    for (const std::string& e : presenter.errors())
      std::fprintf(stderr, "qvhost: %s\n", e.c_str());
    return 1;
  }
  // A stop that came after the last step saves nothing either; one that came during the save
  // let it end whole, and the run still ends with the signal's status.
  if (const int signal = host::pendingInterrupt()) {
    std::fprintf(stderr, "qvhost: stopped (%s); nothing saved\n",
                 signal == SIGINT ? "SIGINT" : "SIGTERM");
    return 128 + signal;
  }
  bool saved = host.save(options);
  if (const int signal = host::pendingInterrupt()) return 128 + signal;
  // A module that could not work, or one of the start-up list that could not be loaded (named
  // at start), makes the run fail even when the script ran to its end.
  for (const std::string& failure : host.session().startFailures())
    std::fprintf(stderr, "qvhost: %s\n", failure.c_str());
  return saved && host.session().startFailures().empty() && !host.startupModuleRefused() ? 0 : 1;
}

}  // namespace qvhost
