/*
 * Translates between the list dialog's rows and settings and their stored form in the INI file,
 * and finds the folders involved. A row travels as one string: joinRecord builds it and
 * splitRecordFields takes it apart, and the two must agree on the separator and on the blank that
 * stands for an empty cell. Writing only fills the file object passed in, whose owner saves it.
 */
#include "structure/structure_list_ini.h"

#include <string_view>

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"
#include "runtime/info_data_file.h"
#include "runtime/ini_table.h"
#include "runtime/profile_settings.h"
#include "runtime/quarvent_location.h"

namespace qv::structure {

namespace {

// A missing key keeps the default of TableSetting; the font size, the one number read by range,
// must lie above 0.
constexpr auto kTableIni = iniTable(
    "TABLE SETTING", [](std::string_view) { return kIniAboveZero; },
    [](auto& s, auto&& f) {
      // The same key list serves reading and writing, so a key added here takes part in both. The
      // parameter s is generic because it is const when writing.
      f("ROW", s.rows);
      f("COLUMN", s.columns);
      f("FONTSTYLE", s.fontStyle);
      f("FONTSIZE", s.fontSize);
    });

// In the order of ListTab. Rows already stored are found by these names, so a changed name would
// lose sight of them.
constexpr const char* kSections[kListTabCount] = {"FOOTING LIST", "PILE-FOOT LIST", "COLUMN LIST",
                                                  "GIRDER LIST",  "SLAB LIST",      "WALL LIST"};

std::filesystem::path folderOfRole(int role) {
  const std::string folder = GetQuarventLocation(role);
  if (folder.empty()) return {};
  return std::filesystem::path(folder);
}

}  // namespace

const char* listSectionOf(int tab) {
  return tab >= 0 && tab < kListTabCount ? kSections[tab] : nullptr;
}

std::filesystem::path structureIniPath() {
  const std::filesystem::path info = folderOfRole(kRoleInfo);
  return info.empty() ? info : infoDataFilePath("Structure.INI");
}

std::filesystem::path structureLibraryFolder() {
  const std::filesystem::path library = folderOfRole(kRoleLibrary);
  // Tested first because an empty path joined with "struct" would become a relative path.
  return library.empty() ? library : library / "struct";
}

std::string pileCapDrawing(const std::string& count, const std::string& size) {
  if (size != "300" && size != "350" && size != "400") return {};
  // At most two digits, so n stays below 100 and cannot overflow.
  if (count.empty() || count.size() > 2) return {};
  int n = 0;
  for (char c : count) {
    if (c < '0' || c > '9') return {};
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > 12) return {};
  // Built from the number, not the text, so "04" with "350" gives PF350_4.DWG just as "4" does.
  return "PF" + size + "_" + std::to_string(n) + ".DWG";
}

TableSetting readTableSetting(const std::filesystem::path& ini, std::string* note) {
  TableSetting s;
  // The size's refusal is the caller's to show.
  const std::string refused = kTableIni.loadKeepingRefusals(s, ini);
  if (note) *note = refused;
  return s;
}

void writeTableSetting(const TableSetting& s, IniSettingsFile& file) {
  kTableIni.keys(s, [&](const std::string& key, const auto& value) {
    file.write(kTableIni.section, key, value);
  });
}

std::vector<std::string> readRecords(const char* section, const std::filesystem::path& ini,
                                     std::string* note) {
  IniList list = ReadIniList(section, "DATA", ini);
  if (note) *note = list.note;
  std::vector<std::string> records;
  // The index is dropped and gaps close up: DATA0 and DATA2 become entries 0 and 1.
  for (auto& [index, record] : list.items)
    records.push_back(std::move(record));
  return records;
}

std::string readRecord(const char* section, int index, const std::filesystem::path& ini) {
  std::string record;
  ReadIniString(section, "DATA" + std::to_string(index), record, "", ini);
  return record;
}

std::string joinRecord(const std::vector<std::string>& cells) {
  std::string record;
  for (const std::string& cell : cells) {
    // The blank holds the place of an empty cell: F1, empty, 300 becomes "F1_ _300_". Without it
    // the splitter would skip the empty piece and 300 would move into the second column.
    record += cell.empty() ? std::string(" ") : host::upperAscii(cell);
    record += '_';
  }
  return record;
}

std::vector<std::string> splitRecordFields(const std::string& record) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  // For "F1_ _300_" start runs 0, 3, 5 and 9. At 9, the record's length, the piece is empty and
  // skipped, so the closing "_" adds no field, and start = 10 ends the loop.
  while (start <= record.size()) {
    std::size_t end = record.find('_', start);
    if (end == std::string::npos) end = record.size();
    if (end > start) {
      std::string piece = record.substr(start, end - start);
      fields.push_back(piece == " " ? std::string() : piece);
    }
    start = end + 1;
  }
  return fields;
}

}  // namespace qv::structure
