// -LINETYPE (and LINETYPE typed at the command line): load linetypes from a .lin file, set the
// current linetype (CELTYPE), list the loaded ones; in a loop until Enter.
#include <string>

#include "host/commands/linetype_file.h"
#include "host/commands/settings_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/db/database.h"
#include "host/db/linetype_table_record.h"
#include "host/db/symbol_table.h"
#include "host/editor/document.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/editor/sysvars.h"
#include "host/editor/wildcard.h"
#include "host/os/paths.h"

namespace host::commands {

using namespace settings;

using editor::getKword;
using editor::getString;
using editor::initGet;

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
  if (getString(true, "\nEnter linetype(s) to load: ", names) != RTNORM) return false;
  if (names.empty()) return true;
  std::filesystem::path file;
  for (;;) {
    std::string fileName;
    if (getString(true, "\nEnter name of linetype file <acad.lin>: ", fileName) != RTNORM)
      return false;
    if (fileName.empty()) fileName = "acad.lin";
    file = findSupportFile(fileName);
    if (file.empty() && os::fileExtension(fileName).empty())
      file = findSupportFile(fileName + ".lin");
    if (!file.empty()) break;
    if (refuseAnswer("\nCannot find file \"" + fileName + "\".")) return false;
  }
  std::optional<std::vector<LinetypeDefinition>> defs = readLinetypeFile(file);
  if (!defs) return !refuseAnswer("\nCannot read file \"" + file.string() + "\".");
  for (const std::string& pattern : splitNameList(names)) {
    bool found = false;
    for (const LinetypeDefinition& def : *defs) {
      if (!editor::wildcardMatch(def.name, pattern)) continue;
      found = true;
      if (isLoaded(db, def.name)) {
        initGet(0, "Yes No");
        std::string answer;
        int rc = getKword(
            "\nLinetype " + db::upperAscii(def.name) + " is already loaded.  Reload it? <Y>: ",
            answer);
        if (rc != RTNORM && rc != RTNONE) return false;
        if (answer == "No") continue;
      }
      if (loadLinetype(db, def) == ErrorStatus::eOk)
        session().print("\nLinetype " + db::upperAscii(def.name) + " loaded.");
    }
    if (!found)
      session().print("\nLinetype " + db::upperAscii(pattern) + " not found in file " +
                      file.filename().string() + ".");
  }
  return true;
}

// Set: the current linetype; it must be loaded (or BYLAYER, BYBLOCK).
bool setOption(db::Database& db) {
  for (;;) {
    std::string current = stringVar("CELTYPE");
    std::string name;
    if (getString(true, "\nSpecify linetype name or [?] <" + current + ">: ", name) != RTNORM)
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
    if (refuseAnswer("\nLinetype " + db::upperAscii(name) +
                     " not found.  Use the Load option to load it."))
      return false;
  }
}

}  // namespace

void linetypeCommand() {
  editor::Document* doc = activeDocument();
  if (!doc) return;
  db::Database& db = doc->database();
  session().print("\nCurrent line type:  \"" + stringVar("CELTYPE") + "\"");
  for (;;) {
    initGet(0, "? Load Set");
    std::string option;
    if (getKword("\nEnter an option [?/Load/Set]: ", option) != RTNORM || option.empty()) return;
    bool more = true;
    if (option == "?") {
      std::string pattern;
      more = getString(true, "\nEnter linetype(s) to list <*>: ", pattern) == RTNORM;
      if (more) listLoaded(db, pattern.empty() ? "*" : pattern);
    } else if (option == "Load") {
      more = loadOption(db);
    } else if (option == "Set") {
      more = setOption(db);
    }
    if (!more) return;
  }
}

}  // namespace host::commands
