// REINIT, QUIT and HELP.
#include "host/commands/session_commands.h"

#include <algorithm>
#include <map>

#include "host/base/ascii_case.h"
#include "host/commands/command_help.h"
#include "host/commands/file_prompts.h"
#include "host/db/symbol_table.h"
#include "host/editor/command_aliases.h"
#include "host/editor/file_search.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/os/file_search.h"
#include "host/os/paths.h"

namespace host::commands {

namespace {

// Looks the session up at each call, so the helpers below need no stored pointer to it.
editor::Session& session() {
  return editor::Session::current();
}

// Names in columns of equal width, as many as fit in 78 characters.
std::string inColumns(const std::vector<std::string>& names) {
  // The longest name plus two blanks gives the column width. With a longest name of 10 the width
  // is 12 and 78 / 12 puts 6 names on a line.
  std::size_t width = 0;
  for (const std::string& n : names)
    width = std::max(width, n.size());
  width += 2;
  // A width above 78 makes the division 0; the lower bound of 1 then gives each name its own line
  // and keeps the modulo below from dividing by zero.
  std::size_t perLine = std::max<std::size_t>(1, 78 / width);
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i % perLine == 0) out += "\n  ";
    out += names[i];
    // Pads just between names: the last name of a line and the last name of the list get no
    // trailing blanks.
    if (i % perLine + 1 < perLine && i + 1 < names.size())
      out += std::string(width - names[i].size(), ' ');
  }
  return out;
}

}  // namespace

// The alias list is replaced even when no file was found, so aliases from an earlier read do not
// linger once the file is gone.
bool loadCommandAliases(editor::Session& s) {
  std::vector<editor::CommandAlias> aliases;
  std::filesystem::path file = editor::findAliasFile(s);
  bool read = !file.empty() && editor::readCommandAliases(file, aliases);
  s.commands().setAliases(std::move(aliases));
  return read;
}

// Reads and installs the aliases first, then looks the file up again only to name it in the
// message.
void reinitCommand() {
  if (loadCommandAliases(session()))
    session().print("\nCommand aliases read from " + editor::findAliasFile(session()).string() +
                    ".");
  else
    session().print("\nNo acad.pgp in the support folder: no command aliases.");
}

// Each drawing is made current before its save question, so the person sees which one is meant.
// The first refusal ends the command with that drawing current and the session running; the quit
// is requested only once every drawing has been dealt with.
void quitCommand() {
  editor::Session& s = session();
  for (editor::Document* doc : s.documents()) {
    s.activateDocument(*doc);
    if (!offerToSave(*doc)) return;
  }
  s.requestQuit();
}

// "NAME  what it does" for each command, by module.
void listCommands(editor::Session& s) {
  // The map orders the modules by name, and the empty name, which stands for the host's own
  // commands, sorts first.
  std::map<std::string, std::vector<std::string>> byModule;
  for (const editor::CommandInfo* c : s.commands().commands()) {
    // Groups that start with "LISP " are gathered under one heading, whatever module their
    // commands carry.
    if (c->group.rfind("LISP ", 0) == 0) {
      byModule["LISP"].push_back(upperAscii(c->globalName));
      continue;
    }
    byModule[c->module].push_back(upperAscii(c->globalName));
  }
  for (auto& [module, names] : byModule) {
    // Sorting must come first, because std::unique drops only neighbouring duplicates, such as one
    // name registered in two groups.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    s.print(module.empty() ? std::string("\nCommands of the host:")
                           : "\nCommands of " + module + ":");
    // Names without a description are held back and printed in columns after the described ones.
    std::vector<std::string> bare;
    std::string described;
    for (const std::string& name : names) {
      std::string line =
          module.empty() ? std::string(hostCommandLine(name)) : s.commands().description(name);
      if (line.empty())
        bare.push_back(name);
      else
        described +=
            "\n  " + name + std::string(name.size() < 14 ? 14 - name.size() : 1, ' ') + line;
    }
    s.print(described);
    if (!bare.empty()) s.print(inColumns(bare));
  }
  if (!s.commands().aliases().empty())
    s.print("\nAliases (acad.pgp, read again by REINIT): " +
            std::to_string(s.commands().aliases().size()) + ", such as L for LINE.");
  s.print(
      "\nType a command's name to start it: each prompt names its options in [ ] and shows in"
      " < > the default that Enter takes; Escape cancels. A system variable's name asks for"
      " its value; (expression) evaluates LISP.");
}

