// Command aliases from a program-parameter file (".pgp"): "L, *LINE" lines, grouped in sections
// that begin with a comment line ";[NAME]".
#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::editor {

struct CommandAlias {
  std::string alias;    // "L"
  std::string command;  // "LINE" (without the star)
  std::string section;  // the ";[NAME]" it stands under, "" before the first
};

// The alias lines of a file in code page 949 (a line in UTF-8 that is not code page 949 is read
// as UTF-8), in order. A line that begins with ";[" and holds
// a "]" starts the section of the name between them; other lines that begin with ";" are
// comments. An alias line is the alias, a comma or blanks, then the command after a "*"; a
// line whose second field has no star (an external command) defines no alias.
std::vector<CommandAlias> readCommandAliases(std::istream& in);
// False when the file cannot be opened.
bool readCommandAliases(const std::filesystem::path& file, std::vector<CommandAlias>& out);

// The command of `alias` (any case) in `aliases`; only in `section` (any case) when given.
std::optional<std::string> aliasCommand(const std::vector<CommandAlias>& aliases,
                                        std::string_view alias,
                                        std::optional<std::string_view> section = std::nullopt);

}  // namespace host::editor
