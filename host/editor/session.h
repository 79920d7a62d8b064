// The editing session: the open documents and the current one, the command stack, system
// variables, the command line, reactors and the input that drives commands.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/base/status.h"
#include "host/dxf/dxf_writer.h"
#include "host/editor/command_stack.h"
#include "host/editor/document.h"
#include "host/editor/input_source.h"
#include "host/editor/reactors.h"
#include "host/editor/sysvars.h"
#include "host/editor/transcript.h"

namespace host::os {
class Endpoint;
}

namespace host::editor {

// The title of the session's main window as other programs find it: the host's product name.
inline constexpr const char* kMainFrameTitle = "AutoCAD 2000 (qvhost)";

class CommandCalls;
class AnswerChannel;
class OuterChannel;

class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The session the prompts, command calls and modules work with: the last one made (a test
  // makes its own) unless another is made current.
  static Session& current();
  static bool exists();
  void makeCurrent();

  // Documents. A new one is named "Drawing<n>.dwg" and becomes current.
  Document& newDocument();
  // Opens a drawing (DXF; a ".dwg" name opens the ".dxf" beside it); it becomes current. An
  // autosave file ("plan.sv$") opens as the drawing it belongs to ("plan.dxf"), in place of that
  // drawing when it is open without changes (eWasOpenForWrite when it has some).
  ErrorStatus openDocument(const std::filesystem::path& path, Document*& out,
                           std::string* error = nullptr);
  // Opens a template as a new drawing: current, untitled, named "Drawing<n>.dwg" as a new one
  // is until it is saved.
  ErrorStatus openTemplate(const std::filesystem::path& path, Document*& out,
                           std::string* error = nullptr);
  // Saves as DXF (to the document's own path when `path` is empty) and clears DBMOD. The
  // version is the drawing's own unless one is given; a given one stays the drawing's.
  // `beforeReplace` runs once the new file is whole, just before it replaces the old one.
  ErrorStatus saveDocument(Document& doc, const std::filesystem::path& path = {},
                           dxf::DxfVersion version = dxf::DxfVersion::kAsDrawing,
                           const std::function<void()>& beforeReplace = {});
  // Closes a document; another one becomes current.
  ErrorStatus closeDocument(Document& doc);
  // Ends the session's drawing work: a pending host command is cancelled and every document
  // closes, newest first. A program calls it while the modules whose objects the drawings
  // hold are still loaded, before they unload.
  void closeAllDocuments();
  std::vector<Document*> documents() const;
  // The active document (the one commands work on).
  Document* currentDocument() const { return current_; }
  void activateDocument(Document& doc);
  // Makes another document current for reading and back, without activating it (the
  // command-in-use guard walks the other documents this way).
  void setCurrentForReading(Document& doc);
  // The database of the current document (null when none is open).
  db::Database* workingDatabase() const;

  CommandStack& commands() { return commands_; }
  SysVars& sysvars() { return sysvars_; }
  Transcript& transcript() { return transcript_; }
  // Prints on the command line.
  void print(std::string_view text) { transcript_.print(text); }
  // A module that cannot work at all (its install not found, say) reports it here, once per
  // cause; the program running the session shows the reports and ends with a failure.
  void reportStartFailure(std::string message) {
    for (const std::string& m : startFailures_)
      if (m == message) return;
    startFailures_.push_back(std::move(message));
  }
  const std::vector<std::string>& startFailures() const { return startFailures_; }

  void addReactor(EditorReactor* r);
  void removeReactor(EditorReactor* r);
  void addReactor(DocumentReactor* r);
  void removeReactor(DocumentReactor* r);
  const std::vector<EditorReactor*>& editorReactors() const { return editorReactors_; }
  const std::vector<DocumentReactor*>& documentReactors() const { return documentReactors_; }

  // Input. The outer input answers every prompt that a command call does not answer itself;
  // sources stack (a SCRIPT command pushes its script).
  void pushInput(InputSource& source);
  void popInput();
  InputSource* outerInput() const { return inputs_.empty() ? nullptr : inputs_.back(); }
  // Commands posted to run after the current one (text with a trailing blank as Enter), and
  // characters injected at the command line: Escape cancels, a backspace takes back the
  // character before it.
  void postCommand(std::string_view text);
  // Every text posted, in order, as it was posted.
  const std::vector<std::string>& postedTexts() const { return postedTexts_; }
  // A window gives the command line the focus; the headless host only counts it.
  void focusCommandLine() { ++commandLineFocus_; }
  int commandLineFocusCount() const { return commandLineFocus_; }

  // Reads command names and LISP expressions from the outer input and runs them until the
  // input ends. False when it stopped on an error (an unknown command, a rejected answer in
  // a script); `error` then says what and where.
  bool run(std::string* error = nullptr);
  // Runs one command by name as if typed, its prompts answered by the outer input.
  // RTNORM when it ran to its end, RTCAN when cancelled, RTERROR for an unknown command.
  int runCommand(std::string_view name);
  // A scripted call from inside a command: runs the host command named by the first answer
  // with the rest as its answers (see command_calls.h). RTCAN without running anything once a
  // stop was requested (Ctrl-C, SIGTERM), so that a program's loop of calls makes nothing more.
  int command(std::vector<InputToken> answers);
  CommandCalls& commandCalls() { return *calls_; }
  // The answers of the main thread: posted commands, then the outer input.
  AnswerChannel& outerAnswers();

  // A name that is no command goes to this handler first (the host's commands install one that
  // treats system variable names as commands); true when it handled the name.
  using UnknownCommandHandler = std::function<bool(std::string_view name)>;
  void setUnknownCommandHandler(UnknownCommandHandler h) { unknown_ = std::move(h); }
  const UnknownCommandHandler& unknownCommandHandler() const { return unknown_; }

  // LISP expressions typed at the command line or in scripts go to this evaluator (the LISP
  // bridge installs it); it returns the printed result.
  using LispEvaluator = std::function<bool(const std::string& expression, std::string& result)>;
  void setLispEvaluator(LispEvaluator eval) { lisp_ = std::move(eval); }
  const LispEvaluator& lispEvaluator() const { return lisp_; }

  // An answer that begins with "(" (or "!name") at a prompt goes to this evaluator (the LISP
  // bridge installs it): its value as an answer, nil, or a failure (reported on the command
  // line when `reportErrors`).
  struct LispAnswer {
    enum class Kind { kValue, kNil, kFailed };
    Kind kind = Kind::kFailed;
    InputToken value;
  };
  using LispAnswerEvaluator =
      std::function<LispAnswer(const std::string& expression, bool reportErrors)>;
  void setLispAnswerEvaluator(LispAnswerEvaluator eval) { lispAnswer_ = std::move(eval); }
  const LispAnswerEvaluator& lispAnswerEvaluator() const { return lispAnswer_; }

  // Called by documents' owners (modules) when a document is about to close, and by the
  // command loop; modules hook document load and unload here.
  using DocumentHook = std::function<void(Document&)>;
  void onDocumentOpened(DocumentHook hook) { openHooks_.push_back(std::move(hook)); }
  void onDocumentClosing(DocumentHook hook) { closeHooks_.push_back(std::move(hook)); }

  // Asks the command loop to end after the running command (QUIT).
  void requestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // The command running in the current document ("" when none).
  std::string activeCommand() const;

  // Messages of other programs. A watched message endpoint is served whenever the session
  // waits for a person: for the next command, or at a command's prompt. The number returned
  // unwatches it.
  int watchEndpoint(os::Endpoint& endpoint);
  void unwatchEndpoint(int token);
  // Handles the messages sent to the watched endpoints, waiting up to timeoutMs for the first
  // (0: only what has come); an exchange under way is finished (within a second). How many
  // messages were handled.
  int serveWatched(int timeoutMs);
  // What an input that waits for a person serves. At the command prompt: the watched
  // endpoints and the application context's work, and the first command they posted is its
  // answer. At a command's prompt: the watched endpoints only, and what they post waits with
  // the application context's work until the command ends.
  IdleWatch idleWatch();
  // The main window as an endpoint titled kMainFrameTitle, opened on first use; its number,
  // or 0 (the reason in `error`) when it cannot be opened.
  std::int64_t mainFrameHandle(std::string* error = nullptr);

  // Work of the application context, outside every document's command (opening a drawing as
  // a new document): it runs after the running command ends, before the next one is read.
  void runInApplicationContext(std::function<void()> work);
  bool isApplicationContext() const { return applicationContext_; }

 private:
  friend class CommandCalls;
  void adopt(std::unique_ptr<Document> doc);
  // The drawing of a file for openDocument and openTemplate.
  ErrorStatus readDrawing(const std::filesystem::path& path, std::unique_ptr<db::Database>& out,
                          std::string* error);
  // Runs a command's handler with CMDNAMES kept and the reactors told; `nested` for commands
  // started by a scripted call, which leave CMDNAMES to the command that called them.
  int execute(const CommandInfo& info, std::string_view typedName, bool nested = false);
  // The next answer for the command loop: posted commands first, then the outer input.
  std::optional<InputToken> nextTopLevel(const std::string& prompt);

  std::vector<std::unique_ptr<Document>> documents_;
  Document* current_ = nullptr;
  Document* active_ = nullptr;
  int untitled_ = 0;
  CommandStack commands_;
  SysVars sysvars_;
  Transcript transcript_;
  std::vector<std::string> startFailures_;
  std::vector<EditorReactor*> editorReactors_;
  std::vector<DocumentReactor*> documentReactors_;
  std::vector<InputSource*> inputs_;
  std::deque<InputToken> posted_;
  std::vector<std::string> postedTexts_;
  int commandLineFocus_ = 0;
  std::unique_ptr<CommandCalls> calls_;
  LispEvaluator lisp_;
  LispAnswerEvaluator lispAnswer_;
  UnknownCommandHandler unknown_;
  std::vector<DocumentHook> openHooks_, closeHooks_;
  std::unique_ptr<OuterChannel> outer_;
  bool quit_ = false;
  struct Watched {
    int token;
    os::Endpoint* endpoint;
  };
  std::vector<Watched> watched_;
  int nextWatchToken_ = 0;
  std::unique_ptr<os::Endpoint> frame_;
  int frameWatch_ = 0;
  std::deque<std::function<void()>> applicationWork_;
  bool applicationContext_ = false;
  // Runs the application context's work and the handlers of waiting messages.
  void serveIdle();
  // Runs the handlers of waiting messages inside a command, holding back what they post.
  void serveInCommand();
  bool waitingForCommand_ = false;  // the command loop reads the next command
  bool holdingPosts_ = false;
  std::deque<InputToken> heldPosts_;  // posted inside a command, run when it ends
  std::string lastCommand_;           // what Enter at Command: runs again for a person
};

}  // namespace host::editor
