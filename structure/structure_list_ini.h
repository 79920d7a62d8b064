// The settings file of the structure lists, Structure.INI in the Info folder: the table
// settings and, per list, its rows as records of "_"-ended fields.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qv {
class IniSettingsFile;
}

namespace qv::structure {

// The tabs of the list dialog, in tab order.
enum ListTab : int { kFootingTab, kPileFootingTab, kColumnTab, kGirderTab, kSlabTab, kWallTab };
inline constexpr int kListTabCount = 6;

// "FOOTING LIST" ... "WALL LIST"; null outside the tabs.
const char* listSectionOf(int tab);

// Info\Structure.INI, its stored name matched without regard to case; "" without an install
// record.
std::filesystem::path structureIniPath();
// Libr\struct\, where the detail drawings lie; "" without an install record.
std::filesystem::path structureLibraryFolder();

// The cap drawing of a pile count and size: "PF350_4.DWG" for a whole count from 1 to 12 and a
// size of 300, 350 or 400; "" for any other, the library has no drawing for it.
std::string pileCapDrawing(const std::string& count, const std::string& size);

struct TableSetting {
  int rows = 4;
  int columns = 4;
  std::string fontStyle = "HGTXT";
  double fontSize = 3;
};
// A FONTSIZE that is no number above 0 gives 3, and `note` names the key and its value.
TableSetting readTableSetting(const std::filesystem::path& ini, std::string* note = nullptr);
// Kept in `file` for its save.
void writeTableSetting(const TableSetting& setting, IniSettingsFile& file);

// The records DATA<i> of a list the file has, in order of i, read in one pass whatever COUNT
// says; `note` says so when COUNT disagrees with them.
std::vector<std::string> readRecords(const char* section, const std::filesystem::path& ini,
                                     std::string* note = nullptr);
// The record DATA<i> ("" when missing).
std::string readRecord(const char* section, int index, const std::filesystem::path& ini);

// The record of a row: every cell upper-cased (a blank for an empty one), each followed by "_".
std::string joinRecord(const std::vector<std::string>& cells);
// The cells of a record: split at "_", empty pieces skipped, a lone blank an empty cell.
std::vector<std::string> splitRecordFields(const std::string& record);

}  // namespace qv::structure
