// Loading modules and sending them the host's messages.
#include "host/editor/modules.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/proxy_object.h"
#include "host/db/symbol_table.h"
#include "host/editor/file_search.h"
#include "host/editor/resource_store.h"
#include "host/editor/session.h"
#include "host/os/atomic_file.h"
#include "host/os/file_search.h"
#include "host/os/paths.h"

namespace host::editor {
namespace {

// Keeps the loaded modules of a session and drives them by messages to their entry points. Loading
// puts the library in modules_, sends kInitModule and then kLoadDrawing for each open document;
// unloading sends the closing messages, clears what the module registered, turns its objects into
// proxies and only then closes the library. Messages pass through send, which makes the session
// and the module's resources current around the call. The static map here lets of() find a
// session's manager.
std::map<const Session*, ModuleManager*>& managers() {
  static std::map<const Session*, ModuleManager*> map;
  return map;
}

// A stack, since an entry point may itself load or invoke another module; when the inner call
// returns, the outer module is the calling one again.
std::vector<std::string>& callingStack() {
  static std::vector<std::string> stack;
  return stack;
}

// Strips the folder and just these three endings: "legacy/QvWall.arx" gives "QvWall", while
// "my.tools" stays whole.
std::string moduleName(std::string_view name) {
  std::filesystem::path p{os::toHostPath(name)};
  std::string ext = upperAscii(p.extension().string());
  if (ext == ".ARX" || ext == ".DLL" || ext == ".SO") p.replace_extension();
  return p.filename().string();
}

// Makes a session current while a module runs, and the previous one again afterwards.
class CurrentSessionScope {
 public:
  // The previous session has to be read before s takes over. When there was none, s stays current
  // afterwards.
  explicit CurrentSessionScope(Session& s)
      : previous_(Session::exists() ? &Session::current() : nullptr) {
    s.makeCurrent();
  }
  ~CurrentSessionScope() {
    if (previous_) previous_->makeCurrent();
  }
  CurrentSessionScope(const CurrentSessionScope&) = delete;
  CurrentSessionScope& operator=(const CurrentSessionScope&) = delete;

 private:
  Session* previous_;
};

// The code an object runs: the virtual table its first word points at (the platform's C++
// ABI), which lies in the library whose code made the object.
const void* codeOf(const db::DbObject& o) {
  // Only the table's address is wanted, to ask a library whether it holds it; nothing is read
  // through it. This relies on DbObject having virtual functions, with the table pointer first.
  const void* table = nullptr;
  std::memcpy(&table, static_cast<const void*>(&o), sizeof table);
  return table;
}

// The custom classes registered now, as the CLASSES section names them.
std::vector<db::ProxyClass> registeredClasses() {
  std::vector<db::ProxyClass> out;
  for (const db::ClassInfo* c : db::ObjectFactory::instance().customClasses())
    out.push_back(db::ProxyClass{c->dxfName, c->className, c->appName});
  return out;
}

}  // namespace

std::vector<std::string> readModuleList(std::string_view text) {
  // A UTF-8 byte order mark would otherwise stick to the first name, or hide a leading ";".
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string> names;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // On a last line without a line end, find gives npos: the line is all the rest, and emptying
    // the text ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == ';') continue;
    // For "  QvWall.arx \r" first is 2 and the last kept index 11, so 10 characters remain; the
    // "\r" of Windows line ends goes with the blanks.
    line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
    names.emplace_back(line);
  }
  return names;
}

ModuleManager::ModuleManager(Session& session, std::filesystem::path folder)
    : session_(session), folder_(std::move(folder)), self_(std::make_shared<ModuleManager*>(this)) {
  managers()[&session_] = this;
  // The session's hooks hold it weakly, so they neither keep it alive nor call a manager that is
  // gone.
  std::weak_ptr<ModuleManager*> weak = self_;
  session_.onDocumentOpened([weak](Document& doc) {
    if (auto self = weak.lock(); self && *self) (*self)->documentOpened(doc);
  });
  session_.onDocumentClosing([weak](Document& doc) {
    if (auto self = weak.lock(); self && *self) (*self)->documentClosing(doc);
  });
}

ModuleManager::~ModuleManager() {
  // Done while the map and the document hooks still lead here, so a module can reach its manager
  // while it answers kUnloadModule.
  unloadAll();
  *self_ = nullptr;
  auto it = managers().find(&session_);
  // A later manager of the same session has replaced the entry; then it must stay.
  if (it != managers().end() && it->second == this) managers().erase(it);
}

