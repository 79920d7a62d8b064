#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/qvhost/autosave.h"
#include "apps/qvhost/commands.h"
#include "apps/qvhost/host_program.h"
#include "apps/qvhost/startup_line.h"
#include "host/base/interrupt.h"
#include "host/commands/script_command.h"
#include "host/editor/answer_channel.h"
#include "host/editor/command_stack.h"
#include "host/editor/prompts.h"
#include "host/editor/reactors.h"
#include "host/editor/refused_typed_answer.h"
#include "host/editor/script_reader.h"
#include "host/editor/terminal_input.h"
#include "host/os/program_output.h"
#include "host/ui/presenter.h"
#include "host/ui/script_directives.h"
#include "host/ui/terminal_presenter.h"

namespace qvhost {

namespace {
// A closed terminal (SIGHUP) ends the session as SIGTERM does, after the autosave; it is
// noted apart, since nobody is left to whom the session could still answer.
volatile std::sig_atomic_t hungUp = 0;
void onHangUp(int) {
  hungUp = 1;
  host::requestInterrupt(SIGTERM);
}

// The command SIGTERM stopped in the middle, to be named when the session ends.
class CommandStopped : public host::editor::EditorReactor {
 public:
  explicit CommandStopped(host::editor::Session& session) : session_(session) {
    session_.addReactor(this);
  }
  ~CommandStopped() override { session_.removeReactor(this); }
  CommandStopped(const CommandStopped&) = delete;
  CommandStopped& operator=(const CommandStopped&) = delete;

  void commandCancelled(const std::string& name) override {
    if (host::pendingInterrupt() == SIGTERM && session_.activeCommand() == name) name_ = name;
  }
  const std::string& name() const { return name_; }

 private:
  host::editor::Session& session_;
  std::string name_;
};

// What a session SIGTERM ended tells the person: the command it stopped, and where the work is.
void tellStopped(const std::string& command, bool changed, bool kept,
                 const std::filesystem::path& file) {
  std::string line = "qvhost: stopped (SIGTERM)";
  if (!command.empty()) line += " in the middle of " + command + ", which was taken back";
  if (!changed)
    line += "; the drawing has no work since it was opened or saved: nothing to keep";
  else if (kept)
    line += "; the work" + std::string(command.empty() ? "" : " before it") + " is kept in " +
            file.string() + " (OPEN it to take the work back)";
  else
    line += "; the work could not be kept in " + file.string();
  std::fprintf(stderr, "%s.\n", line.c_str());
}

// WINDOW: lists the open modeless windows and works the one named (its id or title) with the
// dialog commands until "end".
void windowCommand(host::editor::Session& session, host::ui::TerminalPresenter& person) {
  person.listWindows();
  if (person.windows().empty()) return;
  std::string name;
  if (host::editor::getString(true, "\nWindow to work (id or title) <none>: ", name) !=
          host::RTNORM ||
      name.empty())
    return;
  if (!person.actOnWindow(name)) session.print("\nNo window " + name + " is open.");
}

// "end" leaves a window, and typed once too often it reaches Command:, where END saves over the
// drawing and ends the session; a window's button that runs a command leaves the window too. So
// END typed when a window was left since the last command the person typed is asked about
// first.
class EndAfterWindow : public host::editor::EditorReactor {
 public:
  EndAfterWindow(host::editor::Session& session, const host::ui::TerminalPresenter& person)
      : session_(session), person_(person), seen_(person.windowsLeft()) {
    session_.addReactor(this);
    const host::editor::CommandInfo* end = session_.commands().lookup("END");
    if (!end) return;
    end_ = end->handler;
    session_.commands().addCommand(
        kGroup, "END", "END", end->flags, [this] { run(); }, "qvhost");
  }
  ~EndAfterWindow() override {
    session_.commands().removeGroup(kGroup);
    session_.removeReactor(this);
  }
  EndAfterWindow(const EndAfterWindow&) = delete;
  EndAfterWindow& operator=(const EndAfterWindow&) = delete;

  // Only what the person typed at Command: counts: a command a window's button posted runs
  // after the window was left, and a command it runs inside is no answer of the person's.
  void commandWillStart(const std::string& name) override {
    const std::string running = session_.activeCommand();
    if (name != "END" && (running.empty() || running == name) && typedByPerson())
      seen_ = person_.windowsLeft();
  }
  void lispWillStart(const std::string&) override {
    if (typedByPerson()) seen_ = person_.windowsLeft();
  }

 private:
  static constexpr const char* kGroup = "QVHOST_END_AFTER_WINDOW";

  bool typedByPerson() const { return !session_.outerAnswers().isScripted(); }

  void run() {
    const host::editor::InputSource* in = session_.outerInput();
    if (person_.windowsLeft() != seen_ && in && in->interactive()) {
      // Asked once: an END typed again after a No is meant.
      seen_ = person_.windowsLeft();
      host::editor::initGet(0, "Yes No");
      std::string answer;
      if (host::editor::getKword("\nA window was just left; END saves the drawing and ends the "
                                 "session.\nEnd the session? [Yes/No] <No>: ",
                                 answer) != host::RTNORM ||
          answer != "Yes")
        return;
    }
    end_();
  }

