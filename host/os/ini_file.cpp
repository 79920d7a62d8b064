#include "host/os/ini_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/base/ascii_case.h"
#include "host/base/blanks.h"
#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "host/os/file_lock.h"
#include "host/os/raw_bytes.h"

namespace host::os {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t npos = std::string::npos;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool isIniBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view s) {
  return trimmedOf(s, " \t");
}

std::string unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

bool hasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

// Length of the longest prefix of text no longer than limit that does not split a character.
std::size_t cutAtCharacter(std::string_view text, std::size_t limit) {
  if (limit >= text.size()) return text.size();
  std::size_t n = limit;
  while (n > 0 && (std::uint8_t(text[n]) & 0xC0) == 0x80)
    --n;
  return n;
}

std::size_t copyList(const std::vector<std::string>& names, char* buffer, std::size_t size) {
  if (size == 0) return 0;
  std::string list;
  for (const std::string& name : names) {
    list += name;
    list.push_back('\0');
  }
  if (list.empty()) {
    buffer[0] = '\0';
    if (size > 1) buffer[1] = '\0';
    return 0;
  }
  if (list.size() + 1 <= size) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    return list.size();
  }
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, list.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

}  // namespace

IniFile IniFile::parse(std::string_view bytes) {
  return parse(bytes, textFileCoding(bytes));
}

IniFile IniFile::parse(std::string_view bytes, TextFileCoding coding, std::string_view source) {
  if (bytes.starts_with(kUtf8Mark)) {
    IniFile ini = parseAs(bytes.substr(kUtf8Mark.size()), true, source);
    ini.mark_ = std::string(kUtf8Mark);
    return ini;
  }
  return parseAs(bytes, coding == TextFileCoding::kUtf8, source);
}

bool IniFile::decode(std::string_view raw, std::string& utf8) const {
  BadLine ignored;
  return decodeLine(raw, utf8, ignored);
}

bool IniFile::decodeLine(std::string_view raw, std::string& utf8, BadLine& bad) const {
  utf8.clear();
  if (appendLineAsUtf8(raw, utf8_ ? TextFileCoding::kUtf8 : TextFileCoding::kCp949, utf8, bad))
    return true;
  // A bad byte is held as itself, so that an edit of its line keeps it.
  bad.kept = !bad.otherCoding;
  if (bad.kept) utf8 = utf8_ ? utf8ToUtf8Raw(raw) : cp949ToUtf8Raw(raw);
  return false;
}

std::optional<std::string> IniFile::encode(std::string_view utf8) const {
  if (!isValidUtf8(utf8)) {
    lastError_ = "UTF-8이 아닌 글자는 쓸 수 없습니다.";
    return std::nullopt;
  }
  if (utf8_) return utf8RawToBytes(utf8);
  std::string out;
  std::vector<char32_t> unheld;
  utf8ToCp949(utf8, out, [&](char32_t c, std::string& o) {
    if (!appendCp949Raw(c, o)) unheld.push_back(c);
  });
  if (unheld.empty()) return out;
  std::string named;
  for (char32_t c : unheld) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
    named += (named.empty() ? "'" : ", '");
    appendUtf8(c, named);
    named += std::string("'(") + code + ")";
  }
  lastError_ = "코드 페이지 949로 쓸 수 없는 글자가 있습니다: " + named;
  return std::nullopt;
}

