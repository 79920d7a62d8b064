// Where the project manager, a terminal program, is started: beside a host that reads a person's
// terminal it needs a terminal of its own (a tmux window, a terminal window), or the person
// starts it in one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qv::forms {

struct ProjectManagerLaunch {
  enum class Way {
    kDirect,          // the program itself, on the host's own standard files
    kTmuxWindow,      // a new window of the tmux the host runs in
    kTerminalWindow,  // a new window of the desktop's terminal program
    kByHand,          // nothing started: the notice says how to start it
  };
  Way way = Way::kDirect;
  std::string program;  // what is started
  std::vector<std::string> arguments;
  std::string notice;  // printed on the command line before the start
};

// The launch of `program` with the argument `handles` ("%ld,%ld") in `folder`. A host that
// reads a person (`person`) starts it where the launcher's ChooseOwnTerminal says: a tmux window
// when $TMUX is set and tmux is on PATH, else a terminal window when there is a display
// ($DISPLAY or $WAYLAND_DISPLAY) and x-terminal-emulator is on PATH, else not at all: the
// program ends at once without a terminal.
ProjectManagerLaunch chooseProjectManagerLaunch(const std::filesystem::path& program,
                                                const std::string& handles,
                                                const std::filesystem::path& folder, bool person);

}  // namespace qv::forms
