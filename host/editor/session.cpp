#include "host/editor/session.h"

#include <algorithm>
#include <csignal>
#include <iterator>
#include <new>
#include <optional>
#include <utility>

#include "host/base/ascii_case.h"
#include "host/base/interrupt.h"
#include "host/db/symbol_table.h"
#include "host/db/undo_journal.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/dxf/write_warnings.h"
#include "host/editor/answer_channel.h"
#include "host/editor/autosave_file.h"
#include "host/editor/command_calls.h"
#include "host/editor/failure_report.h"
#include "host/editor/open_document_search.h"
#include "host/editor/refused_typed_answer.h"
#include "host/editor/resource_store.h"
#include "host/editor/script_reader.h"
#include "host/editor/user_break.h"
#include "host/os/atomic_file.h"
#include "host/os/message_channel.h"

namespace host::editor {

// The answers of the main thread: posted commands first, then the top input source; an input
// that has ended answers cancel.
class OuterChannel : public AnswerChannel {
 public:
  explicit OuterChannel(Session& s) : session_(s) {}

  InputToken read(const std::string& prompt) override { return readAnswer(prompt, false); }
  InputToken readText(const std::string& prompt) override { return readAnswer(prompt, true); }

  InputToken readAnswer(const std::string& prompt, bool text) {
    // A window block of the input runs where it stands: what it posts answers before the
    // input's next line.
    while (posted.empty() && session_.outerInput() && session_.outerInput()->runNextBlock()) {
    }
    if (!posted.empty()) {
      InputToken t = std::move(posted.front());
      posted.pop_front();
      fromPerson_ = false;
      noteCancel(t);
      return t;
    }
    InputSource* in = session_.outerInput();
    if (!in) return noteCancel(InputToken::cancel());
    // A request to stop cancels the prompt; a person's Ctrl-C is answered by that cancel.
    if (int signal = pendingInterrupt()) {
      if (signal == SIGINT && in->interactive()) clearInterrupt();
      return noteCancel(InputToken::cancel());
    }
    if (in->interactive() && !session_.activeCommand().empty()) {
      const std::vector<EditorReactor*> reactors = session_.editorReactors();
      for (EditorReactor* r : reactors)
        r->awaitingPerson();
    }
    std::optional<InputToken> t = text ? in->nextText(prompt) : in->next(prompt);
    fromPerson_ = in->interactive();
    if (!t) {
      ended = true;
      return noteCancel(InputToken::cancel());
    }
    // Points and picks of the outer input stand for the pointer; posted and fed answers were
    // handed over.
    t->fromPointer = t->kind == InputToken::Kind::kPoint || t->hasPickPoint;
    return noteCancel(*t);
  }
  bool isScripted() const override { return !fromPerson_; }
  void feed(std::deque<InputToken> answers) override {
    posted.insert(posted.begin(), answers.begin(), answers.end());
  }
  void answerRejected(const std::string& message) override {
    if (fromPerson_ || !rejection.empty()) return;
    InputSource* in = session_.outerInput();
    rejection = (in && !in->where().empty() ? in->where() + ": " : std::string()) + message;
  }

  // The first answer of a person's input a command refused and asked again for.
  void typedAnswerRefused(const std::string& message) {
    if (!fromPerson_ || !typedRefusal.empty()) return;
    InputSource* in = session_.outerInput();
    typedRefusal = (in && !in->where().empty() ? in->where() + ": " : std::string()) + message;
  }

  std::deque<InputToken> posted;
  std::string rejection;     // the first answer a prompt refused, with where it came from
  std::string typedRefusal;  // the same of a person's answers, kept for the whole session
  bool cancelled = false;
  bool ended = false;

