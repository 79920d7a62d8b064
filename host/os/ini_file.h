// Private-profile (INI) files with the Windows semantics, stored in code page 949 or UTF-8.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/status.h"
#include "host/os/codepage.h"

namespace host::os {

// An INI file's lines, read and edited in place: lines the edits do not touch (comments, blank
// lines, unreadable lines) are written back byte for byte. Names and values are UTF-8. The file
// keeps its coding: one that starts with a UTF-8 byte-order mark, or that textFileCoding takes
// for UTF-8, is read and written back whole in UTF-8 (its mark kept, and added when an edit left
// it without the Hangul that told it from code page 949); any other file, and a new one, is code
// page 949. Sections and keys compare without case (ASCII letters), the first of
// several sections or keys of one name is the one read and edited; setValue leaves the later ones
// in place.
//
// A file without a mark is in the coding most of its lines are in (majorityCoding), so that a
// stray byte or a character cut off spoils its own line only. Such a line is read as well as it
// can be (in the other coding when it is sound there, else with its bad bytes held as
// themselves, raw_bytes.h, which an edit of the line writes back), keeps its bytes while no edit
// changes its value, and is named in warnings() with the file and the line; its section and key
// are the ones the edits find, never added again. The reads give a held byte as one U+FFFD, and
// a value given back as it was read (under its key or, a list renumbered, another of its
// section) takes its bytes again.
// Unreadable lines (lines without '=' in a section, a section line without ']' and everything
// after it up to the next section line) are listed in warnings() too and ignored by the reads.
class IniFile {
 public:
  static IniFile parse(std::string_view bytes);
  // The bytes read in the coding given, for a reader that has taken lines out of a file whose
  // coding the rest no longer shows; a UTF-8 mark in front is kept and means UTF-8.
  // `source` names the file in the warnings ("QVCFG.INI:3: ..."); without it they name the
  // line alone.
  static IniFile parse(std::string_view bytes, TextFileCoding coding, std::string_view source = {});
  // eFileNotFound (an empty file) or eFileAccessErr when the file cannot be read; the warnings
  // name the file by path.
  ErrorStatus load(const std::filesystem::path& path);
  std::string bytes() const;
  // eFileNotFound or eFileAccessErr as writeFileAtomically gives them; lastError() says why.
  ErrorStatus save(const std::filesystem::path& path) const;

  // The value with its blanks trimmed and one pair of matching quotes (" or ') taken off.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  std::vector<std::string> sectionNames() const;
  // Nothing when the section is missing.
  std::optional<std::vector<std::string>> keyNames(std::string_view section) const;
  // The section's lines other than blank lines and comments, trimmed, as Windows hands out a
  // section.
  std::optional<std::vector<std::string>> sectionLines(std::string_view section) const;
  // The section's lines as written, blank lines and comments included, without the blank lines
  // that part it from the next section.
  std::optional<std::vector<std::string>> sectionText(std::string_view section) const;

  // Replaces the first key's value where it stands or adds "key=value" at the end of the first
  // section, adding the section at the end of the file when missing. eInvalidInput for a line
  // break in any argument, a ']' in the section, a '=' in the key, blanks around the key, or a
  // character the file's coding cannot hold (lastError() names it). A line read with a bad byte
  // that is given the value it was read as keeps its bytes.
  ErrorStatus setValue(std::string_view section, std::string_view key, std::string_view value);
  void removeKey(std::string_view section, std::string_view key);
  // Removes every section of that name with its lines.
  void removeSection(std::string_view section);
  // Replaces the lines of the section (adding it when missing) with lines.
  ErrorStatus replaceSection(std::string_view section, const std::vector<std::string>& lines);

  const std::vector<std::string>& warnings() const { return warnings_; }
  // The warnings of the lines with a byte not of the file's coding alone, for a caller that
  // shows those and leaves the lines it does not read to its own rules.
  const std::vector<std::string>& badLines() const { return badLines_; }
  // Why the last refused edit or failed save failed, in Korean: the character the file's coding
  // cannot hold, or the file and the reason of the write ("디스크가 가득 찼습니다").
  const std::string& lastError() const { return lastError_; }

