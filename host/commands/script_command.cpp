// SCRIPT: the answers of a script file (a bare name found by the host's file search) feed the
// command line until the script ends; then the input it was started from goes on. Scripts may
// start scripts.
#include "host/commands/script_command.h"

#include <memory>
#include <vector>

#include "host/commands/file_commands.h"
#include "host/commands/file_prompts.h"
#include "host/editor/file_search.h"
#include "host/editor/script_reader.h"
#include "host/editor/session.h"

namespace host::commands {

namespace {

ScriptDirectiveHook& directiveHook() {
  static ScriptDirectiveHook hook;
  return hook;
}

// A script on the session's input stack that steps off it when its answers run out and hands
// the prompt to the input below.
class RunningScript : public editor::InputSource {
 public:
  RunningScript(editor::Session& session, std::unique_ptr<editor::ScriptInput> script)
      : session_(session), script_(std::move(script)) {}

  std::optional<editor::InputToken> next(const std::string& prompt) override {
    if (!finished_) {
      // A directive block run on the way may have stopped the script.
      if (!stopped_)
        if (auto t = script_->next(prompt); t && !stopped_) return t;
      finish();
    }
    return below_ ? below_->next(prompt) : std::nullopt;
  }
  std::optional<editor::InputToken> nextText(const std::string& prompt) override {
    if (!finished_) {
      if (!stopped_)
        if (auto t = script_->nextText(prompt); t && !stopped_) return t;
      finish();
    }
    return below_ ? below_->nextText(prompt) : std::nullopt;
  }
  bool runNextBlock() override {
    if (finished_) return below_ && below_->runNextBlock();
    return !stopped_ && script_->runNextBlock();
  }
  void stop() { stopped_ = true; }
  // Its directives go to the handler the hook connected for it until it ends.
  void ownsDirectiveHandler() { ownsHandler_ = true; }
  std::string where() const override {
    return finished_ && below_ ? below_->where() : script_->where();
  }
  bool interactive() const override { return finished_ && below_ && below_->interactive(); }
  bool finished() const { return finished_; }

 private:
  void finish() {
    finished_ = true;
    if (session_.outerInput() == this) session_.popInput();
    below_ = session_.outerInput();
    if (ownsHandler_ && directiveHook().disconnect) directiveHook().disconnect();
    ownsHandler_ = false;
  }

  editor::Session& session_;
  std::unique_ptr<editor::ScriptInput> script_;
  bool finished_ = false;
  bool stopped_ = false;
  bool ownsHandler_ = false;
  editor::InputSource* below_ = nullptr;
};

// Scripts live here while they run; finished ones go when the next one starts (the input
// below may still be asking through a finished one until then).
std::vector<std::unique_ptr<RunningScript>>& runningScripts() {
  static std::vector<std::unique_ptr<RunningScript>> scripts;
  return scripts;
}

}  // namespace

void scriptCommand() {
  editor::Session& session = editor::Session::current();
  editor::Document* doc = session.currentDocument();
  std::string title = doc ? std::filesystem::path(doc->name()).stem().string() : "script";
  std::string fallback = (doc ? doc->folder() : std::string()) + title + ".scr";
  std::filesystem::path path;
  int rc = askFileName({"\nEnter script file name <" + fallback + ">: ", fallback,
                        "Select Script File", "Script (*.scr)|*.scr", false},
                       path);
  if (rc != RTNORM) return;
  if (path.extension().empty()) path += ".scr";
  if (auto found = editor::findFile(path.string()); !found.empty()) path = found;
  std::unique_ptr<editor::ScriptInput> script;
  std::string error;
  // The directives are read with the script: their handler comes first.
  const bool connected =
      !editor::directiveHandler() && directiveHook().connect && directiveHook().connect();
  if (editor::ScriptInput::open(path, script, &error) != ErrorStatus::eOk) {
    if (connected && directiveHook().disconnect) directiveHook().disconnect();
    session.print("\nCannot find script file " + path.string() +
                  (error.empty() ? "" : ": " + error));
    return;
  }
  for (const std::string& warning : script->warnings())
    session.print("\n" + warning);
  auto& scripts = runningScripts();
  std::erase_if(scripts,
                [&](const auto& s) { return s->finished() && session.outerInput() != s.get(); });
  scripts.push_back(std::make_unique<RunningScript>(session, std::move(script)));
  if (connected) scripts.back()->ownsDirectiveHandler();
  session.pushInput(*scripts.back());
}

void setScriptDirectiveHook(ScriptDirectiveHook hook) {
  directiveHook() = std::move(hook);
}

void stopRunningScripts() {
  for (const auto& script : runningScripts())
    script->stop();
}

}  // namespace host::commands
