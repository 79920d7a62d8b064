// Starting a program that reads a person's terminal (the host) from a program that holds the
// person's terminal itself (the project manager): it gets a terminal of its own, a tmux window
// or a terminal window, or the person is told how to start it in one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/base/status.h"

namespace qv::launch {

struct OwnTerminal {
  enum class Way {
    kTmuxWindow,      // a new window of the tmux this program runs in
    kTerminalWindow,  // a new window of the desktop's terminal program
    kByHand,          // nothing to start it in: the person types `commandLine`
  };
  Way way = Way::kByHand;
  std::string starter;  // tmux or the terminal program
  std::vector<std::string> arguments;
  // "cd FOLDER && VARIABLE=VALUE... PROGRAM ARGUMENTS", each word quoted as a shell needs it;
  // the variables are those that place the registry, settings and message endpoints.
  std::string commandLine;
};

// Where `program` with `arguments` is started in `folder`: in a tmux window named `window`
// when $TMUX is set and tmux is on PATH, else in a terminal window when there is a display
// ($DISPLAY or $WAYLAND_DISPLAY) and x-terminal-emulator is on PATH, else by hand.
OwnTerminal chooseOwnTerminal(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments,
                              const std::filesystem::path& folder, const std::string& window);

// Starts the tmux or terminal program of `terminal` in `folder`, its input none and what it
// writes kept in `log` (none when empty); eFileAccessErr with `why` when it failed at once.
// kByHand starts nothing: eNotApplicable.
host::ErrorStatus startInOwnTerminal(const OwnTerminal& terminal,
                                     const std::filesystem::path& folder,
                                     const std::filesystem::path& log, std::string* why);

// The text as a shell takes it when pasted: quoted unless it is plain.
std::string shellWord(const std::string& text);

// The file that keeps what the tmux or terminal program started for `program` writes:
// PROGRAM.log in $XDG_STATE_HOME/quarvent, else in ~/.local/state/quarvent; the folder is made
// when missing. Empty when there is no such folder to be had.
std::filesystem::path ownTerminalLog(const std::string& program);

}  // namespace qv::launch