IniFile IniFile::parseAs(std::string_view bytes, bool utf8, std::string_view source) {
  IniFile ini;
  ini.utf8_ = utf8;
  const TextFileCoding coding = utf8 ? TextFileCoding::kUtf8 : TextFileCoding::kCp949;
  bool newlineSeen = false;
  enum class Region { kBeforeSections, kSection, kUnreadable } region = Region::kBeforeSections;
  std::size_t number = 0;
  while (!bytes.empty()) {
    ++number;
    Line line;
    std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) {
      line.raw = std::string(bytes);
      bytes = {};
    } else {
      // Every carriage return before the line feed ends the line ("\r\r\n" from a file
      // converted twice), so that none stays in a value; the line is written back as it came.
      std::size_t rawEnd = end;
      while (rawEnd > 0 && bytes[rawEnd - 1] == '\r')
        --rawEnd;
      line.raw = std::string(bytes.substr(0, rawEnd));
      line.ending = std::string(bytes.substr(rawEnd, end + 1 - rawEnd));
      bytes.remove_prefix(end + 1);
      if (!newlineSeen) ini.newline_ = rawEnd < end ? "\r\n" : "\n";
      newlineSeen = true;
    }
    const std::string where = source.empty()
                                  ? std::to_string(number) + "번째 줄: "
                                  : std::string(source) + ":" + std::to_string(number) + ": ";
    std::string text8;
    BadLine bad;
    if (!ini.decodeLine(line.raw, text8, bad)) {
      bad.number = number;
      line.bad = true;
      ini.badLines_.push_back(badLineMessage(source, coding, bad));
      ini.warnings_.push_back(ini.badLines_.back());
    }
    std::string_view text = trimBlanks(text8);
    if (text.empty()) {
      line.kind = Kind::kBlank;
    } else if (text.front() == ';') {
      line.kind = Kind::kComment;
    } else if (text.front() == '[') {
      std::size_t close = text.find(']');
      if (close != std::string_view::npos) {
        line.kind = Kind::kSection;
        line.name = std::string(trimBlanks(text.substr(1, close - 1)));
        region = Region::kSection;
      } else {
        line.kind = Kind::kBadSection;
        region = Region::kUnreadable;
        ini.warnings_.push_back(where + "']'가 없는 구역 줄이어서 이 구역은 읽지 않았습니다.");
      }
    } else if (region == Region::kSection) {
      std::size_t equals = text.find('=');
      if (equals == std::string_view::npos) {
        ini.warnings_.push_back(where + "'='가 없는 줄이어서 읽지 않았습니다.");
      } else {
        line.kind = Kind::kKey;
        line.name = std::string(trimBlanks(text.substr(0, equals)));
        line.value = std::string(trimBlanks(text.substr(equals + 1)));
      }
    }
    ini.lines_.push_back(std::move(line));
  }
  return ini;
}

ErrorStatus IniFile::load(const fs::path& path) {
  std::string data;
  ErrorStatus status = readWholeFile(path, data);
  if (status != ErrorStatus::eOk) data.clear();
  *this = parse(data, textFileCoding(data), path.string());
  return status;
}

std::string IniFile::bytes() const {
  std::string out;
  for (const Line& line : lines_)
    out += line.raw + line.ending;
  // Without its Hangul a UTF-8 file could read as code page 949 next time; the mark keeps it so.
  if (utf8_ && mark_.empty() && !isAscii(out) && textFileCoding(out) != TextFileCoding::kUtf8)
    return std::string(kUtf8Mark) + out;
  return mark_ + out;
}

ErrorStatus IniFile::save(const fs::path& path) const {
  const ErrorStatus status = writeFileAtomically(path, bytes());
  if (status != ErrorStatus::eOk)
    lastError_ = path.string() + ": 저장하지 못했습니다: " + writeFailureReason(lastWriteFailure());
  return status;
}

std::size_t IniFile::findSection(std::string_view section, std::size_t& end) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind != Kind::kSection || !sameIgnoringAsciiCase(lines_[i].name, section))
      continue;
    end = i + 1;
    while (end < lines_.size() && lines_[end].kind != Kind::kSection &&
           lines_[end].kind != Kind::kBadSection)
      ++end;
    return i;
  }
  return npos;
}

std::size_t IniFile::findKey(std::size_t begin, std::size_t end, std::string_view key) const {
  for (std::size_t i = begin; i < end; ++i)
    if (lines_[i].kind == Kind::kKey && sameIgnoringAsciiCase(lines_[i].name, key)) return i;
  return npos;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
  std::size_t end = 0;
  std::size_t at = findSection(section, end);
  if (at == npos) return std::nullopt;
  std::size_t line = findKey(at + 1, end, key);
  if (line == npos) return std::nullopt;
  return withHeldBytesShown(unquote(lines_[line].value));
}

std::vector<std::string> IniFile::sectionNames() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    if (line.kind != Kind::kSection) continue;
    bool seen = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
      return sameIgnoringAsciiCase(n, line.name);
    });
    if (!seen) names.push_back(line.name);
  }
  return names;
}

