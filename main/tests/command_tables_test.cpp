// A module's commands are written in several places that must agree: its command table (what it
// registers when loaded), the command table of its folder's README and the help. Each
// module of the build is loaded alone and its commands compared with the README rows that name
// it, with data/Help/commands.txt and with the help pages (a section each and a row in the index
// that leads to it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/editor/command_stack.h"
#include "testing/headless_host.h"

namespace qvtest {
namespace {

namespace fs = std::filesystem;

fs::path sourceRoot() {
  const char* source = std::getenv("QV_SOURCE_DIR");
  return source ? source : QV_SOURCE_DIR;
}

std::string upper(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t`");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t`") - first + 1);
}

std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  std::stringstream in(row.substr(1));
  for (std::string cell; std::getline(in, cell, '|');)
    out.push_back(trimmed(cell));
  return out;
}

bool isName(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Command names by module, from every README table with a "module" column (its first words up to
// a comma; an empty cell goes on with the row above) and a "command" column, or "global" and
// "local" ones. A command cell may name several commands, comma-separated; words in brackets are
// notes.
std::map<std::string, std::set<std::string>> readmeCommands(std::vector<std::string>* readmes) {
  std::map<std::string, std::set<std::string>> byModule;
  for (const fs::directory_entry& folder : fs::directory_iterator(sourceRoot())) {
    const fs::path readme = folder.path() / "README.md";
    if (!folder.is_directory() || !fs::exists(readme)) continue;
    std::ifstream in(readme);
    bool header = true;
    int moduleColumn = -1;
    std::vector<std::size_t> commandColumns;
    std::string module;
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] != '|') {
        header = true;
        continue;
      }
      const std::vector<std::string> row = cells(line);
      if (header) {
        header = false;
        moduleColumn = -1;
        commandColumns.clear();
        module.clear();
        for (std::size_t i = 0; i < row.size(); ++i) {
          if (row[i].rfind("module", 0) == 0) moduleColumn = static_cast<int>(i);
          if (row[i] == "command" || row[i] == "global" || row[i] == "local")
            commandColumns.push_back(i);
        }
        if (moduleColumn >= 0 && !commandColumns.empty())
          readmes->push_back(folder.path().filename().string());
        continue;
      }
      if (moduleColumn < 0 || commandColumns.empty() || row[0].rfind("---", 0) == 0) continue;
      const std::string cell = trimmed(row[moduleColumn].substr(0, row[moduleColumn].find(',')));
      if (!cell.empty()) module = cell;
      for (std::size_t column : commandColumns) {
        if (column >= row.size()) continue;
        std::string names = row[column];
        for (std::size_t open; (open = names.find('(')) != std::string::npos;) {
          const std::size_t close = names.find(')', open);
          names.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
        }
        std::stringstream list(names);
        for (std::string name; std::getline(list, name, ',');)
          if (isName(trimmed(name))) byModule[module].insert(upper(trimmed(name)));
      }
    }
  }
  return byModule;
}

// Global names of the help file (upper case).
std::set<std::string> helpNames() {
  std::set<std::string> names;
  std::ifstream in(sourceRoot() / "data" / "Help" / "commands.txt");
  for (std::string line; std::getline(in, line);) {
    const std::size_t tab = line.find('\t');
    if (!line.empty() && line[0] != '#' && tab != std::string::npos)
      names.insert(upper(line.substr(0, tab)));
  }
  return names;
}

// The help pages: each command's section (`<h2 id="NAME">`) by the upper-case name, since a
// command is named in any case, with its id and page; and the page each row of the index links
// to (`<tr><td><a href="PAGE#NAME">`) by its anchor, which must be the section's id as written.
struct HelpPages {
  struct Section {
    std::string id, page;
  };
  std::map<std::string, Section> sections;
  std::map<std::string, std::string> rows;
};

// The quoted value after each `opening` (which ends in a quote) in `text`, in order.
std::vector<std::string> quotedAfter(const std::string& text, const std::string& opening) {
  std::vector<std::string> values;
  for (std::size_t at = text.find(opening); at != std::string::npos;
       at = text.find(opening, at + 1)) {
    const std::size_t from = at + opening.size(), to = text.find('"', from);
    if (to != std::string::npos) values.push_back(text.substr(from, to - from));
  }
  return values;
}

HelpPages readHelpPages(const std::map<std::string, std::string>& pages, const std::string& index) {
  HelpPages help;
  for (const auto& [page, text] : pages)
    for (const std::string& id : quotedAfter(text, "<h2 id=\""))
      help.sections.emplace(upper(id), HelpPages::Section{id, page});
  for (const std::string& link : quotedAfter(index, "<tr><td><a href=\"")) {
    const std::size_t hash = link.find('#');
    if (hash != std::string::npos) help.rows.emplace(link.substr(hash + 1), link.substr(0, hash));
  }
  return help;
}

// The help pages of data/Help, the index apart.
HelpPages helpPages() {
  std::map<std::string, std::string> pages;
  std::string index;
  for (const fs::directory_entry& e : fs::directory_iterator(sourceRoot() / "data" / "Help")) {
    if (e.path().extension() != ".html") continue;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    if (e.path().filename() == "index.html")
      index = text.str();
    else
      pages[e.path().filename().string()] = text.str();
  }
  return readHelpPages(pages, index);
}

