// A module's commands are written in several places that must agree: its command table (what it
// registers when loaded), the command table of its folder's README and the help. Each
// module of the build is loaded alone and its commands compared with the README rows that name
// it, with data/Help/commands.txt and with the help pages (a section each and a row in the index
// that leads to it). The READMEs are the folders' file maps too: each names every source file of
// its folder.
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

// The files a README names, as paths relative to its folder. A name is written in backquotes:
// a path (from the folder, or from the source root through the folder's name), `dir/name.*` or
// `dir/name` for each extension of a name, or `.cpp` after a name for its other file. A name
// without a folder in a table row (or a path in a table of a folder) is also taken in the folder of
// the last path before it in the row, or of its table: the first cell's last path, a header "file
// in `dir/`", or a line ending "(`dir/`):" just above the table. A folder written `dir/` is kept
// apart: it names its file only when it holds a single one (a module's entry).
struct ReadmeMap {
  std::set<std::string> names;    // paths, and stems ending in '.' for `name.*`
  std::set<std::string> folders;  // each ending in '/'
};

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string stemOf(const std::string& path) {
  const std::size_t dot = path.rfind('.'), slash = path.rfind('/');
  return dot == std::string::npos || (slash != std::string::npos && dot < slash)
             ? path
             : path.substr(0, dot);
}

bool isPathWord(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) &&
        std::string("_./*-").find(c) == std::string::npos)
      return false;
  return true;
}

ReadmeMap readmeMap(const std::string& text, const std::string& folder) {
  ReadmeMap map;
  std::stringstream in(text);
  std::string tableFolder, folderAbove;
  for (std::string line; std::getline(in, line);) {
    const bool row = !line.empty() && line[0] == '|';
    if (!row) {
      tableFolder.clear();
      const std::string t = trimmed(line);
      if (t.empty()) continue;
      const std::size_t open = t.rfind("(`");
      folderAbove.clear();
      if (open != std::string::npos && t.size() > 3 && t.compare(t.size() - 3, 3, "`):") == 0) {
        const std::string named = t.substr(open + 2, t.size() - 3 - open - 2);
        if (!named.empty() && named.back() == '/') folderAbove = named;
      }
    } else if (!folderAbove.empty()) {
      tableFolder = folderAbove;
      folderAbove.clear();
    }
    const std::size_t firstCellEnd = row ? line.find('|', 1) : 0;
    std::string rowFolder, last;
    for (std::size_t open = line.find('`'); open != std::string::npos;) {
      const std::size_t close = line.find('`', open + 1);
      if (close == std::string::npos) break;
      std::string word = line.substr(open + 1, close - open - 1);
      const bool inFirstCell = row && close < firstCellEnd;
      open = line.find('`', close + 1);
      if (word.rfind(folder + "/", 0) == 0) word.erase(0, folder.size() + 1);
      if (!isPathWord(word)) continue;
      if (word.back() == '/') {
        map.folders.insert(word);
        if (row && line.find("file in") < close) tableFolder = word;
        continue;
      }
      if (word[0] == '.') {
        if (!last.empty()) map.names.insert(stemOf(last) + word);
        continue;
      }
      if (word.size() > 2 && word.compare(word.size() - 2, 2, ".*") == 0) word.pop_back();
      map.names.insert(word);
      if (word.find('/') == std::string::npos) {
        if (!rowFolder.empty()) map.names.insert(rowFolder + word);
        if (!tableFolder.empty()) map.names.insert(tableFolder + word);
        last = rowFolder + word;
      } else {
        if (!tableFolder.empty()) map.names.insert(tableFolder + word);
        rowFolder = folderOf(word);
        if (inFirstCell) tableFolder = rowFolder;
        last = word;
      }
    }
  }
  return map;
}

bool isSource(const fs::path& file) {
  static const std::set<std::string> kinds = {".h", ".hpp", ".c", ".cc", ".cpp"};
  return kinds.count(file.extension().string()) > 0;
}