std::optional<std::vector<std::string>> IniFile::keyNames(std::string_view section) const {
  std::size_t end = 0;
  std::size_t at = findSection(section, end);
  if (at == npos) return std::nullopt;
  std::vector<std::string> names;
  for (std::size_t i = at + 1; i < end; ++i)
    if (lines_[i].kind == Kind::kKey && findKey(at + 1, i, lines_[i].name) == npos)
      names.push_back(lines_[i].name);
  return names;
}

std::vector<std::string> IniFile::duplicates() const {
  std::vector<std::string> out;
  for (const std::string& section : sectionNames()) {
    std::size_t end = 0;
    const std::size_t at = findSection(section, end);
    for (std::size_t i = end; i < lines_.size(); ++i)
      if (lines_[i].kind == Kind::kSection && sameIgnoringAsciiCase(lines_[i].name, section)) {
        out.push_back("[" + section + "]");
        break;
      }
    std::vector<std::string> keys;
    for (std::size_t i = at + 1; i < end; ++i) {
      if (lines_[i].kind != Kind::kKey) continue;
      const std::size_t first = findKey(at + 1, i, lines_[i].name);
      if (first == npos) continue;
      bool named = std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
        return sameIgnoringAsciiCase(k, lines_[i].name);
      });
      if (!named) keys.push_back(lines_[first].name);  // as the key that is read spells it
    }
    for (const std::string& key : keys)
      out.push_back("[" + section + "] " + key);
  }
  return out;
}

std::optional<std::vector<std::string>> IniFile::sectionLines(std::string_view section) const {
  std::size_t end = 0;
  std::size_t at = findSection(section, end);
  if (at == npos) return std::nullopt;
  std::vector<std::string> out;
  for (std::size_t i = at + 1; i < end; ++i) {
    if (lines_[i].kind == Kind::kBlank || lines_[i].kind == Kind::kComment) continue;
    std::string utf8;
    decode(lines_[i].raw, utf8);
    out.emplace_back(withHeldBytesShown(trimBlanks(utf8)));
  }
  return out;
}

std::optional<std::vector<std::string>> IniFile::sectionText(std::string_view section) const {
  std::size_t end = 0;
  const std::size_t at = findSection(section, end);
  if (at == npos) return std::nullopt;
  if (end < lines_.size())
    while (end > at + 1 && lines_[end - 1].kind == Kind::kBlank)
      --end;
  std::vector<std::string> out;
  for (std::size_t i = at + 1; i < end; ++i) {
    std::string utf8;
    decode(lines_[i].raw, utf8);
    out.push_back(withHeldBytesShown(utf8));
  }
  return out;
}

IniFile::Line IniFile::makeLine(std::string raw, Kind kind, std::string name,
                                std::string value) const {
  Line line;
  line.raw = std::move(raw);
  line.ending = newline_;
  line.kind = kind;
  line.name = std::move(name);
  line.value = std::move(value);
  return line;
}

void IniFile::insertLines(std::size_t at, const std::vector<Line>& lines) {
  if (lines.empty()) return;
  if (at > 0 && lines_[at - 1].ending.empty()) lines_[at - 1].ending = newline_;
  lines_.insert(lines_.begin() + std::ptrdiff_t(at), lines.begin(), lines.end());
}

