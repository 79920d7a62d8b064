// Reading program-parameter files for their command aliases.
#include "host/editor/command_aliases.h"

#include <cstring>
#include <fstream>

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"
#include "host/os/codepage.h"

namespace host::editor {

namespace {

// Counted in bytes of the raw line, before it is decoded.
constexpr std::size_t kLongestLine = 1999;

std::vector<std::string> aliasFields(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  for (char c : line) {
    // strchr also matches its terminating null, so a zero byte in a line separates fields too. The
    // "\r" matters because files are opened in binary mode.
    if (std::strchr(", \t\r\n", c)) {
      if (!field.empty()) out.push_back(std::move(field));
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty()) out.push_back(std::move(field));
  return out;
}

}  // namespace

std::vector<CommandAlias> readCommandAliases(std::istream& in) {
  std::vector<CommandAlias> out;
  std::string section;
  std::string raw;
  while (std::getline(in, raw)) {
    if (raw.size() > kLongestLine) raw.resize(kLongestLine);
    // A line in neither coding keeps no malformed bytes: they become U+FFFD.
    std::string line;
    os::textFileToUtf8(raw, line);
    // A ";[" line without "]" leaves the current section as it was.
    if (line.rfind(";[", 0) == 0) {
      if (auto close = line.find(']', 2); close != std::string::npos)
        section = line.substr(2, close - 2);
      continue;
    }
    if (line.rfind(';', 0) == 0) continue;
    std::vector<std::string> f = aliasFields(line);
    // "L, *LINE" gives the fields "L" and "*LINE", stored as L and LINE. A lone "*" names no
    // command and is skipped, and fields after the second are ignored.
    if (f.size() < 2 || f[1].front() != '*' || f[1].size() < 2) continue;
    out.push_back({f[0], f[1].substr(1), section});
  }
  return out;
}

// When the file cannot be opened, `out` keeps its old contents; otherwise they are replaced, not
// added to.
bool readCommandAliases(const std::filesystem::path& file, std::vector<CommandAlias>& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out = readCommandAliases(in);
  return true;
}

std::optional<std::string> aliasCommand(const std::vector<CommandAlias>& aliases,
                                        std::string_view alias,
                                        std::optional<std::string_view> section) {
  // The first match in file order wins, so without a section an alias in an earlier section hides
  // the same one in a later section.
  for (const CommandAlias& a : aliases) {
    if (section && !sameIgnoringAsciiCase(a.section, *section)) continue;
    if (sameIgnoringAsciiCase(a.alias, alias)) return a.command;
  }
  return std::nullopt;
}

}  // namespace host::editor
