// QVCMDVER (CMDVER): the file version of the module that owns a command, found through the
// command handlers every module exports under their local names.
#include <strings.h>

#include <cstdio>
#include <string>

#include "core/version_module.h"
#include "host/base/status.h"
#include "host/editor/command_stack.h"
#include "host/editor/modules.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "runtime/command_frame.h"
#include "runtime/module_file_version.h"

namespace qv::core {

namespace {

host::editor::ModuleManager* moduleManager() {
  return host::editor::ModuleManager::of(host::editor::Session::current());
}

bool exportsHandler(const host::editor::ModuleManager& modules, const std::string& module,
                    const std::string& localName, void (*handler)()) {
  void* address = modules.findExport(module, localName);
  return address && (!handler || address == reinterpret_cast<void*>(handler));
}

// The registered command of `name`: by global name first, then by local name (any case).
const host::editor::CommandInfo* findRegisteredCommand(const host::editor::CommandStack& stack,
                                                       const std::string& name) {
  const auto all = stack.commands();
  for (bool byGlobal : {true, false})
    for (const host::editor::CommandInfo* c : all)
      if (strcasecmp((byGlobal ? c->globalName : c->localName).c_str(), name.c_str()) == 0)
        return c;
  return nullptr;
}

}  // namespace

bool GetModuleFileVersion(const std::string& module, std::string& version) {
  version.clear();
  auto* modules = moduleManager();
  if (!modules) return false;
  auto* fileVersion = reinterpret_cast<ModuleFileVersionExport*>(
      modules->findExport(module, kModuleFileVersionExport));
  const char* text = fileVersion ? fileVersion() : nullptr;
  int major = 0, minor = 0;
  if (!text || std::sscanf(text, "%d.%d", &major, &minor) != 2) return false;
  version = std::to_string(major) + "." + std::to_string(minor);
  return !version.empty();
}

bool FindCommandModule(const std::string& localName, void (*handler)(), std::string& version) {
  auto* modules = moduleManager();
  if (!modules || localName.empty()) return false;
  // The first module exporting the name usually owns the command; the others are asked when
  // its export is another function of the same name.
  const std::string first = modules->findModuleExporting(localName);
  if (first.empty()) return false;
  if (exportsHandler(*modules, first, localName, handler) && GetModuleFileVersion(first, version))
    return true;
  for (const std::string& module : modules->loaded()) {
    if (module == first || !exportsHandler(*modules, module, localName, handler)) continue;
    if (GetModuleFileVersion(module, version)) return true;
  }
  return false;
}

namespace {

void printCommandVersion() {
  auto& session = host::editor::Session::current();
  host::db::TypedValue value;
  if (session.sysvars().get(session.currentDocument(), "CMDNAMES", value) != host::ErrorStatus::eOk)
    return;
  const std::string names = value.str();
  std::string name;
  if (auto quote = names.find('\''); quote != std::string::npos && quote > 0) {
    name = names.substr(0, quote);
  } else {
    if (host::editor::getString(false, "\n명령어 : ", name) != host::RTNORM || name.empty()) return;
    qv::core::ResolvePgpAlias(name);
  }

  const host::editor::CommandInfo* command =
      qv::core::findRegisteredCommand(session.commands(), name);
  if (!command) {
    session.print("\n명령어를 잘못 입력하였습니다!!");
    return;
  }
  // A module's command holds its exported handler; other handlers are matched by name alone.
  void (*handler)() = nullptr;
  if (auto* target = command->handler.target<void (*)()>()) handler = *target;

  std::string version;
  if (!command->module.empty() && qv::core::FindCommandModule(command->localName, handler, version))
    session.print("\n>> 버전 : " + version);
  else
    session.print("\n쿼벤트 명령이 아닙니다!!");
}

}  // namespace

}  // namespace qv::core

extern "C" void CMDVER() {
  qv::runCommand({.guard = false, .keepVars = false}, qv::core::printCommandVersion);
}