ErrorStatus IniFile::setValue(std::string_view section, std::string_view key,
                              std::string_view value) {
  if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value) ||
      section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos ||
      key.empty() || trimBlanks(key) != key || key.front() == ';' || key.front() == '[')
    return ErrorStatus::eInvalidInput;
  std::size_t end = 0;
  std::size_t at = findSection(section, end);
  std::string held;
  if (at != npos) {
    // A line read with a bad byte keeps its bytes while its value stays what it was read as.
    const std::size_t line = findKey(at + 1, end, key);
    if (line != npos && lines_[line].bad &&
        withHeldBytesShown(lines_[line].value) == trimBlanks(value))
      return ErrorStatus::eOk;
    // A value read with a bad byte that moves to another key (a list renumbered) takes its bytes.
    // Its line may have been given another value already, earlier in the renumbering.
    if (value.find("\xEF\xBF\xBD") != std::string_view::npos) {
      for (std::size_t i = at + 1; i < end && held.empty(); ++i)
        if (lines_[i].kind == Kind::kKey && lines_[i].bad &&
            withHeldBytesShown(lines_[i].value) == trimBlanks(value))
          held = lines_[i].value;
      for (auto it = replacedHeld_.begin(); it != replacedHeld_.end() && held.empty(); ++it)
        if (sameIgnoringAsciiCase(it->first, section) &&
            withHeldBytesShown(it->second) == trimBlanks(value)) {
          held = it->second;
          replacedHeld_.erase(it);
          break;
        }
    }
    if (!held.empty()) value = held;
  }
  std::optional<std::string> sectionBytes = encode(section);
  std::optional<std::string> keyBytes = sectionBytes ? encode(key) : std::nullopt;
  std::optional<std::string> valueBytes = keyBytes ? encode(value) : std::nullopt;
  if (!valueBytes) return ErrorStatus::eInvalidInput;

  if (at == npos) {
    insertLines(lines_.size(),
                {makeLine("[" + *sectionBytes + "]", Kind::kSection, std::string(section), ""),
                 makeLine(*keyBytes + "=" + *valueBytes, Kind::kKey, std::string(key),
                          std::string(trimBlanks(value)))});
    return ErrorStatus::eOk;
  }
  std::size_t line = findKey(at + 1, end, key);
  if (line != npos) {
    // The key keeps the spelling it has in the file.
    std::optional<std::string> oldKey = encode(lines_[line].name);
    if (lines_[line].bad) replacedHeld_.emplace_back(std::string(section), lines_[line].value);
    lines_[line].raw = (oldKey ? *oldKey : *keyBytes) + "=" + *valueBytes;
    lines_[line].value = std::string(trimBlanks(value));
    lines_[line].bad = false;
    return ErrorStatus::eOk;
  }
  std::size_t last = end;
  while (last > at + 1 && lines_[last - 1].kind == Kind::kBlank)
    --last;
  insertLines(last, {makeLine(*keyBytes + "=" + *valueBytes, Kind::kKey, std::string(key),
                              std::string(trimBlanks(value)))});
  return ErrorStatus::eOk;
}

void IniFile::removeKey(std::string_view section, std::string_view key) {
  std::size_t end = 0;
  std::size_t at = findSection(section, end);
  if (at == npos) return;
  std::size_t line = findKey(at + 1, end, key);
  if (line != npos) lines_.erase(lines_.begin() + std::ptrdiff_t(line));
}

void IniFile::removeSection(std::string_view section) {
  std::size_t end = 0;
  for (std::size_t at = findSection(section, end); at != npos; at = findSection(section, end))
    lines_.erase(lines_.begin() + std::ptrdiff_t(at), lines_.begin() + std::ptrdiff_t(end));
}

ErrorStatus IniFile::replaceSection(std::string_view section,
                                    const std::vector<std::string>& lines) {
  if (hasLineBreak(section) || section.find(']') != std::string_view::npos)
    return ErrorStatus::eInvalidInput;
  std::optional<std::string> sectionBytes = encode(section);
  if (!sectionBytes) return ErrorStatus::eInvalidInput;
  // Lines read with a bad byte that come again as they were read keep their bytes.
  std::vector<std::pair<std::string, Line>> badLines;
  std::size_t oldEnd = 0;
  if (const std::size_t old = findSection(section, oldEnd); old != npos)
    for (std::size_t i = old + 1; i < oldEnd; ++i)
      if (lines_[i].bad) {
        std::string utf8;
        decode(lines_[i].raw, utf8);
        badLines.emplace_back(std::move(utf8), lines_[i]);
      }
  std::vector<Line> body;
  for (const std::string& text : lines) {
    if (hasLineBreak(text)) return ErrorStatus::eInvalidInput;
    auto kept = std::find_if(badLines.begin(), badLines.end(), [&](const auto& bad) {
      return withHeldBytesShown(bad.first) == text;
    });
    if (kept != badLines.end()) {
      Line line = kept->second;
      line.ending = newline_;
      body.push_back(std::move(line));
      badLines.erase(kept);
      continue;
    }
    std::optional<std::string> raw = encode(text);
    if (!raw) return ErrorStatus::eInvalidInput;
    // Read back as parse would read it, so that lookups see the new lines at once.
    IniFile one = parseAs("[s]\n" + *raw + "\n", utf8_);
    Line line = one.lines_.back();
    line.ending = newline_;
    body.push_back(std::move(line));
  }
  std::size_t end = 0;
  std::size_t at = findSection(section, end);
  if (at == npos) {
    at = lines_.size();
    insertLines(at,
                {makeLine("[" + *sectionBytes + "]", Kind::kSection, std::string(section), "")});
  } else {
    lines_.erase(lines_.begin() + std::ptrdiff_t(at + 1), lines_.begin() + std::ptrdiff_t(end));
  }
  insertLines(at + 1, body);
  return ErrorStatus::eOk;
}

