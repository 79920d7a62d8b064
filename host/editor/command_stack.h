// The command stack: commands registered by group with a global and a local name, looked up
// without regard to case and with the "_" and "." prefixes.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/status.h"
#include "host/editor/command_aliases.h"

namespace host::editor {

enum CommandFlags : int {
  kCmdModal = 0,
  kCmdTransparent = 1,
  kCmdUsePickSet = 2,  // pick-first: the implied selection is kept for the command
};

using CommandHandler = std::function<void()>;

struct CommandInfo {
  std::string group;
  std::string globalName;  // "QvDoorPlanDraw"
  std::string localName;   // "DoorPlanDraw"
  int flags = kCmdModal;
  CommandHandler handler;
  std::string module;  // the module that registered it ("" for the host's own commands)
};

class CommandStack {
 public:
  // Adds a command; a name the same module already has in the same group is replaced. A name
  // another group (or another module's commands in a group of the same name) has is taken as
  // well: the one registered last is found first, and the earlier one is found again when it
  // is removed.
  ErrorStatus addCommand(std::string group, std::string globalName, std::string localName,
                         int flags, CommandHandler handler, std::string module = {});
  // Removes every command of the group, whoever added it; eKeyNotFound for an unknown group.
  ErrorStatus removeGroup(std::string_view group);
  // Removes the commands of the group that `module` added, leaving those of other modules
  // that share the group's name; eKeyNotFound when it added none.
  ErrorStatus removeGroup(std::string_view group, std::string_view module);
  bool hasGroup(std::string_view group) const;
  // By global or local name, any case; a leading "_" (global names only) and "." are skipped,
  // in any order ("_.line").
  const CommandInfo* lookup(std::string_view name) const;
  // A command by name as typed: as lookup(), else by the command its alias names ("L" LINE),
  // prefixes kept.
  const CommandInfo* resolve(std::string_view name) const;
  // The aliases resolve() reads (a program-parameter file's, see command_aliases.h).
  void setAliases(std::vector<CommandAlias> aliases) { aliases_ = std::move(aliases); }
  const std::vector<CommandAlias>& aliases() const { return aliases_; }
  // The command found and the name it goes by here (its local name).
  std::vector<const CommandInfo*> commands() const;
  std::vector<std::string> groups() const;
  // One line on what a command does, from whoever knows it (a module, for its commands), by
  // global name in any case, kept whether the command is registered or not; a later line
  // replaces the earlier one.
  void describe(std::string_view globalName, std::string line);
  std::string description(std::string_view globalName) const;  // empty when none was given

 private:
  std::vector<CommandInfo> commands_;
  std::vector<CommandAlias> aliases_;
  std::map<std::string, std::string> descriptions_;
};

}  // namespace host::editor