std::filesystem::path ModuleManager::defaultFolder() {
  const char* dir = std::getenv("QV_MODULE_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

ModuleManager* ModuleManager::of(const Session& session) {
  auto it = managers().find(&session);
  return it == managers().end() ? nullptr : it->second;
}

const std::string& ModuleManager::callingModule() {
  static const std::string none;
  return callingStack().empty() ? none : callingStack().back();
}

ModuleManager::Module* ModuleManager::find(std::string_view name) const {
  std::string wanted = moduleName(name);
  // Compared without folder, ending or case, so "qvwall.ARX" finds "QvWall".
  for (const auto& m : modules_)
    if (sameIgnoringAsciiCase(m->id.name, wanted)) return m.get();
  return nullptr;
}

int ModuleManager::send(Module& m, int message) {
  CurrentSessionScope sessionScope(session_);
  ResourceModuleScope resourceScope(m.id.name);
  callingStack().push_back(m.id.name);
  int reply = m.entry(message, &m.id);
  callingStack().pop_back();
  return reply;
}

void ModuleManager::sendForDocument(Module& m, int message, Document& doc) {
  Document* previous = session_.currentDocument();
  if (previous != &doc) session_.setCurrentForReading(doc);
  send(m, message);
  // With no document current before, doc stays current.
  if (previous && previous != &doc) session_.setCurrentForReading(*previous);
}

std::filesystem::path ModuleManager::moduleFile(const std::string& name, std::string* error) const {
  namespace fs = std::filesystem;
  const fs::path given(name);
  if (!given.has_parent_path()) {
    if (folder_.empty()) {
      if (error) *error = "no module folder to load " + moduleName(name) + " from";
      return {};
    }
    fs::path file = os::findModuleFile(folder_, name);
    if (file.empty() && error) *error = "no module \"" + name + "\" in " + folder_.string();
    return file;
  }
  // The folder part is matched without regard to case, as the file name is.
  auto inFolder = [&given](const fs::path& folder) {
    fs::path found = os::findCaseInsensitive(folder);
    return os::findModuleFile(found.empty() ? folder : found, given.filename().string());
  };
  fs::path file;
  // An absolute path skips this try, and fs::absolute below leaves it unchanged; a relative one
  // not found here is then taken from the working folder.
  if (given.is_relative() && !folder_.empty()) file = inFolder(folder_ / given.parent_path());
  if (file.empty()) {
    std::error_code ec;
    file = inFolder(fs::absolute(given.parent_path(), ec));
  }
  if (file.empty() && error) *error = "no module file " + name;
  return file;
}

ErrorStatus ModuleManager::load(std::string_view name, std::string* error) {
  const std::string path = os::toHostPath(name);
  std::string id = moduleName(path);
  // Goes by name alone, before any file is looked for: while QvWall is loaded, "other/QvWall.arx"
  // is refused too.
  if (find(id)) {
    if (error) *error = id + " is already loaded";
    return ErrorStatus::eDuplicateKey;
  }
  const std::filesystem::path file = moduleFile(path, error);
  if (file.empty()) return ErrorStatus::eFileNotFound;
  auto m = std::make_unique<Module>();
  m->id.name = id;
  // Up to the push_back below, a failure needs no undoing: m is not listed yet, and no message or
  // hook has gone out.
  if (ErrorStatus es = m->library.loadFile(file, error); es != ErrorStatus::eOk) return es;
  m->id.file = m->library.file();
  m->entry = m->library.findFunction<ModuleEntryPoint>(kModuleEntryPointName);
  if (!m->entry) {
    if (error) *error = m->id.file.string() + ": no " + kModuleEntryPointName + " export";
    return ErrorStatus::eInvalidInput;
  }
  // The list holds pointers, so this reference stays good when the module loads others from its
  // entry point and modules_ grows.
  Module& module = *m;
  modules_.push_back(std::move(m));
  for (const ModuleHook& hook : loadedHooks_)
    hook(id);
  // The module is listed by now, so it can be found by name while it initialises. A refusal undoes
  // this as unload does, but without the closing messages, and erases the entry last because that
  // destroys the library object.
  if (send(module, kInitModule) != kModuleOk) {
    if (error) *error = id + " refused to initialise";
    for (const ModuleHook& hook : unloadingHooks_)
      hook(id);
    dropLeftovers(id);
    keepObjectsOf(module, registeredClasses());
    std::erase_if(modules_, [&](const auto& p) { return p.get() == &module; });
    return ErrorStatus::eInvalidInput;
  }
  for (Document* doc : session_.documents())
    sendForDocument(module, kLoadDrawing, *doc);
  return ErrorStatus::eOk;
}

std::filesystem::path ModuleManager::loadStartupList(std::vector<std::string>* failures) {
  const std::filesystem::path list =
      os::findFileAlong(kStartupModuleList, fileSearchFolders(session_));
  if (list.empty()) return {};
  std::string text;
  if (os::readWholeFile(list, text) != ErrorStatus::eOk) {
    if (failures) failures->push_back(list.string() + ": cannot be read");
    return list;
  }
  for (const std::string& name : readModuleList(text)) {
    // A name listed twice is passed over here, instead of being reported as a duplicate failure.
    if (isLoaded(name)) continue;
    std::string error;
    if (load(name, &error) != ErrorStatus::eOk && failures)
      failures->push_back(name + ": " + (error.empty() ? "cannot be loaded" : error));
  }
  return list;
}

ErrorStatus ModuleManager::unload(std::string_view name, std::string* error) {
  Module* m = find(name);
  if (!m) {
    if (error) *error = moduleName(name) + " is not loaded";
    return ErrorStatus::eKeyNotFound;
  }
  // Taken before the closing messages, as the module may remove its own classes while answering
  // them, and its objects still need those names.
  const std::vector<db::ProxyClass> classes = registeredClasses();
  for (Document* doc : session_.documents())
    sendForDocument(*m, kUnloadDrawing, *doc);
  send(*m, kUnloadModule);
  std::string id = m->id.name;
  for (const ModuleHook& hook : unloadingHooks_)
    hook(id);
  dropLeftovers(id);
  keepObjectsOf(*m, classes);
  // Take the module out of the list first: a message sent while the library closes must
  // not reach it.
  auto it =
      std::find_if(modules_.begin(), modules_.end(), [&](const auto& p) { return p.get() == m; });
  // Holds the module until its library has been closed; m must not be used after this function.
  std::unique_ptr<Module> owned = std::move(*it);
  modules_.erase(it);
  return owned->library.unload(error);
}

void ModuleManager::unloadAll() {
  // Each unload takes its entry out even when closing the library fails, so the loop ends.
  while (!modules_.empty())
    unload(modules_.back()->id.name);
}

void ModuleManager::dropLeftovers(const std::string& name) {
  // Handlers of a module that forgot its group would point into an unloaded library.
  std::vector<std::string> groups;
  // Groups are gathered first and removed afterwards, so the command list does not change while it
  // is walked.
  for (const CommandInfo* c : session_.commands().commands())
    if (sameIgnoringAsciiCase(c->module, name) &&
        std::find(groups.begin(), groups.end(), c->group) == groups.end())
      groups.push_back(c->group);
  for (const std::string& g : groups)
    session_.commands().removeGroup(g);
  resources().removeModule(name);
}

void ModuleManager::keepObjectsOf(Module& m, const std::vector<db::ProxyClass>& classes) {
  // Few classes make many objects: each table is looked up once.
  std::unordered_map<const void*, bool> inModule;
  auto ofModule = [&](const db::DbObject& o) {
    const void* code = codeOf(o);
    auto [it, added] = inModule.try_emplace(code, false);
    if (added) it->second = m.library.holds(code);
    return it->second;
  };
  db::ObjectFactory& factory = db::ObjectFactory::instance();
  std::vector<std::string> left;
  // Makes a sample of each class to see whose code it runs; a class without a maker cannot be
  // tested and stays registered. Names are collected and removed after the walk, for the same
  // reason as the groups above.
  for (const db::ClassInfo* c : factory.customClasses()) {
    std::unique_ptr<db::DbObject> sample = c->make ? c->make() : nullptr;
    if (sample && ofModule(*sample)) left.push_back(c->dxfName);
  }
  for (const std::string& name : left)
    factory.remove(name);
  std::set<std::string> kept;
  for (db::Database* db : db::Database::all())
    db->replaceObjects([&](db::DbObject& o) -> std::unique_ptr<db::DbObject> {
      // Null leaves the object as it is.
      if (!ofModule(o)) return nullptr;
      // Named from the object itself with this module as its application, unless a class
      // registered under the same DXF name gives the fuller entry.
      db::ProxyClass cls{o.dxfName(), o.className(), m.id.name};
      for (const db::ProxyClass& c : classes)
        if (sameIgnoringAsciiCase(c.dxfName, cls.dxfName)) cls = c;
      // Noted before cls is moved from on the next line.
      kept.insert(cls.dxfName);
      return db::proxyOf(o, std::move(cls));
    });
  // Runs once per class name, after every database has its proxies.
  for (const std::string& name : kept)
    db::reviveProxies(name);
}

bool ModuleManager::isLoaded(std::string_view name) const {
  return find(name) != nullptr;
}

std::vector<std::string> ModuleManager::loaded() const {
  std::vector<std::string> names;
  for (const auto& m : modules_)
    names.push_back(m->id.name);
  return names;
}

std::filesystem::path ModuleManager::fileOf(std::string_view module) const {
  Module* m = find(module);
  return m ? m->id.file : std::filesystem::path();
}

void* ModuleManager::findExport(std::string_view module, const std::string& name) const {
  Module* m = find(module);
  // The address lies in the module's library, so it is good only until that module is unloaded.
  return m ? m->library.findExport(name) : nullptr;
}

std::string ModuleManager::findModuleExporting(const std::string& name) const {
  for (const auto& m : modules_)
    if (m->library.findExport(name)) return m->id.name;
  return {};
}

int ModuleManager::invoke(std::string_view module, int message) {
  Module* m = find(module);
  return m ? send(*m, message) : kModuleError;
}

void ModuleManager::documentOpened(Document& doc) {
  // Goes by index and reads the size each round, since a module may load another while it answers;
  // iterators would not survive the growth.
  for (std::size_t i = 0; i < modules_.size(); ++i)
    sendForDocument(*modules_[i], kLoadDrawing, doc);
}

void ModuleManager::documentClosing(Document& doc) {
  for (std::size_t i = 0; i < modules_.size(); ++i)
    sendForDocument(*modules_[i], kUnloadDrawing, doc);
}

}  // namespace host::editor
