// The frame every module shares: its command group registered at load and removed at unload,
// with local names given as text or as one of the module's string resources.
#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace host::editor {
struct ModuleAppId;
}

namespace qv {

// One command of a module's group.
struct CommandRow {
  const char* globalName;  // product prefix + name ("QvDdStart")
  const char* localName;   // used when resourceId is -1
  int flags;               // 0 modal, 1 transparent, 3 transparent using the pick-first set
  void (*handler)();
  int resourceId = -1;  // else the local name is this string resource of the module
};

// The module's name as the host loaded it (set from the application id of message 1).
const std::string& moduleName();
void setModuleName(const std::string& name);

// Registers `rows` in `group`, in order, owned by this module. A resource name longer than 64
// characters is cut there. False when the host refused one (the rest are still tried).
bool registerCommands(const char* group, std::span<const CommandRow> rows);
// Removes the whole group by name.
void removeCommands(const char* group);
// Removes only the commands this module registered in the group: another module may register
// commands under the same group name.
void removeOwnCommands(const char* group);

// Registers the module's dialog pictures: "<id>.bmp" in the folder of the module's name (or
// `folder`) beside its file.
void registerModuleBitmaps(const host::editor::ModuleAppId& app, const char* folder = nullptr);

// The name under which the runtime's own dialog pictures (in "QvRuntime" beside the modules) are
// registered and shared with every module.
inline constexpr const char* kRuntimePictures = "QvRuntime";
// Registers the runtime's pictures from the folder beside the module file `moduleFile`.
void registerRuntimeBitmaps(const std::filesystem::path& moduleFile);

// One dialog template of a module: its resource id and its caption.
struct DialogRow {
  int id;
  const char* caption;
};

// What a module does at load and unload besides registering and removing its group.
struct ModuleHooks {
  void (*atLoad)() = nullptr;           // after the module's name is known, before the group
  void (*atUnload)() = nullptr;         // after the group is removed: the settings dropped
  bool bitmaps = false;                 // registers the dialog pictures beside the module
  const char* bitmapFolder = nullptr;   // their folder when not named after the module
  bool ownCommandsOnly = false;         // the group name is shared with another module
  void (*atLoadDrawing)() = nullptr;    // a drawing opened or made current for the first time
  void (*atUnloadDrawing)() = nullptr;  // a drawing closed
  int (*invokeLisp)() = nullptr;        // one of the module's LISP functions called; RTNORM
                                        // unless it failed
  // The module's dialog templates, registered with its resources at load.
  std::span<const DialogRow> dialogs{};
};

// The entry point of a module: at load the module's name, its pictures and dialogs, `atLoad` and
// its group in table order; at unload the group removed, `atUnload`, then every module state
// dropped (module_state.h); the drawing and LISP messages to their hooks. Every message is
// answered as handled, but a LISP function that failed.
int moduleEntryPoint(int message, void* appId, const char* group, std::span<const CommandRow> rows,
                     const ModuleHooks& hooks = {});

// One of several command groups of a module.
struct CommandGroup {
  const char* name;
  std::span<const CommandRow> rows;
};
// The same for a module of several groups: registered in order at load, removed in the same
// order at unload.
int moduleEntryPoint(int message, void* appId, std::span<const CommandGroup> groups,
                     const ModuleHooks& hooks = {});

}  // namespace qv