 private:
  InputToken noteCancel(InputToken t) {
    if (t.kind == InputToken::Kind::kCancel) cancelled = true;
    return t;
  }
  Session& session_;
  bool fromPerson_ = false;
};

AnswerChannel& Session::outerAnswers() {
  return *outer_;
}

void noteRefusedTypedAnswer(Session& session, const std::string& message) {
  static_cast<OuterChannel&>(session.outerAnswers()).typedAnswerRefused(message);
}

const std::string& refusedTypedAnswer(Session& session) {
  return static_cast<OuterChannel&>(session.outerAnswers()).typedRefusal;
}

AnswerChannel& outerChannel(Session& session) {
  return session.outerAnswers();
}

namespace {
// Set when a command (or a LISP expression) ran out of memory: the run takes it back.
bool& commandRanOutOfMemory() {
  static bool ranOut = false;
  return ranOut;
}

// The commands a LISP expression typed at Command: starts (not those they start in turn): they
// name the expression's undo step.
struct LispCommands {
  bool recording = false;
  int running = 0;
  std::string names;
};
LispCommands& lispCommands() {
  static LispCommands commands;
  return commands;
}

// Ends the undo group a command or expression typed at Command: ran in, and names the step it
// made. The groups it left open end with it unless they are a person's (UNDO Begin, or an
// expression's own), which outlast it.
void endTypedStep(db::UndoJournal& journal, int depth, std::size_t stepsBefore,
                  bool groupsOutlastIt, const std::string& name) {
  if (!groupsOutlastIt)
    while (journal.groupDepth() > depth + 1)
      journal.endGroup();
  journal.endGroup();
  if (!name.empty() && journal.stepCount() > stepsBefore) journal.nameLastStep(name);
}

Session*& currentSession() {
  static Session* session = nullptr;
  return session;
}

// True when a stop was requested that ends the run: SIGTERM, or Ctrl-C (SIGINT) in a script; a
// person's Ctrl-C at the terminal only brings back the Command: prompt.
bool stopRequested(InputSource* in, std::string* error) {
  int signal = pendingInterrupt();
  if (!signal) return false;
  if (signal == SIGINT && in && in->interactive()) {
    clearInterrupt();
    return false;
  }
  if (error)
    *error = (in && !in->where().empty() ? in->where() + ": " : std::string()) +
             "중단되었습니다 (" + (signal == SIGINT ? "SIGINT" : "SIGTERM") + ")";
  return true;
}
// True when the directives of a script failed (a dialog step that could not be taken, a step
// left unused): the run stops there, and a later run starts clean.
bool directivesFailed(InputSource* in, const std::string& where, std::string* error) {
  DirectiveHandler* handler = directiveHandler();
  std::string at, message;
  if (!handler || !in || in->interactive() || !handler->takeFailure(at, message)) return false;
  if (error) *error = (at.empty() ? where : at) + ": " + message;
  return true;
}

}  // namespace

Session::Session()
    : calls_(std::make_unique<CommandCalls>(*this)), outer_(std::make_unique<OuterChannel>(*this)) {
  makeCurrent();
  sysvars_.onChanged([this](const std::string& name) {
    // A reactor may remove itself while it is told.
    const std::vector<EditorReactor*> listening = editorReactors_;
    for (EditorReactor* r : listening)
      if (std::find(editorReactors_.begin(), editorReactors_.end(), r) != editorReactors_.end())
        r->sysVarChanged(name);
  });
}

Session::~Session() {
  if (frameWatch_) unwatchEndpoint(frameWatch_);
  frame_.reset();
  calls_.reset();
  while (!documents_.empty())
    closeDocument(*documents_.back());
  if (currentSession() == this) currentSession() = nullptr;
}

Session& Session::current() {
  return *currentSession();
}
bool Session::exists() {
  return currentSession() != nullptr;
}
void Session::makeCurrent() {
  currentSession() = this;
}

void Session::adopt(std::unique_ptr<Document> doc) {
  Document& d = *doc;
  documents_.push_back(std::move(doc));
  d.vars()["CMDNAMES"] = db::TypedValue(RTSTR, "");
  d.vars()["ERRNO"] = db::TypedValue(RTSHORT, 0);
  for (DocumentReactor* r : documentReactors_)
    r->documentCreated(d);
  activateDocument(d);
  for (const DocumentHook& hook : openHooks_)
    hook(d);
}

Document& Session::newDocument() {
  auto doc = std::make_unique<Document>(std::make_unique<db::Database>());
  doc->vars()["DWGNAME"] = db::TypedValue(RTSTR, "Drawing" + std::to_string(++untitled_) + ".dwg");
  Document& d = *doc;
  adopt(std::move(doc));
  return d;
}

ErrorStatus Session::readDrawing(const std::filesystem::path& path,
                                 std::unique_ptr<db::Database>& out, std::string* error) {
  std::filesystem::path file = path;
  std::error_code ec;
  if (sameIgnoringAsciiCase(file.extension().string(), ".dwg") &&
      !std::filesystem::exists(file, ec))
    file.replace_extension(".dxf");
  dxf::ReadResult read = dxf::readDxfFile(file);
  if (!read.db) {
    if (error && read.error) *error = read.error->text();
    return std::filesystem::exists(file, ec) ? ErrorStatus::eBadDxfFile
                                             : ErrorStatus::eFileNotFound;
  }
  // A module's object that could not read itself says so, as the module wrote it.
  for (const std::string& e : read.objectErrors)
    print(e);
  out = std::move(read.db);
  return ErrorStatus::eOk;
}

ErrorStatus Session::openDocument(const std::filesystem::path& path, Document*& out,
                                  std::string* error) {
  out = nullptr;
  // The drawing takes the name its file has, so that it is saved over that file.
  const std::filesystem::path named = drawingNameOnDisk(path);
  // An autosave file opens as the drawing it belongs to: a save puts its work back in that
  // drawing's file, never in the autosave, and the drawing is open once.
  const bool autosave = isAutosaveFile(named);
  const std::filesystem::path drawing = autosave ? drawingOfAutosave(named) : named;
  Document* replaced = autosave ? findOpenDocument(*this, drawing) : nullptr;
  if (replaced && replaced->isModified()) {
    if (error)
      *error = drawing.string() + " is open with changes not saved: its autosave file opens " +
               "only in place of the drawing as it was saved";
    return ErrorStatus::eWasOpenForWrite;
  }
  std::unique_ptr<db::Database> db;
  if (ErrorStatus es = readDrawing(named, db, error); es != ErrorStatus::eOk) return es;
  std::error_code ec;
  // What a save of this drawing killed half-way left beside its file (a link's target) and its
  // backup goes now, not at its next save.
  std::filesystem::path file = drawing;
  if (!std::filesystem::exists(file, ec)) file.replace_extension(".dxf");
  os::removeDeadSaveTemporaries(std::filesystem::path(file).replace_extension(".bak"));
  if (std::filesystem::path target = std::filesystem::weakly_canonical(file, ec); !ec)
    os::removeDeadSaveTemporaries(target);
  auto doc = std::make_unique<Document>(std::move(db), std::filesystem::absolute(drawing, ec));
  if (autosave) doc->extension<OpenedFromAutosave>().file = std::filesystem::absolute(named, ec);
  out = doc.get();
  adopt(std::move(doc));
  if (replaced) closeDocument(*replaced);
  if (autosave)
    print("\n" + named.string() + " opens as the drawing it belongs to, " + out->path().string() +
          ": SAVE writes its work there, keeping the drawing's file as " +
          std::filesystem::path(out->path()).replace_extension(".bak").string() + ".");
  return ErrorStatus::eOk;
}

ErrorStatus Session::openTemplate(const std::filesystem::path& path, Document*& out,
                                  std::string* error) {
  out = nullptr;
  std::unique_ptr<db::Database> db;
  if (ErrorStatus es = readDrawing(path, db, error); es != ErrorStatus::eOk) return es;
  // Untitled as a new drawing is: saving it never offers the template's own file.
  auto doc = std::make_unique<Document>(std::move(db));
  doc->vars()["DWGNAME"] = db::TypedValue(RTSTR, "Drawing" + std::to_string(++untitled_) + ".dwg");
  out = doc.get();
  adopt(std::move(doc));
  return ErrorStatus::eOk;
}

ErrorStatus Session::saveDocument(Document& doc, const std::filesystem::path& path,
                                  dxf::DxfVersion version,
                                  const std::function<void()>& beforeReplace) {
  std::filesystem::path target = path.empty() ? doc.path() : path;
  if (target.empty()) return ErrorStatus::eInvalidInput;
  if (sameIgnoringAsciiCase(target.extension().string(), ".dwg")) target.replace_extension(".dxf");
  doc.storeView();
  dxf::WriteOptions options;
  options.beforeReplace = beforeReplace;
  ErrorStatus es = dxf::writeDxfFile(doc.database(), target, version, options);
  // What the file leaves out (a preview over its budget) is said.
  for (const std::string& w : dxf::lastWriteWarnings())
    print("\n" + w);
  if (es != ErrorStatus::eOk) return es;
  if (version != dxf::DxfVersion::kAsDrawing) {
    const char* written = version == dxf::DxfVersion::kR2018 ? "AC1032" : "AC1015";
    doc.database().header().set("ACADVER", db::TypedValue(1, std::string(written)));
  }
  if (!path.empty()) doc.setPath(std::filesystem::absolute(path));
  doc.markSaved();
  for (DocumentReactor* r : documentReactors_)
    r->documentSaved(doc);
  return ErrorStatus::eOk;
}

ErrorStatus Session::closeDocument(Document& doc) {
  auto it = std::find_if(documents_.begin(), documents_.end(),
                         [&](const std::unique_ptr<Document>& d) { return d.get() == &doc; });
  if (it == documents_.end()) return ErrorStatus::eInvalidInput;
  for (const DocumentHook& hook : closeHooks_)
    hook(doc);
  for (DocumentReactor* r : documentReactors_)
    r->documentToBeDestroyed(doc);
  std::unique_ptr<Document> owned = std::move(*it);
  documents_.erase(it);
  if (active_ == &doc || current_ == &doc) {
    active_ = current_ = nullptr;
    if (!documents_.empty()) activateDocument(*documents_.back());
  }
  return ErrorStatus::eOk;
}

void Session::closeAllDocuments() {
  if (calls_) calls_->cancelPending();
  while (!documents_.empty())
    closeDocument(*documents_.back());
}

std::vector<Document*> Session::documents() const {
  std::vector<Document*> out;
  for (const auto& d : documents_)
    out.push_back(d.get());
  return out;
}

void Session::activateDocument(Document& doc) {
  active_ = current_ = &doc;
  for (DocumentReactor* r : documentReactors_)
    r->documentBecameCurrent(doc);
}

void Session::setCurrentForReading(Document& doc) {
  current_ = &doc;
}

db::Database* Session::workingDatabase() const {
  return current_ ? &current_->database() : nullptr;
}

void Session::addReactor(EditorReactor* r) {
  editorReactors_.push_back(r);
}
void Session::removeReactor(EditorReactor* r) {
  std::erase(editorReactors_, r);
}
void Session::addReactor(DocumentReactor* r) {
  documentReactors_.push_back(r);
}
void Session::removeReactor(DocumentReactor* r) {
  std::erase(documentReactors_, r);
}

void Session::pushInput(InputSource& source) {
  inputs_.push_back(&source);
}
void Session::popInput() {
  if (!inputs_.empty()) inputs_.pop_back();
}

void Session::postCommand(std::string_view text) {
  postedTexts_.emplace_back(text);
  std::deque<InputToken>& queue = holdingPosts_ ? heldPosts_ : outer_->posted;
  // Blanks and line ends act as Enter, as they do when typed; inside a LISP expression (a word
  // that starts with "(") they do so only once its parentheses close, strings left aside.
  std::string word;
  int depth = 0;
  bool inString = false;
  for (char c : text) {
    if (!word.empty() && word[0] == '(' && (depth > 0 || inString)) {
      if (inString && c == '"' && word.back() != '\\')
        inString = false;
      else if (!inString && c == '"')
        inString = true;
      else if (!inString && c == '(')
        ++depth;
      else if (!inString && c == ')')
        --depth;
      word += c;
      continue;
    }
    if (c == '(' && word.empty()) {
      depth = 1;
      word += c;
    } else if (c == '\b') {
      if (!word.empty()) word.pop_back();
    } else if (c == ' ' || c == '\n' || c == '\r') {
      queue.push_back(InputToken::typed(word));
      word.clear();
    } else if (c == 27) {  // Escape
      queue.push_back(InputToken::cancel());
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) queue.push_back(InputToken::typed(word));
}

bool userBreak() {
  if (!Session::exists()) return false;
  Session& session = Session::current();
  auto& outer = static_cast<OuterChannel&>(session.outerAnswers());
  if (!outer.posted.empty()) {
    if (outer.posted.front().kind != InputToken::Kind::kCancel) return false;
    outer.posted.pop_front();
    return true;
  }
  InputSource* in = session.outerInput();
  if (!in) return false;
  if (pendingInterrupt() == SIGINT && in->interactive()) {
    clearInterrupt();
    return true;
  }
  auto* script = dynamic_cast<ScriptInput*>(in);
  return script && script->takeBreak();
}

std::string Session::activeCommand() const {
  if (!current_) return {};
  auto it = current_->vars().find("CMDNAMES");
  return it == current_->vars().end() ? std::string() : it->second.str();
}

int Session::execute(const CommandInfo& entry, std::string_view typedName, bool nested) {
  // A copy: the handler may register commands (a module loading), which moves the entries.
  const CommandInfo info = entry;
  Document* doc = active_;
  std::string name = upperAscii(info.globalName);
  std::string previous;
  if (doc && !nested) {
    previous = doc->vars()["CMDNAMES"].str();
    doc->vars()["CMDNAMES"] =
        db::TypedValue(RTSTR, previous.empty() ? name : previous + "'" + name);
  }
  for (EditorReactor* r : editorReactors_)
    r->commandWillStart(name);
  bool wasCancelled = outer_->cancelled;
  outer_->cancelled = false;
  bool failed = false;
  LispCommands& lisp = lispCommands();
  if (nested && lisp.recording && lisp.running == 0 &&
      (" " + lisp.names + " ").find(" " + name + " ") == std::string::npos)
    lisp.names += (lisp.names.empty() ? "" : " ") + name;
  // Counted while it runs, however it is left (a command pending on its own stack may end
  // only later).
  struct Running {
    int& count;
    int step;
    ~Running() { count -= step; }
  } running{lisp.running, nested ? 1 : 0};
  lisp.running += running.step;
  CommandFailureMark mark;
  // A module's command sees its own module's resources (its bitmaps, strings and dialogs).
  std::optional<ResourceModuleScope> resourceScope;
  if (!info.module.empty()) resourceScope.emplace(info.module);
  try {
    info.handler();
  } catch (const std::bad_alloc&) {
    // The drawing is kept: the run takes the command back.
    print("\n; error: out of memory: " + name + " cancelled.");
    failed = true;
    commandRanOutOfMemory() = true;
  } catch (const std::exception& e) {
    print(std::string("\n; error: ") + e.what());
    failed = true;
  }
  failed = failed || mark.failed();
  // A command the handler left pending is finished by the outer input.
  if (!nested && previous.empty() && calls_->pending()) calls_->finishFromOuterInput();
  bool cancelled = outer_->cancelled;
  outer_->cancelled = wasCancelled || cancelled;
  // A person sees that the command was taken back.
  if (cancelled && !nested && outerInput() && outerInput()->interactive()) print("*Cancel*");
  // A command that ended at a request to stop (its loop saw Ctrl-C or SIGTERM between two
  // steps) ended cancelled; the run takes it back and says so.
  cancelled = cancelled || pendingInterrupt() != 0;
  for (EditorReactor* r : editorReactors_) {
    if (failed)
      r->commandFailed(name);
    else if (cancelled)
      r->commandCancelled(name);
    else
      r->commandEnded(name);
  }
  if (doc && !nested && std::find_if(documents_.begin(), documents_.end(), [&](const auto& d) {
                          return d.get() == doc;
                        }) != documents_.end()) {
    doc->vars()["CMDNAMES"] = db::TypedValue(RTSTR, previous);
  }
  (void)typedName;
  return failed ? RTERROR : cancelled ? RTCAN : RTNORM;
}

int Session::runCommand(std::string_view name) {
  // Control bytes are never part of a name: such a name is unknown and shown as ^X.
  bool control = std::any_of(name.begin(), name.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
  const CommandInfo* info = control ? nullptr : commands_.resolve(name);
  if (!info && !control && unknown_ && unknown_(name)) return RTNORM;
  if (!info) {
    std::string shown;
    for (char c : upperAscii(name)) {
      auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7f)
        shown += std::string("^") + char(byte == 0x7f ? '?' : byte + 0x40);
      else
        shown += c;
    }
    print("\nUnknown command \"" + shown + "\".  Type ? for a list of commands.\n");
    for (EditorReactor* r : editorReactors_)
      r->unknownCommand(shown);
    return RTERROR;
  }
  return execute(*info, name);
}

int Session::command(std::vector<InputToken> answers) {
  if (pendingInterrupt()) return RTCAN;
  if (AnswerChannel* fed = FeedingPrompt::current()) {
    fed->feed(std::deque<InputToken>(answers.begin(), answers.end()));
    return RTNORM;
  }
  return calls_->call(std::move(answers));
}

IdleWatch Session::idleWatch() {
  IdleWatch watch;
  watch.descriptors = [this] {
    std::vector<int> fds;
    for (const Watched& w : watched_)
      for (int fd : w.endpoint->descriptors())
        fds.push_back(fd);
    return fds;
  };
  watch.serve = [this]() -> std::optional<InputToken> {
    if (!waitingForCommand_) {
      serveInCommand();
      return std::nullopt;
    }
    serveIdle();
    if (outer_->posted.empty()) return std::nullopt;
    InputToken t = std::move(outer_->posted.front());
    outer_->posted.pop_front();
    return t;
  };
  return watch;
}

std::optional<InputToken> Session::nextTopLevel(const std::string& prompt) {
  // What other programs posted while the last command ran runs now.
  outer_->posted.insert(outer_->posted.end(), std::make_move_iterator(heldPosts_.begin()),
                        std::make_move_iterator(heldPosts_.end()));
  heldPosts_.clear();
  serveIdle();
  outer_->ended = false;
  const bool outerWaiting = std::exchange(waitingForCommand_, true);
  InputToken t = outer_->read(prompt);
  waitingForCommand_ = outerWaiting;
  if (outer_->ended) return std::nullopt;
  return t;
}

bool Session::run(std::string* error) {
  // A script started from a person's input (SCRIPT typed at the terminal) stops where it fails:
  // the failure is told on the command line and the person goes on. A run started on a script
  // ends with its failure.
  InputSource* const person = outerInput() && outerInput()->interactive() ? outerInput() : nullptr;
  auto stoppedOverPerson = [&](const std::string& message) {
    if (!person || outerInput() == person ||
        std::find(inputs_.begin(), inputs_.end(), person) == inputs_.end())
      return false;
    while (outerInput() != person)
      popInput();
    print("\n" + message);
    return true;
  };
  auto scriptFailed = [&](const std::string& message) {
    if (stoppedOverPerson(message)) return true;
    if (error) *error = message;
    return false;
  };
  for (;;) {
    if (quit_) return true;
    if (stopRequested(outerInput(), error)) return false;
    outer_->rejection.clear();
    std::optional<InputToken> t = nextTopLevel("\nCommand: ");
    if (directivesFailed(outerInput(), outerInput() ? outerInput()->where() : "", error))
      return false;
    if (!t) return true;
    if (t->kind == InputToken::Kind::kCancel) {
      print("*Cancel*");
      continue;
    }
    if (t->kind != InputToken::Kind::kText) continue;
    InputSource* in = outerInput();
    std::string text = t->text;
    if (text.empty()) {
      // A person's Enter (or Space) at Command: runs the last command again.
      if (lastCommand_.empty() || !in || !in->interactive()) continue;
      text = lastCommand_;
      print(text);
    }
    std::string where = in ? in->where() : std::string();
    if (text.front() == '(') {
      // What the expression does is one step, named after the commands it ran.
      Document* lispDoc = active_;
      std::size_t lispStepsBefore = lispDoc ? lispDoc->database().undo().stepCount() : 0;
      int lispDepth = lispDoc ? lispDoc->database().undo().groupDepth() : 0;
      if (lispDoc) lispDoc->database().undo().beginGroup();
      lispCommands().recording = true;
      lispCommands().names.clear();
      for (EditorReactor* r : editorReactors_)
        r->lispWillStart(text.substr(0, text.find('\n')));
      std::string result;
      bool ok = false;
      try {
        ok = lisp_ && lisp_(text, result);
      } catch (const std::bad_alloc&) {
        print("\n; error: out of memory");
        result.clear();
        commandRanOutOfMemory() = true;
      }
      lispCommands().recording = false;
      if (lispDoc && std::any_of(documents_.begin(), documents_.end(),
                                 [&](const auto& d) { return d.get() == lispDoc; }))
        // An expression that ran no command (entmake, entmod) is named as a group is.
        endTypedStep(lispDoc->database().undo(), lispDepth, lispStepsBefore, true,
                     lispCommands().names.empty() ? std::string("GROUP") : lispCommands().names);
      if (commandRanOutOfMemory()) {
        // What the expression did goes back with it; the drawing is kept.
        commandRanOutOfMemory() = false;
        Document* doc = active_;
        if (doc && doc->database().undo().stepCount() > lispStepsBefore)
          doc->database().undo().undo(doc->database().undo().stepCount() - lispStepsBefore);
      }
      for (EditorReactor* r : editorReactors_)
        r->lispEnded();
      if (!lisp_) print("\n; error: LISP is not available");
      if (ok) print("\n" + result);
      bool scripted = outerInput() && !outerInput()->interactive();
      if (pendingInterrupt() == SIGTERM || (pendingInterrupt() && scripted)) {
        // What the stopped expression did goes back with it.
        Document* doc = active_;
        if (doc && doc->database().undo().stepCount() > lispStepsBefore)
          doc->database().undo().undo(doc->database().undo().stepCount() - lispStepsBefore);
        stopRequested(outerInput(), error);
        return false;
      }
      bool failed = directivesFailed(outerInput(), where, error);
      if (failed) {
        Document* doc = active_;
        if (doc && doc->database().undo().stepCount() > lispStepsBefore)
          doc->database().undo().undo(doc->database().undo().stepCount() - lispStepsBefore);
        return false;
      }
      if (!ok && outerInput() && !outerInput()->interactive()) {
        if (scriptFailed(where + ": LISP 식을 계산하지 못했습니다: " + text.substr(0, 60)))
          continue;
        return false;
      }
      continue;
    }
    if (text.front() == '\'') text.erase(0, 1);
    // Each command is one undo step, so that a command a script makes fail leaves the drawing
    // as the command before it left it.
    Document* doc = active_;
    int depth = doc ? doc->database().undo().groupDepth() : 0;
    std::size_t stepsBefore = doc ? doc->database().undo().stepCount() : 0;
    if (doc) doc->database().undo().beginGroup();
    int rc = runCommand(text);
    const CommandInfo* ran = commands_.resolve(text);
    // A variable typed as a command is named without the prefixes that may come with it.
    const std::string typed =
        ran ? upperAscii(ran->globalName)
            : upperAscii(text.substr(std::min(text.find_first_not_of("_."), text.size())));
    if (ran || rc != RTERROR) lastCommand_ = typed;
    bool docOpen = std::any_of(documents_.begin(), documents_.end(),
                               [&](const auto& d) { return d.get() == doc; });
    if (doc && docOpen) {
      db::UndoJournal& journal = doc->database().undo();
      // UNDO typed here opens and ends a person's groups; U, UNDO and REDO make no step of
      // their own to name.
      const bool undoing = typed == "UNDO" || typed == "U" || typed == "REDO";
      endTypedStep(journal, depth, stepsBefore, typed == "UNDO", undoing ? std::string() : typed);
      // UNDOCTL bit 8: a group is still open.
      int ctl = sysvars_.getShort(doc, "UNDOCTL", 5) & ~8;
      sysvars_.set(doc, "UNDOCTL",
                   db::TypedValue(RTSHORT, journal.groupDepth() > 0 ? ctl | 8 : ctl), true);
    }
    bool scripted = outerInput() && !outerInput()->interactive();
    if (commandRanOutOfMemory()) {
      commandRanOutOfMemory() = false;
      if (doc && docOpen && doc->database().undo().stepCount() > stepsBefore)
        doc->database().undo().undo(1);
    }
    // A person's Ctrl-C that a command's own loop stopped at (no prompt took it) takes that
    // command back; the session goes on.
    if (pendingInterrupt() == SIGINT && !scripted) {
      clearInterrupt();
      if (doc && docOpen && doc->database().undo().stepCount() > stepsBefore)
        doc->database().undo().undo(1);
      print("\n*Cancel*");
    }
    // A command stopped half-way (Ctrl-C in a script, SIGTERM) is taken back, as one a script
    // made fail, and the run ends.
    bool stopping = pendingInterrupt() == SIGTERM || (pendingInterrupt() && scripted);
    if (rc == RTERROR && !commands_.resolve(text) && scripted && !stopping) {
      if (scriptFailed(where + ": 알 수 없는 명령입니다: " + text)) continue;
      return false;
    }
    std::string failure;
    bool failed = directivesFailed(outerInput(), where, &failure);
    if ((!outer_->rejection.empty() && scripted) || stopping || failed) {
      // Only the failing command's own step is taken back: one that changed nothing made none.
      if (doc && docOpen && doc->database().undo().stepCount() > stepsBefore)
        doc->database().undo().undo(1);
      if (stopRequested(outerInput(), error)) return false;
      const std::string message = failed ? failure : outer_->rejection;
      if (!stopping && stoppedOverPerson(message)) continue;
      if (error) *error = message;
      return false;
    }
  }
}

}  // namespace host::editor
