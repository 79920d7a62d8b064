// -LINETYPE (and LINETYPE typed at the command line): create a linetype in a .lin file, load
// linetypes from one, set the current linetype (CELTYPE), list the loaded ones; in a loop until
// Enter.
#include <cctype>
#include <cstring>
#include <string>

#include "host/base/ascii_case.h"
#include "host/commands/file_prompts.h"
#include "host/commands/settings_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/db/database.h"
#include "host/db/linetype_table_record.h"
#include "host/db/symbol_table.h"
#include "host/dxf/linetype_file.h"
#include "host/editor/document.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/editor/sysvars.h"
#include "host/editor/wildcard.h"
#include "host/os/atomic_file.h"
#include "host/os/file_search.h"
#include "host/os/paths.h"

namespace host::commands {

using namespace settings;

namespace {

bool isLoaded(const db::Database& db, std::string_view name) {
  return !db.findRecord(db::Database::kLinetypeTable, name).isNull();
}

void listLoaded(db::Database& db, std::string_view pattern) {
  auto* table = db::objectCast<db::SymbolTable>(db.peek(db.linetypeTableId()));
  std::string text = "\nLinetype name                    Description";
  if (table) {
    for (db::ObjectId id : table->records()) {
      auto* lt = db::objectCast<db::LinetypeTableRecord>(db.peek(id));
      if (!lt || lt->isErased() || !editor::wildcardMatch(lt->name(), pattern)) continue;
      std::string name = lt->name();
      name.resize(std::max<std::size_t>(name.size(), 32), ' ');
      text += "\n" + name + " " + lt->description();
    }
  }
  session().print(text);
}

// Load: names (commas, wildcards), then the file. False when the command ends.
bool loadOption(db::Database& db) {
  std::string names;
  if (editor::getName("\nEnter linetype(s) to load: ", names) != RTNORM) return false;
  if (names.empty()) return true;
  std::filesystem::path file;
  for (;;) {
    std::string fileName;
    if (getFileName("\nEnter name of linetype file <acad.lin>: ", fileName) != RTNORM) return false;
    if (fileName.empty()) fileName = "acad.lin";
    file = os::findSupportFile(fileName);
    if (file.empty() && os::fileExtension(fileName).empty())
      file = os::findSupportFile(fileName + ".lin");
    if (!file.empty()) break;
    if (refuseAnswer("\nCannot find file \"" + fileName + "\".")) return false;
  }
  std::optional<std::vector<dxf::LinetypeDefinition>> defs = dxf::readLinetypeFile(file);
  if (!defs) return !refuseAnswer("\nCannot read file \"" + file.string() + "\".");
  for (const std::string& pattern : splitNameList(names)) {
    bool found = false;
    for (const dxf::LinetypeDefinition& def : *defs) {
      if (!editor::wildcardMatch(def.name, pattern)) continue;
      found = true;
      if (isLoaded(db, def.name)) {
        editor::initGet(0, "Yes No");
        std::string answer;
        int rc = editor::getKword(
            "\nLinetype " + upperAscii(def.name) + " is already loaded.  Reload it? <Y>: ", answer);
        if (rc != RTNORM && rc != RTNONE) return false;
        if (answer == "No") continue;
      }
      if (dxf::loadLinetype(db, def) == ErrorStatus::eOk)
        session().print("\nLinetype " + upperAscii(def.name) + " loaded.");
    }
    if (!found)
      session().print("\nLinetype " + upperAscii(pattern) + " not found in file " +
                      file.filename().string() + ".");
  }
  return true;
}

// Set: the current linetype; it must be loaded (or BYLAYER, BYBLOCK).
bool setOption(db::Database& db) {
  for (;;) {
    std::string current = stringVar("CELTYPE");
    std::string name;
    if (editor::getName("\nSpecify linetype name or [?] <" + current + ">: ", name) != RTNORM)
      return false;
    if (name.empty()) return true;
    if (name == "?") {
      listLoaded(db, "*");
      continue;
    }
    if (isLoaded(db, name)) {
      setVar("CELTYPE", db::TypedValue(editor::RTSTR, name));
      return true;
    }
    if (refuseAnswer("\nLinetype " + upperAscii(name) +
                     " not found.  Use the Load option to load it."))
      return false;
  }
}

// "A,dash,gap,...": numbers only, starting with a dash or a dot; the text after "A," is kept.
bool readPattern(std::string text, std::string& pattern) {
  std::erase(text, ' ');
  if (text.size() >= 2 && (text[0] == 'A' || text[0] == 'a') && text[1] == ',') text.erase(0, 2);
  if (text.empty()) return false;
  std::vector<dxf::LinetypeDefinition> defs = dxf::parseLinetypeFile("*X\nA," + text + "\n");
  if (defs.size() != 1 || defs[0].dashes.empty() || defs[0].dashes[0] < 0) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c)) && !std::strchr(",.-+eE", c)) return false;
  pattern = text;
  return true;
}