// The source files below `folder` outside its tests/ folders, relative to it.
std::vector<std::string> folderSources(const fs::path& folder) {
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->is_directory() && it->path().filename() == "tests") {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && isSource(it->path()))
      files.push_back(fs::relative(it->path(), folder).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The files of `sources` that `readme` (the README of `folder`) does not name. A header named
// names the source of its name beside it.
std::vector<std::string> unnamedSources(const std::string& readme, const std::string& folder,
                                        const std::vector<std::string>& sources) {
  const ReadmeMap map = readmeMap(readme, folder);
  std::map<std::string, int> perFolder;
  for (const std::string& file : sources)
    ++perFolder[folderOf(file)];
  std::vector<std::string> unnamed;
  for (const std::string& file : sources) {
    const std::string stem = stemOf(file);
    const bool named = map.names.count(file) || map.names.count(stem + ".") ||
                       map.names.count(stem) ||
                       (fs::path(file).extension() != ".h" && map.names.count(stem + ".h")) ||
                       (map.folders.count(folderOf(file)) && perFolder[folderOf(file)] == 1);
    if (!named) unnamed.push_back(file);
  }
  return unnamed;
}

TEST(ReadmeMaps, ASourceFileIsNamedOnlyByItsPathItsHeaderOrItsFolderOfOne) {
  const std::string readme =
      "# kit\n\nThe entry is in `Entry/` and `kit/Entry/` again; `tests/` too.\n\n"
      "| file | what it holds |\n|---|---|\n"
      "| `alpha.h`, `.cpp` | a header and its source |\n"
      "| `beta.h` | a header alone: its source goes with it |\n"
      "| `gamma.*`, `Sub/delta.h`, `epsilon.cpp` | a stem; a bare name after a path |\n"
      "| `zeta.cpp` | a bare name under the row above's path |\n"
      "| `other/eta.cpp` | a path of another folder (`kit/theta.cpp` of this one) |\n"
      "| `Many/` | a folder of several files names none |\n\n"
      "The tools (`Tools/`):\n\n| file | what it holds |\n|---|---|\n| `iota.cpp` | |\n\n"
      "| file in `Deep/` | what it holds |\n|---|---|\n| `kappa.cpp` | |\n| `Inner/nu.cpp`, `xi` | "
      "|\n";
  const struct {
    const char* file;
    bool named;
  } cases[] = {
      {"alpha.h", true},          {"alpha.cpp", true},         {"beta.cpp", true},
      {"gamma.h", true},          {"gamma.cpp", true},         {"Sub/delta.h", true},
      {"Sub/delta.cpp", true},    {"Sub/epsilon.cpp", true},   {"epsilon.cpp", true},
      {"Sub/zeta.cpp", true},     {"Deep/Inner/nu.cpp", true}, {"Inner/xi.h", true},
      {"Deep/mu.cpp", false},     {"theta.cpp", true},         {"Entry/entry.cpp", true},
      {"Tools/iota.cpp", true},   {"Deep/kappa.cpp", true},    {"beta.c", true},
      {"delta.cpp", false},       {"eta.cpp", false},          {"Many/one.cpp", false},
      {"Many/two.cpp", false},    {"alpha_extra.h", false},    {"Other/alpha.h", false},
      {"Tools/kappa.cpp", false}, {"lambda.h", false},         {"Sub/beta.cpp", false},
  };
  std::vector<std::string> sources;
  for (const auto& c : cases)
    sources.push_back(c.file);
  const std::vector<std::string> unnamed = unnamedSources(readme, "kit", sources);
  for (const auto& c : cases)
    EXPECT_EQ(std::count(unnamed.begin(), unnamed.end(), c.file) == 0, c.named) << c.file;
}

std::string fileText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The failures of one folder's README: `name` is the folder's path from the source root, which a
// README may write before a file's path.
void expectReadmeNamesEverySource(const fs::path& folder, const std::string& name) {
  const std::string readme = fileText(folder / "README.md");
  for (const std::string& file : unnamedSources(readme, name, folderSources(folder)))
    ADD_FAILURE() << name << "/" << file << " is not named in " << name << "/README.md";
}

// Every folder with a README names each of its source files there. The host is a library of
// its own whose README maps its layers a folder a row; each layer's README maps its files.
TEST(ReadmeMaps, EachFoldersReadmeNamesEverySourceFileOutsideItsTests) {
  int folders = 0;
  for (const fs::directory_entry& folder : fs::directory_iterator(sourceRoot())) {
    const std::string name = folder.path().filename().string();
    if (!folder.is_directory() || !fs::exists(folder.path() / "README.md") || name == "host")
      continue;
    ++folders;
    expectReadmeNamesEverySource(folder.path(), name);
  }
  EXPECT_GT(folders, 0);
}

TEST(ReadmeMaps, EachHostLayersReadmeNamesEverySourceFileOutsideItsTests) {
  int layers = 0;
  for (const fs::directory_entry& layer : fs::directory_iterator(sourceRoot() / "host")) {
    if (!layer.is_directory()) continue;
    const std::string name = layer.path().filename().string();
    if (!fs::exists(layer.path() / "README.md")) {
      ADD_FAILURE() << "host/" << name << " has no README.md";
      continue;
    }
    ++layers;
    expectReadmeNamesEverySource(layer.path(), "host/" + name);
  }
  EXPECT_GT(layers, 0);
}

}  // namespace
}  // namespace qvtest
