// Loaded modules: shared libraries from the module folder, each answering the host's messages
// through its `acrxEntryPoint` export and registering its commands in the session.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/status.h"
#include "host/os/module_library.h"

namespace host::db {
struct ProxyClass;
}

namespace host::editor {

class Document;
class Session;

// The messages a module's entry point answers.
enum ModuleMessage : int {
  kInitModule = 1,
  kUnloadModule = 2,
  kLoadDrawing = 3,    // a document was opened (or was open when the module loaded)
  kUnloadDrawing = 4,  // a document is about to close (or the module is unloading)
  kInvokeLispFunction = 5,
};

// Replies of the entry point.
enum ModuleReply : int {
  kModuleOk = 0,
  kModuleError = 3,
};

// What the entry point receives as its application id: the module's name, as it registers its
// commands and resources under, and its file.
struct ModuleAppId {
  std::string name;
  std::filesystem::path file;
};

// The export every module has: extern "C" int acrxEntryPoint(int message, void* appId).
using ModuleEntryPoint = int(int message, void* appId);
inline constexpr const char* kModuleEntryPointName = "acrxEntryPoint";

// The start-up list: the modules the host loads at start, found as the host finds files.
inline constexpr const char* kStartupModuleList = "acad.rx";

// The modules a start-up list's text names, in order: one a line (a name or a path, spaces
// around it dropped); blank lines and lines starting with ";" are skipped.
std::vector<std::string> readModuleList(std::string_view text);

// The modules of one session. Made by the program (or a test) after its session and destroyed
// before it; every module still loaded is unloaded then, last loaded first.
class ModuleManager {
 public:
  // `folder` is where modules are found by name; by default the folder in QV_MODULE_DIR.
  explicit ModuleManager(Session& session, std::filesystem::path folder = defaultFolder());
  ~ModuleManager();
  ModuleManager(const ModuleManager&) = delete;
  ModuleManager& operator=(const ModuleManager&) = delete;

  // The folder named by the environment variable QV_MODULE_DIR (empty when unset).
  static std::filesystem::path defaultFolder();
  // The manager made for `session`; null when there is none.
  static ModuleManager* of(const Session& session);

  const std::filesystem::path& folder() const { return folder_; }
  void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

  // Loads module `name` ("QvWall", "QvWall.arx") from the folder, sends it kInitModule and
  // then kLoadDrawing for each open document. A name with a folder part names the file itself,
  // whether or not a folder is set: an absolute path as it is, a relative one inside the folder
  // ("legacy/QUARVENT"), else from the working folder. eFileNotFound when there is no such
  // module, eInvalidInput when it cannot be loaded, has no entry point or refuses to initialise
  // (it is unloaded again), eDuplicateKey when a module of that name is loaded already.
  ErrorStatus load(std::string_view name, std::string* error = nullptr);
  // Loads the modules of the start-up list (kStartupModuleList, the first found as the host
  // finds files) in order, leaving out those loaded already; each that fails is named with
  // its reason in `failures` and the rest still load. The list's file; empty without one.
  std::filesystem::path loadStartupList(std::vector<std::string>* failures = nullptr);
  // Sends kUnloadDrawing for each open document and kUnloadModule, drops the module's
  // resources, any command group and class it left registered, keeps its objects as proxies
  // (they become its objects again when it registers their class after a new load), and
  // unloads it. eKeyNotFound when no such module is loaded.
  ErrorStatus unload(std::string_view name, std::string* error = nullptr);
  void unloadAll();

  bool isLoaded(std::string_view name) const;
  // Names of the loaded modules in load order, as they were given to load() without their
  // file ending.
  std::vector<std::string> loaded() const;
  std::filesystem::path fileOf(std::string_view module) const;

  // The module's own export `name`; null when the module is not loaded or has no such export.
  void* findExport(std::string_view module, const std::string& name) const;
  // The first module in load order that exports `name` ("" when none): how the version
  // command finds the module of a command from its local name.
  std::string findModuleExporting(const std::string& name) const;

  // Sends `message` to the module's entry point and gives its reply (kModuleError when the
  // module is not loaded). The LISP bridge sends kInvokeLispFunction this way.
  int invoke(std::string_view module, int message);

  // Told of each module by name once its library is loaded, before it is sent kInitModule,
  // and once it has answered kUnloadModule (or refused to initialise), before its library is
  // closed. The LISP bridge sets and drops each module's dispatcher here.
  using ModuleHook = std::function<void(const std::string& module)>;
  void onModuleLoaded(ModuleHook hook) { loadedHooks_.push_back(std::move(hook)); }
  void onModuleUnloading(ModuleHook hook) { unloadingHooks_.push_back(std::move(hook)); }

  // The module whose entry point runs now ("" when none), e.g. the module defining LISP
  // functions while it handles kLoadDrawing.
  static const std::string& callingModule();

 private:
  struct Module {
    ModuleAppId id;
    os::ModuleLibrary library;
    ModuleEntryPoint* entry = nullptr;
  };
  Module* find(std::string_view name) const;
  // The file module `name` names (see load); empty with the reason in `error` when none.
  std::filesystem::path moduleFile(const std::string& name, std::string* error) const;
  int send(Module& m, int message);
  // Sends a drawing message with `doc` current for reading.
  void sendForDocument(Module& m, int message, Document& doc);
  void documentOpened(Document& doc);
  void documentClosing(Document& doc);
  void dropLeftovers(const std::string& name);
  // Before the module's library closes: the classes it left registered go, and every object
  // whose code lies in it (in any database, undo copies included) becomes a proxy that keeps
  // its data, named as `classes` (those registered before it unloaded) name its class. A
  // proxy whose class another module registers becomes that module's object again at once.
  void keepObjectsOf(Module& m, const std::vector<db::ProxyClass>& classes);

  Session& session_;
  std::filesystem::path folder_;
  std::vector<std::unique_ptr<Module>> modules_;
  std::vector<ModuleHook> loadedHooks_, unloadingHooks_;
  // Shared with the session's document hooks, which outlive the manager: null once it is gone.
  std::shared_ptr<ModuleManager*> self_;
};

}  // namespace host::editor
