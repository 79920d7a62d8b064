#include "forms/project_manager_launch.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <string_view>

#include "forms/project_link.h"
#include "host/os/process.h"

extern char** environ;

namespace qv::forms {

namespace fs = std::filesystem;

namespace {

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

// A new tmux window gets the tmux server's environment, not the host's: the variables that
// place the user's registry, settings and message endpoints go with it, so that the program
// finds this host.
bool passedToTmux(std::string_view variable) {
  return variable.starts_with("QV_") || variable.starts_with("XDG_RUNTIME_DIR=") ||
         variable.starts_with("XDG_CONFIG_HOME=");
}

// The path as a shell takes it when pasted: quoted unless it is plain.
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

}  // namespace

ProjectManagerLaunch ChooseProjectManagerLaunch(const fs::path& program, const std::string& handles,
                                                const fs::path& folder, bool person) {
  ProjectManagerLaunch launch;
  if (!person) {
    launch.program = program.string();
    launch.arguments = {handles};
    return launch;
  }
  if (isSet("TMUX")) {
    if (fs::path tmux = host::os::findProgram("tmux"); !tmux.empty()) {
      launch.way = ProjectManagerLaunch::Way::kTmuxWindow;
      launch.program = tmux.string();
      launch.arguments = {"new-window", "-n", kProjectManagerProgram, "-c",
                          tmuxWord(tmuxFormat(folder.string()))};
      for (char** entry = environ; entry && *entry; ++entry)
        if (passedToTmux(*entry)) {
          launch.arguments.push_back("-e");
          launch.arguments.push_back(tmuxWord(*entry));
        }
      // Two words or more after "--" are run as they are, never through a shell. A window
      // whose program failed stays, so that the person sees why.
      for (const std::string& word :
           {std::string("--"), tmuxWord(program.string()), tmuxWord(handles), std::string(";"),
            std::string("set-option"), std::string("-w"), std::string("remain-on-exit"),
            std::string("failed")})
        launch.arguments.push_back(word);
      launch.notice =
          "\n>> QvProject를 tmux의 새 창 \"QvProject\"에서 시작합니다. 창을 오갈 "
          "때는 Ctrl-B n, Ctrl-B p를 누르십시오.";
      return launch;
    }
  }
  if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) {
    if (fs::path terminal = host::os::findProgram("x-terminal-emulator"); !terminal.empty()) {
      launch.way = ProjectManagerLaunch::Way::kTerminalWindow;
      launch.program = terminal.string();
      launch.arguments = {"-e", program.string(), handles};
      launch.notice = "\n>> QvProject를 새 터미널 창에서 시작합니다.";
      return launch;
    }
  }
  // Without a terminal of its own the program reads the end of its input and ends at once.
  launch.way = ProjectManagerLaunch::Way::kByHand;
  launch.notice =
      "\n<*알림*> QvProject는 자기 터미널에서 실행해야 하는데 새 창을 열 tmux나 "
      "x-terminal-emulator가 없어서 시작하지 않았습니다.\n다른 터미널에서 다음 명령으로 "
      "시작하십시오:\n  " +
      shellWord(program.string()) + " " + handles;
  return launch;
}

fs::path ProjectManagerLog() {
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
  return folder / "QvProject.log";
}

}  // namespace qv::forms
