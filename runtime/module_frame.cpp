/*
 * Answers the host's messages to a module and keeps the module's name, under which its commands,
 * string resources and own pictures are filed. The load message stores that name, then registers
 * pictures, dialogs and commands. The unload message takes the commands away, runs the hook and
 * resets the module states. Drawing and LISP messages go to their hooks, and a missing hook counts
 * as success.
 */
#include "runtime/module_frame.h"

#include <cstdlib>
#include <filesystem>

#include "host/editor/command_stack.h"
#include "host/editor/modules.h"
#include "host/editor/resource_store.h"
#include "host/editor/session.h"
#include "runtime/layer_setup.h"
#include "runtime/module_state.h"
#include "rxEntityMakers.h"

namespace qv {

namespace {

std::string& name() {
  static std::string n;
  return n;
}

}  // namespace

const std::string& moduleName() {
  return name();
}
void setModuleName(const std::string& n) {
  name() = n;
}

// setModuleName must have run before this, because the name is both the owner given to each
// command and the key for its string resources.
bool registerCommands(const char* group, std::span<const CommandRow> rows) {
  // The module's entity makers take a missing layer's colour and linetype from the table.
  rxSetMissingLayerMaker(&makeLayerFromTable);
  auto& commands = host::editor::Session::current().commands();
  bool ok = true;
  for (const CommandRow& row : rows) {
    std::string local = row.localName ? row.localName : "";
    // A resource id overrides localName. If the resource is not found, the local name is empty;
    // localName is not used in its place.
    if (row.resourceId != -1) {
      const std::string* text = host::editor::resources().string(moduleName(), row.resourceId);
      local = text ? text->substr(0, 64) : std::string();
    }
    if (commands.addCommand(group, row.globalName, local, row.flags, row.handler, moduleName()) !=
        host::ErrorStatus::eOk)
      ok = false;
  }
  return ok;
}

void removeCommands(const char* group) {
  host::editor::Session::current().commands().removeGroup(group);
}

void removeOwnCommands(const char* group) {
  host::editor::Session::current().commands().removeGroup(group, moduleName());
}

void registerModuleBitmaps(const host::editor::ModuleAppId& app, const char* folder) {
  std::error_code ec;
  // For a module file "/m/Doors.so" this is "/m/Doors", or "/m/Pics" when `folder` is "Pics". If
  // the folder cannot be opened, the error code keeps the iterator from throwing and the loop runs
  // zero times.
  const std::filesystem::path dir =
      app.file.parent_path() / (folder ? std::filesystem::path(folder) : app.file.stem());
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::filesystem::path& file = entry.path();
    const std::string stem = file.stem().string();
    // The file name is the resource id, so the stem must be digits alone: "12.bmp" becomes 12,
    // while "12a.bmp", "logo.bmp" and "12.BMP" are passed over.
    if (file.extension() != ".bmp" || stem.empty() ||
        stem.find_first_not_of("0123456789") != std::string::npos)
      continue;
    host::editor::resources().addBitmap(app.name, std::atoi(stem.c_str()), file);
  }
}

void registerRuntimeBitmaps(const std::filesystem::path& moduleFile) {
  // Registered again by each module, from its own folder: a later install in another folder
  // replaces the files an earlier one named.
  registerModuleBitmaps({kRuntimePictures, moduleFile}, kRuntimePictures);
  host::editor::resources().shareModule(kRuntimePictures);
}

int moduleEntryPoint(int message, void* appId, const char* group, std::span<const CommandRow> rows,
                     const ModuleHooks& hooks) {
  const CommandGroup groups[] = {{group, rows}};
  return moduleEntryPoint(message, appId, groups, hooks);
}

int moduleEntryPoint(int message, void* appId, std::span<const CommandGroup> groups,
                     const ModuleHooks& hooks) {
  switch (message) {
    case host::editor::kInitModule:
      // Without an application id the name, pictures and dialogs are skipped, but `atLoad` and the
      // commands still run under whatever name is already held.
      if (appId) {
        const auto* app = static_cast<host::editor::ModuleAppId*>(appId);
        setModuleName(app->name);
        registerRuntimeBitmaps(app->file);
        if (hooks.bitmaps) registerModuleBitmaps(*app, hooks.bitmapFolder);
        for (const DialogRow& d : hooks.dialogs)
          host::editor::resources().addDialog(app->name, d.id, d.caption);
      }
      if (hooks.atLoad) hooks.atLoad();
      for (const CommandGroup& g : groups)
        registerCommands(g.name, g.rows);
      break;
    case host::editor::kUnloadModule:
      // Commands go first and the states last, so `atUnload` can still read the module states
      // while no command of these groups is left to start.
      for (const CommandGroup& g : groups) {
        if (hooks.ownCommandsOnly)
          removeOwnCommands(g.name);
        else
          removeCommands(g.name);
      }
      if (hooks.atUnload) hooks.atUnload();
      resetModuleStates();
      break;
    case host::editor::kLoadDrawing:
      if (hooks.atLoadDrawing) {
        // A drawing's set-up as it opens is no change of the person's.
        if (host::editor::Document* doc = host::editor::Session::current().currentDocument())
          doc->prepareUnchanged(hooks.atLoadDrawing);
        else
          hooks.atLoadDrawing();
      }
      break;
    case host::editor::kUnloadDrawing:
      if (hooks.atUnloadDrawing) hooks.atUnloadDrawing();
      break;
    case host::editor::kInvokeLispFunction:
      // The host fails the LISP call on an error reply.
      if (hooks.invokeLisp && hooks.invokeLisp() != host::RTNORM) return host::editor::kModuleError;
      break;
    default:
      break;
  }
  return host::editor::kModuleOk;
}

}  // namespace qv
