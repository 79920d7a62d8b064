/*
 * Keeps commands in one list in order of registration and searches it from the end, so a later
 * command hides an earlier one of the same name until it is removed. Typed names lose their prefix
 * before they are compared, and a name that matches no command is tried as an alias. Descriptions
 * live in a map of their own, so they neither need a registered command nor go away with one.
 */
#include "host/editor/command_stack.h"

#include <algorithm>

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"

namespace host::editor {

namespace {
// "_.LINE", "._line", "_line" -> "line"; the dash of "-layer" belongs to the name.
std::string_view bareName(std::string_view name, bool& global) {
  // Strips "_" and "." in any mix, and `global` reports whether a "_" was among them. The result
  // is a view into the caller's text and is empty for a name such as "_.".
  global = false;
  while (!name.empty() && (name.front() == '_' || name.front() == '.')) {
    if (name.front() == '_') global = true;
    name.remove_prefix(1);
  }
  return name;
}
}  // namespace

ErrorStatus CommandStack::addCommand(std::string group, std::string globalName,
                                     std::string localName, int flags, CommandHandler handler,
                                     std::string module) {
  // Checked before the list is touched, so a refused command changes nothing.
  if (globalName.empty() || localName.empty() || !handler) return ErrorStatus::eInvalidInput;
  for (CommandInfo& c : commands_) {
    bool clash = sameIgnoringAsciiCase(c.globalName, globalName) ||
                 sameIgnoringAsciiCase(c.localName, localName);
    // A module registering its own name again replaces it; another module's stays behind.
    if (!clash || !sameIgnoringAsciiCase(c.group, group) ||
        !sameIgnoringAsciiCase(c.module, module))
      continue;
    // Overwritten in place: the entry keeps its position, so registering again does not move it
    // ahead of commands added since.
    c = CommandInfo{std::move(group),   std::move(globalName), std::move(localName), flags,
                    std::move(handler), std::move(module)};
    return ErrorStatus::eOk;
  }
  // Another group's command of the name stays behind this one, found again once it goes.
  commands_.push_back(CommandInfo{std::move(group), std::move(globalName), std::move(localName),
                                  flags, std::move(handler), std::move(module)});
  return ErrorStatus::eOk;
}

ErrorStatus CommandStack::removeGroup(std::string_view group) {
  // erase_if returns how many entries went, and zero becomes eKeyNotFound.
  auto removed = std::erase_if(
      commands_, [&](const CommandInfo& c) { return sameIgnoringAsciiCase(c.group, group); });
  return removed ? ErrorStatus::eOk : ErrorStatus::eKeyNotFound;
}

ErrorStatus CommandStack::removeGroup(std::string_view group, std::string_view module) {
  auto removed = std::erase_if(commands_, [&](const CommandInfo& c) {
    return sameIgnoringAsciiCase(c.group, group) && sameIgnoringAsciiCase(c.module, module);
  });
  return removed ? ErrorStatus::eOk : ErrorStatus::eKeyNotFound;
}

bool CommandStack::hasGroup(std::string_view group) const {
  return std::any_of(commands_.begin(), commands_.end(),
                     [&](const CommandInfo& c) { return sameIgnoringAsciiCase(c.group, group); });
}

// The result points into the command list, so adding or removing commands can invalidate it; use
// it before the list changes.
const CommandInfo* CommandStack::lookup(std::string_view name) const {
  bool global = false;
  std::string_view bare = bareName(name, global);
  if (bare.empty()) return nullptr;
  // Global names first when "_" asked for them, local names first otherwise; the group
  // registered last first.
  for (int pass = 0; pass < 2; ++pass) {
    // For "_line" global is true, so pass 0 compares global names and pass 1 local ones; for
    // "line" the order is reversed.
    bool byGlobal = (pass == 0) == global;
    for (auto c = commands_.rbegin(); c != commands_.rend(); ++c) {
      if (sameIgnoringAsciiCase(byGlobal ? c->globalName : c->localName, bare)) return &*c;
    }
  }
  return nullptr;
}

// Registered names come before aliases, so an alias cannot hide a command.
const CommandInfo* CommandStack::resolve(std::string_view name) const {
  if (const CommandInfo* found = lookup(name)) return found;
  bool global = false;
  std::string_view bare = bareName(name, global);
  std::optional<std::string> command = aliasCommand(aliases_, bare);
  if (!command) return nullptr;
  // Puts the typed prefix back: "_.L" has the bare name "L", and with the alias L for LINE it
  // looks up "_.LINE". Calling lookup() and not resolve() means that an alias naming another alias
  // is not followed, so aliases cannot loop.
  return lookup(std::string(name.substr(0, name.size() - bare.size())) + *command);
}

// The pointers are in order of registration and, like that of lookup(), last only until the list
// changes.
std::vector<const CommandInfo*> CommandStack::commands() const {
  std::vector<const CommandInfo*> out;
  for (const CommandInfo& c : commands_)
    out.push_back(&c);
  return out;
}

// A group is listed once, in the spelling and at the place of its first command in the list.
std::vector<std::string> CommandStack::groups() const {
  std::vector<std::string> out;
  for (const CommandInfo& c : commands_)
    if (std::none_of(out.begin(), out.end(),
                     [&](const std::string& g) { return sameIgnoringAsciiCase(g, c.group); }))
      out.push_back(c.group);
  return out;
}

// The upper-case key is what makes the name match in any case; description() builds the same key.
void CommandStack::describe(std::string_view globalName, std::string line) {
  descriptions_[upperAscii(globalName)] = std::move(line);
}

std::string CommandStack::description(std::string_view globalName) const {
  auto it = descriptions_.find(upperAscii(globalName));
  return it == descriptions_.end() ? std::string() : it->second;
}

}  // namespace host::editor