namespace {

// What the command does: a module's command is described by what the module gave.
std::string description(editor::Session& s, const editor::CommandInfo& c) {
  // The upper-case name is the key for both lookups, so the spelling a command was registered with
  // does not matter.
  const std::string global = upperAscii(c.globalName);
  return c.module.empty() ? std::string(hostCommandLine(global)) : s.commands().description(global);
}

// "NAME (MODULE): what it does".
std::string helpLine(editor::Session& s, const editor::CommandInfo& c) {
  // The module part and the text part each drop out when empty, so a host command without a
  // description gives just its name.
  const std::string global = upperAscii(c.globalName);
  const std::string line = description(s, c);
  const std::string from = c.module.empty() ? "" : " (" + c.module + ")";
  return line.empty() ? global + from : global + from + ": " + line;
}

// A word that names no command: the commands whose name or description holds it, ignoring the
// case of Latin letters, so that a drafter finds a command by what it draws.
void listCommandsHolding(editor::Session& s, const std::string& word) {
  // Both sides of the comparison are lowered, so "Arc" finds "ARC" as well as "arc" inside a
  // description.
  const std::string wanted = lowerAscii(word);
  std::map<std::string, std::string> found;  // by name, each once
  for (const editor::CommandInfo* c : s.commands().commands()) {
    const std::string global = upperAscii(c->globalName);
    // The first matching entry of a name wins; an entry that did not match leaves the name open
    // for a later one.
    if (found.count(global)) continue;
    // The line break between name and description keeps a word from matching across the end of one
    // and the start of the other.
    if (lowerAscii(global + "\n" + description(s, *c)).find(wanted) != std::string::npos)
      found[global] = helpLine(s, *c);
  }
  s.print("\nNo command \"" + upperAscii(word) + "\".");
  if (found.empty()) return s.print(" No command's name or description holds it either.");
  s.print(" The commands whose name or description holds \"" + word + "\":");
  for (const auto& [global, line] : found)
    s.print("\n  " + line);
}

}  // namespace

// Enter or an empty answer lists everything, a cancelled prompt ends silently, a name that
// resolves gets its one line, and any other word becomes a search through names and descriptions.
void helpCommand() {
  editor::Session& s = session();
  std::string name;
  int rc = editor::getString(false, "\nCommand name <list all>: ", name);
  if (rc == RTNONE || (rc == RTNORM && name.empty())) return listCommands(s);
  if (rc != RTNORM) return;
  const editor::CommandInfo* c = s.commands().resolve(name);
  if (!c) return listCommandsHolding(s, name);
  s.print("\n" + helpLine(s, *c));
}

// HELP and ? share one handler and are registered as transparent; the commands that change the
// session are modal.
void registerSessionCommands(editor::Session& s) {
  s.commands().addCommand("ACAD_MAIN", "REINIT", "REINIT", editor::kCmdModal, reinitCommand);
  s.commands().addCommand("ACAD_MAIN", "QUIT", "QUIT", editor::kCmdModal, quitCommand);
  s.commands().addCommand("ACAD_MAIN", "HELP", "HELP", editor::kCmdTransparent, helpCommand);
  s.commands().addCommand("ACAD_MAIN", "?", "?", editor::kCmdTransparent, helpCommand);
  s.commands().addCommand("ACAD_MAIN", "ARX", "ARX", editor::kCmdModal, arxCommand);
}

}  // namespace host::commands
