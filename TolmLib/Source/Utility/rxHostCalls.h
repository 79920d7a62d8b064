// TolmLib's private bridge to the host: print, a host command with its answers, system variables
// by type. Modules reach the host through runtime/host_calls.h instead.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/editor/input_token.h"
#include "host/editor/session.h"

// Prints on the command line; nothing when no session runs (library code called from tests).
inline void rxPrint(std::string_view text) {
  if (host::editor::Session::exists()) host::editor::Session::current().print(text);
}

// Sends a host command with its answers; the host's status.
inline int rxHostCommand(std::vector<host::editor::InputToken> answers) {
  return host::editor::Session::current().command(std::move(answers));
}

// Sends a host command whose answers are all typed words ("-layer", "s", "WALL", "").
inline int rxHostCommand(const std::vector<std::string>& words) {
  std::vector<host::editor::InputToken> answers;
  answers.reserve(words.size());
  for (const std::string& w : words)
    answers.push_back(host::editor::InputToken::typed(w));
  return rxHostCommand(std::move(answers));
}

inline std::string rxSysString(const char* name) {
  host::editor::Session& s = host::editor::Session::current();
  return s.sysvars().getString(s.currentDocument(), name);
}

inline double rxSysReal(const char* name) {
  host::editor::Session& s = host::editor::Session::current();
  return s.sysvars().getReal(s.currentDocument(), name);
}