fs::path windowsFolder() {
  if (const char* dir = std::getenv("QV_WINDOWS_DIR"); dir && *dir) return dir;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    return fs::path(config) / "quarvent" / "windows";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".config" / "quarvent" / "windows";
}

fs::path profilePath(const fs::path& file) {
  if (!file.has_parent_path()) return windowsFolder() / file;
  return file;
}

namespace {

IniFile loadProfile(const fs::path& file) {
  IniFile ini;
  ini.load(profilePath(file));
  return ini;
}

std::string withoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && isIniBlank(text.back()))
    text.remove_suffix(1);
  return std::string(text);
}

// Loads the file, lets edit change it and saves it; a missing file starts empty. Writers of
// other programs wait for each other on the file's folder (the file itself is replaced on every
// save), so that no edit is lost between one's load and save.
template <typename Edit>
ErrorStatus editProfile(const fs::path& file, Edit edit) {
  fs::path path = profilePath(file);
  if (!file.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
  }
  FileLock lock =
      FileLock::onFolder(path.parent_path().empty() ? fs::path(".") : path.parent_path());
  if (!lock.held()) return lock.status();
  IniFile ini;
  ErrorStatus status = ini.load(path);
  if (status != ErrorStatus::eOk && status != ErrorStatus::eFileNotFound) return status;
  std::string before = ini.bytes();
  status = edit(ini);
  if (status != ErrorStatus::eOk) return status;
  if (ini.bytes() == before) return ErrorStatus::eOk;  // deleting what is not there
  return ini.save(path);
}

}  // namespace

std::string getProfileString(std::string_view section, std::string_view key, std::string_view def,
                             const fs::path& file) {
  std::optional<std::string> value = loadProfile(file).value(section, key);
  return value ? *value : withoutTrailingBlanks(def);
}

std::size_t getProfileString(std::optional<std::string_view> section,
                             std::optional<std::string_view> key, std::string_view def,
                             char* buffer, std::size_t size, const fs::path& file) {
  IniFile ini = loadProfile(file);
  if (!section) return copyList(ini.sectionNames(), buffer, size);
  if (!key)
    return copyList(ini.keyNames(*section).value_or(std::vector<std::string>{}), buffer, size);
  if (size == 0) return 0;
  std::optional<std::string> value = ini.value(*section, *key);
  std::string text = value ? *value : withoutTrailingBlanks(def);
  std::size_t n = cutAtCharacter(text, size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n;
}

int getProfileInt(std::string_view section, std::string_view key, int def, const fs::path& file) {
  std::optional<std::string> value = loadProfile(file).value(section, key);
  if (!value) return def;
  std::string_view s = trimBlanks(*value);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  std::uint32_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    n = n * 10 + std::uint32_t(c - '0');
  }
  if (negative) n = 0u - n;
  return int(n);
}

std::vector<std::string> getSectionNames(const fs::path& file) {
  return loadProfile(file).sectionNames();
}

std::vector<std::string> getSectionKeys(std::string_view section, const fs::path& file) {
  return loadProfile(file).keyNames(section).value_or(std::vector<std::string>{});
}

std::vector<std::string> getProfileSection(std::string_view section, const fs::path& file) {
  return loadProfile(file).sectionLines(section).value_or(std::vector<std::string>{});
}

ErrorStatus writeProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, const fs::path& file) {
  return editProfile(file, [&](IniFile& ini) {
    if (!key) {
      ini.removeSection(section);
    } else if (!value) {
      ini.removeKey(section, *key);
    } else {
      return ini.setValue(section, *key, *value);
    }
    return ErrorStatus::eOk;
  });
}

ErrorStatus writeProfileSection(std::string_view section, const std::vector<std::string>& lines,
                                const fs::path& file) {
  return editProfile(file, [&](IniFile& ini) { return ini.replaceSection(section, lines); });
}

}  // namespace host::os
