#include "runtime/profile_settings.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <vector>

#include "host/base/ascii_case.h"
#include "host/base/blanks.h"
#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "host/os/ini_file.h"
#include "host/os/paths.h"
#include "host/os/shared_file.h"
#include "runtime/cp949_cut.h"
#include "runtime/host_calls.h"
#include "runtime/last_read.h"
#include "runtime/write_failure.h"

namespace {

// A value is read whole and kept to what a buffer of 255 code page 949 bytes holds, so that a
// Korean value keeps the length it has in a code page 949 file whatever the file's coding.
constexpr std::size_t kValueBytes = 254;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Says each line of a settings file with a byte not of its coding once in the session: a file
// read key by key is read again for every key.
void sayBadLinesOnce(const host::os::IniFile& ini) {
  if (ini.badLines().empty()) return;
  static std::mutex mutex;
  static std::set<std::string> said;
  std::vector<std::string> fresh;
  {
    std::lock_guard<std::mutex> hold(mutex);
    for (const std::string& line : ini.badLines())
      if (said.insert(line).second) fresh.push_back(line);
  }
  for (const std::string& line : fresh)
    qv::print("\n" + line);
}

std::string readValue(const std::string& section, const std::string& key,
                      const std::filesystem::path& file) {
  host::os::IniFile ini;
  ini.load(host::os::profilePath(file));
  sayBadLinesOnce(ini);
  return qv::cutToCp949Bytes(ini.value(section, key).value_or(""), kValueBytes);
}

}  // namespace

void WriteIniInt(const std::string& section, const std::string& key, int value,
                 const std::filesystem::path& file) {
  WriteIniString(section, key, std::to_string(value), file);
}

void WriteIniDouble(const std::string& section, const std::string& key, double value,
                    const std::filesystem::path& file) {
  char text[512];
  std::snprintf(text, sizeof text, "%lf", value);
  WriteIniString(section, key, text, file);
}

namespace {

std::string iniNumberText(double value) {
  char text[512];
  std::snprintf(text, sizeof text, "%lf", value);
  return text;
}

std::string_view trimmed(std::string_view text) {
  return host::trimmedOf(text, " \t");
}

// One pair of matching quotes taken off, as the profile reads take them.
std::string unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

std::string refusedNote(const std::filesystem::path& file, const std::string& section,
                        const std::string& key, const std::string& text, double def) {
  return file.filename().string() + " [" + section + "] " + key + "=" + text +
         ": 쓸 수 없는 값이어서 기본값 " + qv::formatIniNumber(def) + "을(를) 씁니다.";
}

// The file's lines with their endings; those over the limit stand apart in `longLines` (by
// line number from 1), an empty line in their place.
std::vector<std::string> splitLines(const std::string& bytes,
                                    std::vector<std::pair<std::size_t, std::string>>* longLines) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t newline = bytes.find('\n', pos);
    const std::size_t next = newline == std::string::npos ? bytes.size() : newline + 1;
    std::string line = bytes.substr(pos, next - pos);
    pos = next;
    std::size_t content = line.size();
    if (content > 0 && line[content - 1] == '\n') --content;
    if (content > 0 && line[content - 1] == '\r') --content;
    if (content > qv::kIniLineLimit) {
      longLines->emplace_back(lines.size() + 1, line.substr(0, content));
      line.erase(0, content);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// A comment line standing for the long line `number` while the file is edited.
std::string placeholder(std::size_t number) {
  return ";\x01QV-LONG-LINE-" + std::to_string(number) + "\x01";
}

}  // namespace

void WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                    const std::filesystem::path& file) {
  const std::filesystem::path path = host::os::profilePath(file);
  const host::ErrorStatus status = host::os::writeProfileString(section, key, value, path);
  if (status != host::ErrorStatus::eOk) qv::reportWriteFailure(qv::writeFailureText(path, status));
}

