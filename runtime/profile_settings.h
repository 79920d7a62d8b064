// Private-profile (INI) settings: typed reads and writes, and the settings files kept in the
// Windows folder.
#pragma once

#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/os/ini_file.h"

// A bare file name ("QV90DLG.CFG") names a file in the Windows folder. A write that fails is
// reported with the file and the reason (write_failure.h).
void WriteIniInt(const std::string& section, const std::string& key, int value,
                 const std::filesystem::path& file);
void WriteIniDouble(const std::string& section, const std::string& key, double value,
                    const std::filesystem::path& file);
void WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                    const std::filesystem::path& file);

// Values are read whole and kept to 254 code page 949 bytes (127 Korean syllables), cut between
// characters, whatever the file's coding; a missing or empty value gives `def`, any other text
// its conversion (atoi, atof: 0 for a text without a number).
void ReadIniInt(const std::string& section, const std::string& key, int& out, int def,
                const std::filesystem::path& file);
void ReadIniDouble(const std::string& section, const std::string& key, double& out, double def,
                   const std::filesystem::path& file);
void ReadIniString(const std::string& section, const std::string& key, std::string& out,
                   const std::string& def, const std::filesystem::path& file);

// The Windows folder with a trailing separator.
std::string GetWindowsFolder();
// The dialog settings file "QV90DLG.CFG" in the Windows folder.
std::string GetDialogConfigPath();
// PATH of section INSTALL of "Quarvent.ini" in the Windows folder, read as a host path, with a
// trailing separator added when missing ("" when there is none).
std::string GetInstallPathFromIni();

namespace qv {

// What a settings number may hold: always finite, within [min, max], above min when
// `aboveMin`.
struct IniNumberRange {
  double min = -std::numeric_limits<double>::max();
  double max = std::numeric_limits<double>::max();
  bool aboveMin = false;
};
// Angles, offsets: any finite number.
inline constexpr IniNumberRange kIniFinite{};
// Scales, heights, sizes: above 0 and no larger than a drawing can take (1e8).
inline constexpr IniNumberRange kIniAboveZero{0, 1e8, true};
// Angles in degrees: at most a turn either way.
inline constexpr IniNumberRange kIniDegrees{-360, 360};

// The number a whole settings value holds (blanks around it allowed) when it is a finite
// decimal within `range`; nullopt otherwise ("nan", "1e999", "-1" for kIniAboveZero, "3mm").
std::optional<double> iniNumber(std::string_view text, const IniNumberRange& range);

// A settings number as messages show it: "1e+308", "2.5".
std::string formatIniNumber(double value);

// ReadIniDouble with a range: a missing or empty value gives `def`; a value iniNumber refuses
// gives `def` too, and the returned note names the file, the key and the value ("" when the
// value was taken).
std::string ReadIniNumber(const std::string& section, const std::string& key, double& out,
                          double def, const std::filesystem::path& file,
                          const IniNumberRange& range);

// Lines longer than this are left out of a settings file's reads (IniSettingsFile).
inline constexpr std::size_t kIniLineLimit = 4096;

// A settings file read once for all of a command's keys: lines over kIniLineLimit bytes are
// left out of the reads, numbers out of their range give their default, and notes() names
// both. Writes are kept and saved in one step by save(), the lines left out kept as they are.
class IniSettingsFile {
 public:
  // A bare file name names a file in the Windows folder; an empty path reads and writes
  // nothing.
  explicit IniSettingsFile(const std::filesystem::path& file);

  void read(const std::string& section, const std::string& key, int& out, int def) const;
  // A whole number from `min` to `max`; any other value gives `def` and a note.
  void read(const std::string& section, const std::string& key, int& out, int def, int min,
            int max) const;
  void read(const std::string& section, const std::string& key, double& out, double def,
            const IniNumberRange& range = kIniFinite) const;
  void read(const std::string& section, const std::string& key, std::string& out,
            const std::string& def) const;

  void write(const std::string& section, const std::string& key, int value);
  void write(const std::string& section, const std::string& key, double value);
  void write(const std::string& section, const std::string& key, const std::string& value);
  // A list written as WriteIniList writes it. When this program read the list (ReadIniList)
  // or saved it since, and another program saved it meanwhile, this program's changes (items
  // taken out, put in, changed) are made to the list the file holds at the save.
  void writeList(const std::string& section, const std::string& prefix,
                 const std::vector<std::string>& items);
  // False when the file could not be written; it is then as it was, and failure() says why.
  bool save();
  // The file and the reason of the last failed save ("" after one that succeeded).
  const std::string& failure() const { return failure_; }

  // What the reads left out or refused, one message each.
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  std::filesystem::path path_;
  host::os::IniFile ini_;
  struct Write {
    std::string section;
    std::string key;  // the prefix of a list
    std::string value;
    std::optional<std::vector<std::string>> list;
  };
  std::vector<Write> writes_;
  mutable std::vector<std::string> notes_;
  std::string failure_;
};

// A list kept in a settings section as "COUNT" and numbered keys ("ITEM0", "DATA1", ...).
struct IniList {
  std::map<long long, std::string> items;  // every numbered key the section has, by number
  // Says so when COUNT is not the number of items ITEM0..ITEMn-1, and names a second section
  // of the name or a second line of a key, which go unread.
  std::string note;
};
// The list read in one pass over the section, whatever COUNT says (missing, no number, below
// or above the items); the first line of a number is the one read, "<prefix>01" is no key of
// 1. A stop request ends the pass with what it read. The items are remembered as what this
// program last saw of the list, for IniSettingsFile::writeList.
IniList ReadIniList(const std::string& section, const std::string& prefix,
                    const std::filesystem::path& file);

// Writes the list as "COUNT" and the items as "<prefix>0".."<prefix>n-1", each in the line the
// reads take for it where there is one, and removes the lines of the numbers past the list, so
// that no item of an earlier list comes back. Lines the reads leave unread (a second line of a
// number, a second section, "<prefix>01") stay as they are. eInvalidInput (the file as it was)
// for an item the file cannot hold, and `refusal` (when given) says why, naming its character.
host::ErrorStatus WriteIniList(host::os::IniFile& ini, const std::string& section,
                               const std::string& prefix, const std::vector<std::string>& items,
                               std::string* refusal = nullptr);

}  // namespace qv
