#include "launcher/common/own_terminal.h"

#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <string_view>

#include "host/os/process.h"

extern char** environ;

namespace qv::launch {
namespace {

namespace fs = std::filesystem;

// A program that cannot run after all (tmux without a server) ends within this.
constexpr std::chrono::milliseconds kStartWatch(300);

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// tmux splits its commands at a word ending in ';' ("\;" keeps the ';').
std::string tmuxWord(std::string word) {
  if (word.ends_with(';')) word.insert(word.size() - 1, "\\");
  return word;
}

// tmux expands a start folder as a format, where "##" is one '#'.
std::string tmuxFormat(const std::string& text) {
  std::string out;
  for (char c : text)
    out += c == '#' ? "##" : std::string(1, c);
  return out;
}

// A new tmux window gets the tmux server's environment, not this program's: the variables that
// place the user's registry, settings and message endpoints go with it, so that the program
// started there and this one find each other.
bool passedToTmux(std::string_view variable) {
  return variable.starts_with("QV_") || variable.starts_with("XDG_RUNTIME_DIR=") ||
         variable.starts_with("XDG_CONFIG_HOME=");
}

}  // namespace

std::string shellWord(const std::string& text) {
  bool plain = !text.empty();
  for (char c : text)
    plain = plain && (std::isalnum(static_cast<unsigned char>(c)) ||
                      std::string_view("/._-+,:").find(c) != std::string_view::npos);
  if (plain) return text;
  std::string out = "'";
  for (char c : text)
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

OwnTerminal chooseOwnTerminal(const fs::path& program, const std::vector<std::string>& arguments,
                              const fs::path& folder, const std::string& window) {
  OwnTerminal terminal;
  // Typed in another shell, the command carries the same variables a tmux window is given.
  terminal.commandLine = "cd " + shellWord(folder.string()) + " &&";
  for (char** entry = environ; entry && *entry; ++entry)
    if (passedToTmux(*entry)) {
      const std::string_view variable(*entry);
      const std::size_t equals = variable.find('=');
      terminal.commandLine += " " + std::string(variable.substr(0, equals + 1)) +
                              shellWord(std::string(variable.substr(equals + 1)));
    }
  terminal.commandLine += " " + shellWord(program.string());
  for (const std::string& argument : arguments)
    terminal.commandLine += " " + shellWord(argument);
  if (isSet("TMUX")) {
    if (fs::path tmux = host::os::findProgram("tmux"); !tmux.empty()) {
      terminal.way = OwnTerminal::Way::kTmuxWindow;
      terminal.starter = tmux.string();
      terminal.arguments = {"new-window", "-n", window, "-c",
                            tmuxWord(tmuxFormat(folder.string()))};
      for (char** entry = environ; entry && *entry; ++entry)
        if (passedToTmux(*entry)) {
          terminal.arguments.push_back("-e");
          terminal.arguments.push_back(tmuxWord(*entry));
        }
      // Two words or more after "--" are run as they are, never through a shell. A window
      // whose program failed stays, so that the person sees why.
      terminal.arguments.push_back("--");
      terminal.arguments.push_back(tmuxWord(program.string()));
      for (const std::string& argument : arguments)
        terminal.arguments.push_back(tmuxWord(argument));
      for (const char* word : {";", "set-option", "-w", "remain-on-exit", "failed"})
        terminal.arguments.push_back(word);
      return terminal;
    }
  }
  if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) {
    if (fs::path emulator = host::os::findProgram("x-terminal-emulator"); !emulator.empty()) {
      terminal.way = OwnTerminal::Way::kTerminalWindow;
      terminal.starter = emulator.string();
      terminal.arguments = {"-e", program.string()};
      terminal.arguments.insert(terminal.arguments.end(), arguments.begin(), arguments.end());
      return terminal;
    }
  }
  return terminal;
}

host::ErrorStatus startInOwnTerminal(const OwnTerminal& terminal, const fs::path& folder,
                                     const fs::path& log, std::string* why) {
  if (terminal.way == OwnTerminal::Way::kByHand) return host::ErrorStatus::eNotApplicable;
  host::os::ProcessOptions options;
  options.workingFolder = folder;
  // The person's keyboard stays with this program; what the starter writes goes aside.
  options.input = "/dev/null";
  options.output = log;
  return host::os::startWatched(terminal.starter, terminal.arguments, options, kStartWatch, why);
}

fs::path ownTerminalLog(const std::string& program) {
  fs::path base;
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
    base = state;
  else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    base = fs::path(home) / ".local" / "state";
  else
    return {};
  const fs::path folder = base / "quarvent";
  std::error_code ec;
  fs::create_directories(base, ec);
  ::mkdir(folder.c_str(), 0700);
  if (!fs::is_directory(folder, ec)) return {};
  return folder / (program + ".log");
}

}  // namespace qv::launch