void ReadIniInt(const std::string& section, const std::string& key, int& out, int def,
                const std::filesystem::path& file) {
  std::string text = readValue(section, key, file);
  out = text.empty() ? def : std::atoi(text.c_str());
}

void ReadIniDouble(const std::string& section, const std::string& key, double& out, double def,
                   const std::filesystem::path& file) {
  std::string text = readValue(section, key, file);
  out = text.empty() ? def : std::atof(text.c_str());
}

void ReadIniString(const std::string& section, const std::string& key, std::string& out,
                   const std::string& def, const std::filesystem::path& file) {
  std::string text = readValue(section, key, file);
  out = text.empty() ? def : text;
}

std::string GetWindowsFolder() {
  std::string folder = host::os::windowsFolder().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string GetDialogConfigPath() {
  return GetWindowsFolder() + "QV90DLG.CFG";
}

std::string GetInstallPathFromIni() {
  std::string path = host::os::toHostPath(readValue("INSTALL", "PATH", "Quarvent.ini"));
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

namespace qv {

std::string formatIniNumber(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::optional<double> iniNumber(std::string_view text, const IniNumberRange& range) {
  const std::string number(trimmed(text));
  if (number.empty()) return std::nullopt;
  const char first = number.front();
  if (!(std::isdigit(static_cast<unsigned char>(first)) || first == '-' || first == '+' ||
        first == '.'))
    return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(number.c_str(), &end);
  if (end != number.c_str() + number.size() || errno == ERANGE || !std::isfinite(value))
    return std::nullopt;
  if (value < range.min || value > range.max || (range.aboveMin && value <= range.min))
    return std::nullopt;
  return value;
}

std::string ReadIniNumber(const std::string& section, const std::string& key, double& out,
                          double def, const std::filesystem::path& file,
                          const IniNumberRange& range) {
  const std::string text = readValue(section, key, file);
  out = def;
  if (text.empty()) return {};
  if (std::optional<double> value = iniNumber(text, range)) {
    out = *value;
    return {};
  }
  return refusedNote(file, section, key, text, def);
}

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// True for "<prefix><digits>" in any case of the prefix.
bool isNumberedKey(std::string_view key, std::string_view prefix) {
  if (key.size() <= prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(key[i])) !=
        std::toupper(static_cast<unsigned char>(prefix[i])))
      return false;
  for (char c : key.substr(prefix.size()))
    if (!isDigit(c)) return false;
  return true;
}

// The number of a list key: "<prefix><digits>" without a leading zero, up to 18 digits; -1
// for any other key.
long long listIndex(std::string_view key, std::string_view prefix) {
  if (!isNumberedKey(key, prefix)) return -1;
  const std::string_view digits = key.substr(prefix.size());
  if (digits.size() > 18 || (digits.size() > 1 && digits.front() == '0')) return -1;
  long long index = 0;
  for (char c : digits)
    index = index * 10 + (c - '0');
  return index;
}

// The key of a line of a section, blanks around it taken off.
std::string_view keyOfLine(std::string_view line) {
  const std::size_t equals = line.find('=');
  return equals == std::string_view::npos ? std::string_view() : trimmed(line.substr(0, equals));
}

// COUNT as a whole number of up to 18 digits; nullopt for any other text.
std::optional<long long> countOf(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  long long count = 0;
  for (char c : text) {
    if (!isDigit(c)) return std::nullopt;
    count = count * 10 + (c - '0');
  }
  return count;
}

// The section's second sections and second keys that the reads leave unread, named for a
// message ("[DATA LIST], [DATA LIST] DATA0"); "" when there are none.
std::string duplicatesOf(const host::os::IniFile& ini, std::string_view section) {
  std::string named;
  for (const std::string& twice : ini.duplicates()) {
    const std::string_view name = std::string_view(twice).substr(1, twice.find(']') - 1);
    if (!host::sameIgnoringAsciiCase(name, section)) continue;
    named += (named.empty() ? "" : ", ") + twice;
  }
  return named;
}

// What this program last read or saved of a list is remembered with the other files sessions
// rewrite (last_read.h), by file, section and prefix, as its items one a line.
std::string listKey(const std::filesystem::path& file, std::string_view section,
                    std::string_view prefix) {
  return lastReadKey(host::os::profilePath(file),
                     host::upperAscii(section) + "\n" + host::upperAscii(prefix));
}

std::string joinedLines(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items)
    text += item + "\n";
  return text;
}

void rememberList(const std::string& key, const std::vector<std::string>& items) {
  rememberRead(key, joinedLines(items));
}

// The items of the list the section holds, by number: the first line of each number; a stop
// request, when `stoppable`, ends the pass with what it read.
std::map<long long, std::string> itemsOf(const host::os::IniFile& ini, const std::string& section,
                                         const std::string& prefix, bool stoppable) {
  std::map<long long, std::string> items;
  for (const std::string& line : ini.sectionLines(section).value_or(std::vector<std::string>{})) {
    if (stoppable && stopRequested()) break;
    const long long index = listIndex(keyOfLine(line), prefix);
    if (index < 0) continue;
    items.try_emplace(index, unquoted(trimmed(std::string_view(line).substr(line.find('=') + 1))));
  }
  return items;
}

std::vector<std::string> inOrder(const std::map<long long, std::string>& items) {
  std::vector<std::string> values;
  for (const auto& [index, item] : items)
    values.push_back(item);
  return values;
}

// `mine`, with the items another program put in or took out since this one saw the list as
// `base` (its items one a line); `mine` itself when nobody did, or when this program never saw
// the list.
std::vector<std::string> mergedWithOthers(const host::os::IniFile& ini, const std::string& section,
                                          const std::string& prefix,
                                          const std::vector<std::string>& mine,
                                          const std::optional<std::string>& base) {
  if (!base) return mine;
  const std::vector<std::string> now = inOrder(itemsOf(ini, section, prefix, false));
  if (joinedLines(now) == *base) return mine;
  // An item with a line break is refused by the write, never split into two.
  for (const std::string& item : mine)
    if (item.find_first_of("\r\n") != std::string::npos) return mine;
  const std::string merged = host::os::mergeLineChanges(*base, joinedLines(mine), joinedLines(now));
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start < merged.size()) {
    const std::size_t end = merged.find('\n', start);
    items.push_back(merged.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

}  // namespace

IniSettingsFile::IniSettingsFile(const std::filesystem::path& file) {
  if (file.empty()) return;
  path_ = host::os::profilePath(file);
  // A file that cannot be read (missing, a folder) reads as empty.
  std::string bytes;
  if (host::os::readWholeFile(path_, bytes) != host::ErrorStatus::eOk) return;
  std::vector<std::pair<std::size_t, std::string>> longLines;
  std::string kept;
  for (const std::string& line : splitLines(bytes, &longLines))
    kept += line;
  // The coding is the whole file's: the long lines left out may hold all its Korean.
  ini_ = host::os::IniFile::parse(kept, host::os::textFileCoding(bytes), path_.string());
  notes_ = ini_.badLines();
  if (!longLines.empty())
    notes_.push_back(path_.filename().string() + ": " + std::to_string(longLines.front().first) +
                     "번째 줄" +
                     (longLines.size() > 1 ? " 외 " + std::to_string(longLines.size() - 1) + "줄"
                                           : std::string()) +
                     "이 " + std::to_string(kIniLineLimit) + "바이트보다 길어 읽지 않았습니다.");
}

void IniSettingsFile::read(const std::string& section, const std::string& key, int& out,
                           int def) const {
  const std::string text = ini_.value(section, key).value_or("");
  out = text.empty() ? def : std::atoi(text.c_str());
}

void IniSettingsFile::read(const std::string& section, const std::string& key, int& out, int def,
                           int min, int max) const {
  const std::string text = ini_.value(section, key).value_or("");
  out = def;
  if (text.empty()) return;
  const std::optional<double> value = iniNumber(text, {double(min), double(max)});
  if (value && *value == std::floor(*value))
    out = int(*value);
  else
    notes_.push_back(refusedNote(path_, section, key, text, def));
}

void IniSettingsFile::read(const std::string& section, const std::string& key, double& out,
                           double def, const IniNumberRange& range) const {
  const std::string text = ini_.value(section, key).value_or("");
  out = def;
  if (text.empty()) return;
  if (std::optional<double> value = iniNumber(text, range))
    out = *value;
  else
    notes_.push_back(refusedNote(path_, section, key, text, def));
}

void IniSettingsFile::read(const std::string& section, const std::string& key, std::string& out,
                           const std::string& def) const {
  const std::string text = ini_.value(section, key).value_or("");
  out = text.empty() ? def : text;
}

void IniSettingsFile::write(const std::string& section, const std::string& key, int value) {
  write(section, key, std::to_string(value));
}

void IniSettingsFile::write(const std::string& section, const std::string& key, double value) {
  write(section, key, iniNumberText(value));
}

void IniSettingsFile::write(const std::string& section, const std::string& key,
                            const std::string& value) {
  writes_.push_back({section, key, value, std::nullopt});
}

void IniSettingsFile::writeList(const std::string& section, const std::string& prefix,
                                const std::vector<std::string>& items) {
  writes_.push_back({section, prefix, {}, items});
}

bool IniSettingsFile::save() {
  failure_.clear();
  if (path_.empty() || writes_.empty()) return true;
  std::vector<std::pair<std::string, std::vector<std::string>>> savedLists;
  // Why the file refused a value (a character its coding lacks, named), when it did.
  std::string refusal;
  const host::ErrorStatus status = host::os::editFileLocked(path_, [&](std::string& bytes) {
    // The long lines stand aside as comments while the keys are set, and come back as they were;
    // a UTF-8 mark stands aside too, so that a long first line does not carry it off.
    const host::os::TextFileCoding coding = host::os::textFileCoding(bytes);
    const bool marked = bytes.starts_with(kUtf8Mark);
    if (marked) bytes.erase(0, kUtf8Mark.size());
    std::vector<std::pair<std::size_t, std::string>> longLines;
    std::vector<std::string> lines = splitLines(bytes, &longLines);
    for (const auto& [number, line] : longLines)
      lines[number - 1].insert(0, placeholder(number));
    std::string kept;
    for (const std::string& line : lines)
      kept += line;
    host::os::IniFile ini = host::os::IniFile::parse(kept, coding);
    savedLists.clear();
    for (const Write& write : writes_) {
      if (!write.list) {
        const host::ErrorStatus set = ini.setValue(write.section, write.key, write.value);
        if (set != host::ErrorStatus::eOk) {
          refusal = ini.lastError();
          return set;
        }
        continue;
      }
      const std::string key = listKey(path_, write.section, write.key);
      std::vector<std::string> items =
          mergedWithOthers(ini, write.section, write.key, *write.list, lastRead(key));
      const host::ErrorStatus set = WriteIniList(ini, write.section, write.key, items, &refusal);
      if (set != host::ErrorStatus::eOk) return set;
      savedLists.emplace_back(key, std::move(items));
    }
    bytes = ini.bytes();
    for (const auto& [number, line] : longLines) {
      const std::string mark = placeholder(number);
      const std::size_t at = bytes.find(mark);
      if (at != std::string::npos) bytes.replace(at, mark.size(), line);
    }
    if (marked && !bytes.starts_with(kUtf8Mark)) bytes.insert(0, kUtf8Mark);
    return host::ErrorStatus::eOk;
  });
  if (status != host::ErrorStatus::eOk) {
    failure_ = refusal.empty() ? writeFailureText(path_, status)
                               : path_.string() + ": 파일을 쓸 수 없습니다: " + refusal;
    return false;
  }
  for (const auto& [key, items] : savedLists)
    rememberList(key, items);
  writes_.clear();
  return true;
}

// The numbers a list's items should run through and the ones missing among them: "ITEM0~ITEM5
// 중 빠진 항목: ITEM1, ITEM3, ITEM4", the first five named.
static std::string gapsOf(const std::map<long long, std::string>& items,
                          const std::string& prefix) {
  const long long last = items.rbegin()->first;
  std::string missing;
  int named = 0;
  long long expected = 0;
  for (const auto& [number, text] : items) {
    for (; expected < number && named < 5; ++expected, ++named)
      missing += (missing.empty() ? "" : ", ") + prefix + std::to_string(expected);
    if (named == 5 && expected < number) {
      missing += " 등";
      break;
    }
    expected = number + 1;
  }
  return prefix + "0~" + prefix + std::to_string(last) + " 중 빠진 항목: " + missing;
}

IniList ReadIniList(const std::string& section, const std::string& prefix,
                    const std::filesystem::path& file) {
  IniList list;
  host::os::IniFile ini;
  const host::ErrorStatus read = ini.load(host::os::profilePath(file));
  if (read == host::ErrorStatus::eFileNotFound) rememberList(listKey(file, section, prefix), {});
  if (read != host::ErrorStatus::eOk) return list;
  list.items = itemsOf(ini, section, prefix, true);
  rememberList(listKey(file, section, prefix), inOrder(list.items));
  const std::optional<std::string> countText = ini.value(section, "COUNT");
  const std::optional<long long> count = countText ? countOf(*countText) : std::nullopt;
  const long long held = static_cast<long long>(list.items.size());
  const bool numberedInOrder = list.items.empty() || list.items.rbegin()->first == held - 1;
  const bool agrees =
      list.items.empty() ? !count || *count == 0 : count && *count == held && numberedInOrder;
  for (const std::string& bad : ini.badLines())
    list.note += (list.note.empty() ? "" : "\n") + bad;
  const std::string twice = duplicatesOf(ini, section);
  if (!twice.empty())
    list.note += (list.note.empty() ? "" : "\n") + file.string() + ": " + twice +
                 "이(가) 두 번 이상 있어 첫째 것만 읽었습니다.";
  if (agrees) return list;
  if (!list.note.empty()) list.note += "\n";
  list.note += file.string() +
               (countText ? ": COUNT는 " + *countText + "인데" : ": COUNT가 없는데") + " 항목은 " +
               std::to_string(held) + "개" +
               (numberedInOrder ? std::string() : "(" + gapsOf(list.items, prefix) + ")") +
               "여서 있는 항목만 읽었습니다.";
  return list;
}

host::ErrorStatus WriteIniList(host::os::IniFile& ini, const std::string& section,
                               const std::string& prefix, const std::vector<std::string>& items,
                               std::string* refusal) {
  host::os::IniFile edited = ini;
  // Each item goes into the line the reads take for its number; the lines they leave unread
  // are no part of the list and stay.
  const std::map<long long, std::string> held = itemsOf(edited, section, prefix, false);
  host::ErrorStatus status = edited.setValue(section, "COUNT", std::to_string(items.size()));
  for (std::size_t i = 0; i < items.size() && status == host::ErrorStatus::eOk; ++i)
    status = edited.setValue(section, prefix + std::to_string(i), items[i]);
  for (const auto& [index, item] : held)
    if (index >= static_cast<long long>(items.size()))
      edited.removeKey(section, prefix + std::to_string(index));
  if (status == host::ErrorStatus::eOk)
    ini = std::move(edited);
  else if (refusal)
    *refusal = edited.lastError();
  return status;
}

}  // namespace qv