  host::editor::Session& session_;
  const host::ui::TerminalPresenter& person_;
  int seen_ = 0;
  host::editor::CommandHandler end_;
};

// The directives of a script SCRIPT runs at the terminal answer its dialogs as a run script's
// do. A failing or unused step is named on the command line and stops the script; the person's
// session goes on.
class TerminalScriptDirectives : public host::editor::DirectiveHandler {
 public:
  TerminalScriptDirectives(host::editor::Session& session, host::ui::TerminalPresenter& person)
      : session_(session), answers_(person, person.windows()) {
    steps_ = host::editor::directiveHandler();
    host::editor::setDirectiveHandler(this);
  }
  ~TerminalScriptDirectives() override {
    tell();
    host::editor::setDirectiveHandler(steps_);
  }

  bool read(const host::editor::DirectiveLine& line, int serial, std::string& error) override {
    return steps_->read(line, serial, error);
  }
  void runBlock(const std::vector<host::editor::DirectiveLine>& block, bool closed,
                int serial) override {
    steps_->runBlock(block, closed, serial);
    // The script stops before its next answer.
    tell();
  }
  void scriptEnded(int serial) override { steps_->scriptEnded(serial); }
  bool takeFailure(std::string&, std::string&) override {
    tell();
    return false;
  }

 private:
  // Names the failures not yet named, and stops the scripts when there is one.
  void tell() {
    const std::vector<std::string>& errors = answers_.scripted().errors();
    if (told_ == errors.size()) return;
    for (; told_ < errors.size(); ++told_)
      session_.print("\n" + errors[told_]);
    std::string where, message;
    steps_->takeFailure(where, message);
    host::commands::stopRunningScripts();
  }

  host::editor::Session& session_;
  ScriptAnswers answers_;
  host::editor::DirectiveHandler* steps_ = nullptr;
  std::size_t told_ = 0;
};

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
  hungUp = 0;
  hangUp.sa_handler = onHangUp;
  sigemptyset(&hangUp.sa_mask);
  sigaction(SIGHUP, &hangUp, &previousHangUp);
  if (!host.start(options)) return 1;
  std::error_code ec;
  Autosave autosave(host.session(), std::filesystem::current_path(ec));
  autosave.nameLeftover();
  const CommandStopped commandStopped(host.session());
  // Other programs find the host by its main window and are served at the prompt (the
  // project manager handing over a drawing).
  host.session().mainFrameHandle();
  input.setIdleWatch(host.session().idleWatch());
  host.session().pushInput(input);
  host.session().commands().addCommand(
      "QVHOST_TERMINAL", "WINDOW", "WINDOW", host::editor::kCmdModal,
      [&] { windowCommand(host.session(), presenter); }, "qvhost");
  host.session().commands().describe(
      "WINDOW", "Works an open modeless window with the dialog commands; lists the open windows");
  const EndAfterWindow endAfterWindow(host.session(), presenter);
  const bool startScriptRanWhole =
      options.startScript.empty() || runStartScript(host.session(), options.startScript, presenter);
  std::unique_ptr<TerminalScriptDirectives> scriptDirectives;
  auto connect = [&] {
    scriptDirectives = std::make_unique<TerminalScriptDirectives>(host.session(), presenter);
    return true;
  };
  host::commands::setScriptDirectiveHook({connect, [&] { scriptDirectives.reset(); }});
  // A person's mistakes are asked again; the session runs until the input ends.
  host.session().run();
  host.session().popInput();
  host::commands::setScriptDirectiveHook({});
  scriptDirectives.reset();
  std::fputs("\n", stdout);
  // A terminal that has gone ends the input a moment before its SIGHUP comes (a shell passes
  // it on to its job later still, or never): it is the hang-up all the same.
  if (input.terminalGone()) hungUp = 1;
  // Ended by a signal or a closed terminal the work is kept in the autosave file; ended as
  // asked it is not needed.
  const bool stopped = hungUp || host::pendingInterrupt() == SIGTERM;
  if (stopped) {
    host::editor::Document* doc = host.session().currentDocument();
    const bool changed = doc && host.session().sysvars().getShort(doc, "DBMOD", 0) != 0;
    const bool kept = autosave.write();
    // Nobody is left at a terminal that has gone.
    if (!hungUp && doc) tellStopped(commandStopped.name(), changed, kept, autosave.fileOf(*doc));
  } else {
    autosave.removeWritten();
  }
  // The SIGHUP of a terminal that has gone may still come: nobody is left to stop the program.
  if (hungUp) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGHUP, &ignore, nullptr);
  } else {
    sigaction(SIGHUP, &previousHangUp, nullptr);
  }
  host::ui::setPresenter(nullptr);
  const bool saved = host.save(options);
  // All of it before the session's teardown.
  host::os::flushOutput();
  // A session stopped by SIGTERM did not end as asked: its status says so, as a stopped run's
  // does.
  if (stopped && !hungUp) return 128 + SIGTERM;
  // A run fed by a file or a pipe, not by a person, fails when it did its work under another
  // profile than the one asked for, without a module of the start-up list, with its start-up
  // script stopped on a failure, or after a command refused one of its lines (a drawing that
  // did not open): as a run whose module could not start or whose script stopped does. A
  // person was told each of these as it came.
  if (!::isatty(0)) {
    const std::string& refused = host::editor::refusedTypedAnswer(host.session());
    if (!refused.empty()) std::fprintf(stderr, "qvhost: %s\n", refused.c_str());
    if (host.profileRefused() || host.startupModuleRefused() || !startScriptRanWhole ||
        !refused.empty())
      return 1;
  }
  return saved ? 0 : 1;
}

}  // namespace qvhost