// The file's text with the definition of `name` (its "*" line and the lines up to the next
// definition) taken out.
std::string withoutDefinition(const std::string& text, std::string_view name) {
  std::string out;
  bool skipping = false;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    std::string_view line(text.data() + at, end - at);
    if (!line.empty() && line[0] == '*') {
      std::string_view head = line.substr(1, line.find_first_of(",\r\n") - 1);
      skipping = sameIgnoringAsciiCase(std::string(head), std::string(name));
    }
    if (!skipping) out.append(line);
    at = end;
  }
  return out;
}

// Create: a new definition appended to a .lin file (replacing one of that name when allowed).
// The linetype is not loaded; Load does that.
bool createOption() {
  std::string name;
  if (editor::getString(false, "\nEnter name of linetype to create: ", name) != RTNORM)
    return false;
  if (name.empty()) return true;
  std::filesystem::path file;
  int rc = askFileName({"\nEnter name of linetype file <acad.lin>: ", "acad.lin",
                        "Create or Append Linetype File", "Linetype (*.lin)|*.lin", true},
                       file);
  if (rc != RTNORM) return false;
  if (file.extension().empty()) file += ".lin";
  if (std::filesystem::path found = os::findSupportFile(file.string()); !found.empty())
    file = found;
  std::string text;
  if (std::filesystem::exists(file) && os::readWholeFile(file, text) != ErrorStatus::eOk)
    return !refuseAnswer("\nCannot read file \"" + file.string() + "\".");
  session().print("\nWait, checking if linetype already defined...");
  for (const dxf::LinetypeDefinition& def : dxf::parseLinetypeFile(text)) {
    if (!sameIgnoringAsciiCase(def.name, name)) continue;
    editor::initGet(0, "Yes No");
    std::string answer;
    rc = editor::getKword(
        "\n" + upperAscii(name) + " already exists in this file.  Overwrite it? [Yes/No] <N>: ",
        answer);
    if (rc != RTNORM && rc != RTNONE) return false;
    if (answer != "Yes") return true;
    text = withoutDefinition(text, name);
    break;
  }
  std::string description;
  if (editor::getString(true, "\nDescriptive text: ", description) != RTNORM) return false;
  std::string pattern;
  for (;;) {
    std::string typed;
    if (editor::getString(true, "\nEnter linetype pattern (on next line):\nA,", typed) != RTNORM)
      return false;
    if (readPattern(typed, pattern)) break;
    if (!refuseAnswer("\nInvalid linetype pattern: it starts with a dash or a dot, then "
                      "numbers separated by commas."))
      return false;
  }
  if (!text.empty() && text.back() != '\n') text += '\n';
  text += "*" + upperAscii(name) + (description.empty() ? "" : "," + description) + "\nA," +
          pattern + "\n";
  // The whole file is written to a temporary file and moved over the old one: a failed
  // write leaves the old definitions as they were.
  if (os::writeFileAtomically(file, text) != ErrorStatus::eOk)
    return !refuseAnswer("\nCannot write file \"" + file.string() + "\".");
  session().print("\nNew definition written to file.");
  return true;
}

}  // namespace

void linetypeCommand() {
  editor::Document* doc = activeDocument();
  if (!doc) return;
  db::Database& db = doc->database();
  editor::printMessage("\nCurrent line type:  \"" + stringVar("CELTYPE") + "\"");
  for (;;) {
    editor::initGet(0, "? Create Load Set");
    std::string option;
    if (editor::getKword("\nEnter an option [?/Create/Load/Set]: ", option) != RTNORM ||
        option.empty())
      return;
    bool more = true;
    if (option == "?") {
      std::string pattern;
      more = editor::getName("\nEnter linetype(s) to list <*>: ", pattern) == RTNORM;
      if (more) listLoaded(db, pattern.empty() ? "*" : pattern);
    } else if (option == "Create") {
      more = createOption();
    } else if (option == "Load") {
      more = loadOption(db);
    } else if (option == "Set") {
      more = setOption(db);
    }
    if (!more) return;
  }
}

}  // namespace host::commands
