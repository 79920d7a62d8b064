// Where SCRIPT finds the handler of a script's "#" directive lines when none is connected.
#pragma once

#include <functional>

namespace host::commands {

// `connect` is called before SCRIPT reads a script: true when it connected a directive handler
// (a person's terminal does, so that the script answers its own dialogs); `disconnect` is
// called once that script has ended or was stopped.
struct ScriptDirectiveHook {
  std::function<bool()> connect;
  std::function<void()> disconnect;
};
void setScriptDirectiveHook(ScriptDirectiveHook hook);

// Stops the scripts SCRIPT runs: their answers not yet taken are dropped, and the input they
// were started from answers next.
void stopRunningScripts();

}  // namespace host::commands
