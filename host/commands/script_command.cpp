// SCRIPT: the answers of a script file (a bare name found by the host's file search) feed the
// command line until the script ends; then the input it was started from goes on. Scripts may
// start scripts.
#include <memory>
#include <vector>

#include "host/commands/file_commands.h"
#include "host/commands/file_prompts.h"
#include "host/editor/file_search.h"
#include "host/editor/script_reader.h"
#include "host/editor/session.h"

namespace host::commands {

namespace {

// A script on the session's input stack that steps off it when its answers run out and hands
// the prompt to the input below.
class RunningScript : public editor::InputSource {
 public:
  RunningScript(editor::Session& session, std::unique_ptr<editor::ScriptInput> script)
      : session_(session), script_(std::move(script)) {}

  std::optional<editor::InputToken> next(const std::string& prompt) override {
    if (!finished_) {
      if (auto t = script_->next(prompt)) return t;
      finished_ = true;
      if (session_.outerInput() == this) session_.popInput();
      below_ = session_.outerInput();
    }
    return below_ ? below_->next(prompt) : std::nullopt;
  }
  std::optional<editor::InputToken> nextText(const std::string& prompt) override {
    if (!finished_) {
      if (auto t = script_->nextText(prompt)) return t;
      finished_ = true;
      if (session_.outerInput() == this) session_.popInput();
      below_ = session_.outerInput();
    }
    return below_ ? below_->nextText(prompt) : std::nullopt;
  }
  std::string where() const override {
    return finished_ && below_ ? below_->where() : script_->where();
  }
  bool interactive() const override { return finished_ && below_ && below_->interactive(); }
  bool finished() const { return finished_; }

 private:
  editor::Session& session_;
  std::unique_ptr<editor::ScriptInput> script_;
  bool finished_ = false;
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
  if (editor::ScriptInput::open(path, script, &error) != ErrorStatus::eOk) {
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
  session.pushInput(*scripts.back());
}

}  // namespace host::commands
