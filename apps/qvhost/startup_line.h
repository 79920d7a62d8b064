// qvhost's classic start-up line, read when no sub-command is given:
//   qvhost [DRAWING] [/t TEMPLATE] [/v VIEW] [/b SCRIPT] [/s FOLDERS] [/p PROFILE]
// with the terminal session's own options ("--load M", "-q") beside it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "apps/qvhost/host_program.h"
#include "host/ui/presenter.h"
#include "host/ui/scripted_presenter.h"

namespace qvhost {

struct StartupLine {
  bool given = false;  // the arguments were a start-up line
  std::string drawing, templateFile, view, script, supportFolders, profile;
  std::vector<std::string> options;  // the rest, for the terminal session's options
};

// Reads the arguments after the program's name. They are no start-up line (`given` false)
// when a sub-command is named or when neither a drawing nor a switch is given. False with
// `error` for a switch without its value, an unknown switch, a switch given twice, a second
// drawing, or a template beside a drawing.
bool readStartupLine(const std::vector<std::string>& args,
                     const std::vector<std::string>& subcommands, StartupLine& out,
                     std::string& error);

// Puts the line into the terminal session's options, its paths taken from the folder qvhost
// was started in. False, naming the file on stderr, when the script is missing.
bool applyStartupLine(const StartupLine& line, SessionOptions& options);

// At the start of a session: the profile asked for made current (made first as a copy of the
// current one when new) and named by CPROFILE, the support path (the start-up line's folders,
// else QV_ACADPREFIX, else the host record's; each folder once) set as ACADPREFIX. False when
// the profile asked for could not be made current: said on stderr, the session goes on under
// the current one.
bool applyHostRecord(host::editor::Session& session, const SessionOptions& options);

// Shows the drawing's named view; says so when the drawing has none of that name.
void showNamedView(host::editor::Session& session, std::string_view name);

// A script's "#" directives answering the dialogs its commands show, from construction to
// destruction, with a person beside it: what comes with no step of its kind goes to `person`,
// who is told of the modeless windows as they open and close, and "#window" works the windows
// `open` (the person's) as well as those the script opens.
class ScriptAnswers {
 public:
  ScriptAnswers(host::ui::Presenter& person, const std::vector<host::ui::DialogView*>& open);
  ~ScriptAnswers();
  ScriptAnswers(const ScriptAnswers&) = delete;
  ScriptAnswers& operator=(const ScriptAnswers&) = delete;
  host::ui::ScriptedPresenter& scripted();

 private:
  class Beside;
  std::unique_ptr<Beside> scripted_;
  host::ui::Presenter& person_;
};

// Runs the start-up script on the session's input stack until it ends, its "#" directives
// answering the dialogs its commands show, as a run script's do (see ScriptAnswers); `person`,
// the terminal's presenter, is the presenter again after it. A failing or unused step and a script
// that stopped are reported on stderr with the script line, and the terminal goes on. False when
// the script did not run whole: it stopped on a failure, a step failed, or it could not be read.
bool runStartScript(host::editor::Session& session, const std::string& script,
                    host::ui::Presenter& person);

}  // namespace qvhost