  // True when the file is UTF-8 (and is written back so), false for code page 949.
  bool isUtf8() const { return utf8_; }
  // The names of the sections that appear more than once, and of the keys that appear more than
  // once in the first section of a name, as "[section]" and "[section] key": what the reads
  // leave unread.
  std::vector<std::string> duplicates() const;

 private:
  enum class Kind { kBlank, kComment, kSection, kBadSection, kKey, kOther };
  struct Line {
    std::string raw;     // the bytes of the line without its ending
    std::string ending;  // "\r\n", "\n" or "" (the last line)
    Kind kind = Kind::kOther;
    std::string name;   // section or key name, UTF-8
    std::string value;  // a key's value, UTF-8, trimmed
    bool bad = false;   // not of the file's coding: read as well as it could be
  };

  static IniFile parseAs(std::string_view bytes, bool utf8, std::string_view source = {});
  // The UTF-8 text of a line's bytes; false (and the line read as well as it can be) when they
  // are not of the file's coding.
  bool decode(std::string_view raw, std::string& utf8) const;
  bool decodeLine(std::string_view raw, std::string& utf8, BadLine& bad) const;
  // The bytes of UTF-8 text in the file's coding, or nothing (lastError() naming the character)
  // when it cannot hold a character.
  std::optional<std::string> encode(std::string_view utf8) const;

  // Index of the first sound section line of that name, or npos; its lines run to end.
  std::size_t findSection(std::string_view section, std::size_t& end) const;
  std::size_t findKey(std::size_t begin, std::size_t end, std::string_view key) const;
  void insertLines(std::size_t at, const std::vector<Line>& lines);
  Line makeLine(std::string raw, Kind kind, std::string name, std::string value) const;

  std::vector<Line> lines_;
  std::string newline_ = "\r\n";
  bool utf8_ = false;
  std::string mark_;  // the UTF-8 byte-order mark when the file had one
  std::vector<std::string> warnings_;
  std::vector<std::string> badLines_;
  // The values, bytes held, of lines read with a bad byte that an edit has since given another
  // value, by section: a list renumbered may give one back under a later key.
  std::vector<std::pair<std::string, std::string>> replacedHeld_;
  mutable std::string lastError_;
};

// The Windows folder: QV_WINDOWS_DIR, else $XDG_CONFIG_HOME/quarvent/windows, else
// ~/.config/quarvent/windows.
std::filesystem::path windowsFolder();

// The file a profile call names: a bare file name ("Quarvent.ini") is in the Windows folder.
std::filesystem::path profilePath(const std::filesystem::path& file);

// GetPrivateProfileString: the value, or def (with its trailing blanks removed) when the file,
// section or key is missing.
std::string getProfileString(std::string_view section, std::string_view key, std::string_view def,
                             const std::filesystem::path& file);

// The buffer form. With a section and key: the value or def, cut to size-1 bytes (never inside
// a character) and ended by a zero; the result is the length copied. Without a key: the
// section's key names; without a section: the section names; each name ends with a zero and
// the list with a second zero. A list that does not fit is cut to size-2 bytes and ends with
// two zeros, and the result is size-2. Pass std::nullopt, never a null pointer, to leave out.
std::size_t getProfileString(std::optional<std::string_view> section,
                             std::optional<std::string_view> key, std::string_view def,
                             char* buffer, std::size_t size, const std::filesystem::path& file);

// GetPrivateProfileInt: def when the key is missing; else the value's leading integer (optional
// sign, decimal digits, wrapping at 32 bits), 0 when it has none ("abc", "").
int getProfileInt(std::string_view section, std::string_view key, int def,
                  const std::filesystem::path& file);

std::vector<std::string> getSectionNames(const std::filesystem::path& file);
std::vector<std::string> getSectionKeys(std::string_view section,
                                        const std::filesystem::path& file);

// GetPrivateProfileSection: the section's lines (see IniFile::sectionLines), empty when missing.
std::vector<std::string> getProfileSection(std::string_view section,
                                           const std::filesystem::path& file);

// WritePrivateProfileString: sets the value, making the file and the section when missing.
// value nullopt deletes the key; key nullopt deletes the section. The file is saved atomically.
ErrorStatus writeProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value,
                               const std::filesystem::path& file);

// WritePrivateProfileSection: the section's lines become lines.
ErrorStatus writeProfileSection(std::string_view section, const std::vector<std::string>& lines,
                                const std::filesystem::path& file);

}  // namespace host::os
