/*
 * Parses linetype definitions from text and stores a chosen one in a drawing's linetype table.
 * loadLinetypeFromFile() ties the steps together: it locates the file, parses all of it, picks the
 * definition by name and hands it to loadLinetype(), which updates the record of that name or adds
 * a new one. Parsing does not touch the database, so a missing file or name leaves the drawing
 * unchanged.
 */
#include "host/dxf/linetype_file.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/linetype_table_record.h"
#include "host/os/file_search.h"
#include "host/os/paths.h"

namespace host::dxf {

namespace {

std::string_view trimBlanks(std::string_view s) {
  // '\r' counts as a blank because the file is read in binary and split at '\n' only.
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The dash lengths of an "A,..." line; complex elements ("[...]") and items that are not
// finite numbers are left out.
std::vector<double> patternOf(std::string_view line) {
  std::vector<double> dashes;
  // Starting at the first comma passes over the leading "A". For example,
  // A,0.5,-0.2,["GAS",STANDARD,S=0.1],-0.25 gives 0.5, -0.2 and -0.25.
  std::size_t pos = line.find(',');
  while (pos != std::string_view::npos && pos < line.size()) {
    std::size_t start = pos + 1;
    if (start < line.size() && line[start] == '[') {
      std::size_t close = line.find(']', start);
      // The search resumes after the ']' so that commas inside the brackets do not split the
      // element into items; a bracket that is not closed ends the pattern.
      pos = close == std::string_view::npos ? close : line.find(',', close);
      continue;
    }
    pos = line.find(',', start);
    std::string item(
        trimBlanks(line.substr(start, pos == std::string_view::npos ? pos : pos - start)));
    char* end = nullptr;
    double v = std::strtod(item.c_str(), &end);
    // Only finite lengths: "nan", "inf" and out-of-range numbers are read as no number.
    if (!item.empty() && end && *end == '\0' && std::isfinite(v)) dashes.push_back(v);
  }
  return dashes;
}

}  // namespace

// While open is true, the last entry of defs is a header still without dashes, so defs.back() and
// pop_back() have an entry to work on. The first "A" line after a header closes it, and further
// ones are ignored until the next header.
std::vector<LinetypeDefinition> parseLinetypeFile(std::string_view text) {
  std::vector<LinetypeDefinition> defs;
  bool open = false;  // a "*" line waits for its pattern
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string_view line =
        trimBlanks(text.substr(start, nl == std::string_view::npos ? nl : nl - start));
    start = nl == std::string_view::npos ? text.size() : nl + 1;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '*') {
      std::size_t comma = line.find(',');
      LinetypeDefinition def;
      def.name = trimBlanks(line.substr(1, comma == std::string_view::npos ? comma : comma - 1));
      if (comma != std::string_view::npos) def.description = trimBlanks(line.substr(comma + 1));
      if (def.name.empty()) continue;
      // The previous header got no pattern before this one came, so it is dropped.
      if (open) defs.pop_back();
      defs.push_back(std::move(def));
      open = true;
    } else if (open && (line.front() == 'A' || line.front() == 'a')) {
      defs.back().dashes = patternOf(line);
      open = false;
    }
  }
  // The same holds for a header left waiting at the end of the text.
  if (open) defs.pop_back();
  return defs;
}

std::optional<std::vector<LinetypeDefinition>> readLinetypeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives nullopt, while one without definitions gives an empty list;
  // loadLinetypeFromFile() reports the two differently.
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return parseLinetypeFile(text.str());
}

ErrorStatus loadLinetype(db::Database& db, const LinetypeDefinition& def) {
  std::vector<db::LinetypeDash> dashes;
  for (double length : def.dashes) {
    db::LinetypeDash d;
    d.length = length;
    dashes.push_back(d);
  }
  db::ObjectId id = db.findRecord(db::Database::kLinetypeTable, def.name);
  // An existing record is changed in place, so ids that already refer to it stay valid and see the
  // new dashes.
  if (!id.isNull()) {
    db::LinetypeTableRecord* lt = nullptr;
    if (ErrorStatus es = db.open(lt, id, db::OpenMode::kForWrite); es != ErrorStatus::eOk)
      return es;
    lt->setDescription(def.description);
    lt->setDashes(std::move(dashes));
    lt->close();
    return ErrorStatus::eOk;
  }
  auto record = std::make_unique<db::LinetypeTableRecord>();
  // The name is set first, so a refused name returns before anything is added to the table.
  if (ErrorStatus es = record->setName(def.name); es != ErrorStatus::eOk) return es;
  record->setDescription(def.description);
  record->setDashes(std::move(dashes));
  // Ownership of the record passes on with the move; a null id back means that it was not added.
  return db::addRecordTo(db, db.linetypeTableId(), std::move(record)).isNull()
             ? ErrorStatus::eInvalidInput
             : ErrorStatus::eOk;
}

ErrorStatus loadLinetypeFromFile(db::Database& db, std::string_view name,
                                 const std::filesystem::path& file) {
  const std::filesystem::path found = os::findCaseInsensitive(file);
  auto defs = found.empty() ? std::nullopt : readLinetypeFile(found);
  if (!defs) return ErrorStatus::eFileNotFound;
  // The first definition whose name matches, ignoring ASCII case, is loaded, and its result is
  // returned as it is; later duplicates are not tried.
  for (const LinetypeDefinition& def : *defs)
    if (sameIgnoringAsciiCase(def.name, name)) return loadLinetype(db, def);
  return ErrorStatus::eKeyNotFound;
}

}  // namespace host::dxf