// What is missing from command `name`'s help: its section, or an index row that leads to it;
// empty when nothing is.
std::string helpFault(const HelpPages& help, const std::string& name) {
  auto section = help.sections.find(upper(name));
  if (section == help.sections.end()) return "has no section in the help pages";
  auto row = help.rows.find(section->second.id);
  if (row == help.rows.end()) return "has no row in the help index";
  if (row->second != section->second.page)
    return "has its index row linking to " + row->second + ", its section is in " +
           section->second.page;
  return "";
}

TEST(CommandTables, AHelpFaultIsFoundForACommandWithoutItsSectionOrARowLeadingToIt) {
  const HelpPages help = readHelpPages(
      {{"a.html", "<h2 id=\"QvA\">A</h2><p>..</p><h2 id=\"QvB\">B</h2>\n<h2 id=\"QvD\">D</h2>"}},
      "<h2><a href=\"a.html\">A</a></h2><table>\n"
      "<tr><td><a href=\"a.html#QvA\">A</a></td><td>..</td></tr>\n"
      "<tr><td><a href=\"b.html#QvB\">B</a></td><td>..</td></tr>\n"
      "<tr><td><a href=\"a.html#QvC\">C</a></td><td>..</td></tr>\n"
      "<tr><td><a href=\"a.html#QVD\">D</a></td><td>..</td></tr>\n</table>");
  const struct {
    const char* name;
    const char* fault;
  } cases[] = {
      {"QvA", ""},
      {"QVA", ""},
      {"QvB", "has its index row linking to b.html, its section is in a.html"},
      {"QvC", "has no section in the help pages"},
      {"QvD", "has no row in the help index"},  // the row's anchor is not the section's id
  };
  for (const auto& c : cases)
    EXPECT_EQ(helpFault(help, c.name), c.fault) << c.name;
}

// The build's modules: a name for those of the module folder, a path for those of its
// sub-folders (the single module in legacy/).
std::vector<std::string> buildModules() {
  std::vector<std::string> modules;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(QV_MODULE_BUILD_DIR))
    if (e.path().extension() == ".so")
      modules.push_back(e.path().parent_path() == fs::path(QV_MODULE_BUILD_DIR)
                            ? e.path().stem().string()
                            : e.path().string());
  std::sort(modules.begin(), modules.end());
  return modules;
}

TEST(CommandTables, EachModulesCommandsAreItsReadmeRowsAndHaveHelpLinesSectionsAndRows) {
  std::vector<std::string> readmes;
  const std::map<std::string, std::set<std::string>> documented = readmeCommands(&readmes);
  ASSERT_FALSE(readmes.empty());
  const std::set<std::string> help = helpNames();
  ASSERT_FALSE(help.empty());
  const HelpPages pages = helpPages();
  std::set<std::string> globals;  // of every module, upper case
  const std::vector<std::string> modules = buildModules();
  ASSERT_FALSE(modules.empty());
  std::set<std::string> built;
  for (const std::string& file : modules) {
    const std::string module = fs::path(file).stem().string();
    built.insert(module);
    HeadlessHost host;
    const std::string refused = host.load(file);
    if (refused.find("no acrxEntryPoint") != std::string::npos) continue;  // a dialog library
    ASSERT_EQ(refused, "") << module;
    std::set<std::string> registered;  // global and local names of each command
    auto rows = documented.find(module);
    const std::set<std::string> none;
    const std::set<std::string>& listed = rows == documented.end() ? none : rows->second;
    for (const host::editor::CommandInfo* c : host.session().commands().commands()) {
      if (c->module != module || c->group.rfind("LISP ", 0) == 0) continue;
      const std::string global = upper(c->globalName), local = upper(c->localName);
      registered.insert(global);
      registered.insert(local);
      EXPECT_TRUE(listed.count(global) || listed.count(local))
          << module << " registers " << c->globalName << " (" << c->localName
          << "), which its README's command table does not name";
      EXPECT_TRUE(help.count(global)) << module << "'s " << c->globalName << " has no help line";
      EXPECT_EQ(helpFault(pages, c->globalName), "") << module << "'s " << c->globalName;
      globals.insert(global);
    }
    for (const std::string& name : listed)
      EXPECT_TRUE(registered.count(name))
          << "the README names " << name << " under " << module << ", which does not register it";
  }
  for (const auto& [name, section] : pages.sections)
    EXPECT_TRUE(globals.count(name))
        << section.page << " has a section for " << section.id << ", which no module registers";
  for (const auto& [anchor, page] : pages.rows) {
    auto section = pages.sections.find(upper(anchor));
    EXPECT_TRUE(section != pages.sections.end() && section->second.id == anchor &&
                section->second.page == page)
        << "the help index's row " << page << "#" << anchor << " leads to no section";
  }
  for (const auto& [module, names] : documented)
    EXPECT_TRUE(names.empty() || built.count(module))
        << "a README names commands of " << module << ", which the build does not make";
}

}  // namespace
}  // namespace qvtest
