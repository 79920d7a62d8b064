// The host's command-alias files as the alias editor reads and writes them: a preamble, then
// ";[category]" headers, each alias line "KEY,  *COMMAND" optionally after a ";$COMMENT:" line.
#pragma once

#include <string>
#include <vector>

namespace qv::onekey {

struct AliasRecord {
  std::string key, command, comment, category;
  bool inPreamble = false;  // stood before the first header
};

struct PgpAliases {
  std::vector<AliasRecord> aliases;     // in file order
  std::vector<std::string> categories;  // in header order, each name once
};

// The category of aliases before the first header.
inline constexpr const char* kNoCategory = "NONE";

// The aliases of a file's text.
PgpAliases readPgpAliases(const std::string& text);

// The file written from `aliases` over `previous` (the text the file held): the preamble's
// lines as they were, its aliases (and those of no category) in the place of its first alias,
// then every category with its aliases. Aliases without a key or a command are left out.
std::string writePgpAliases(const std::string& previous, const PgpAliases& aliases);

// "KEY," padded to 15 columns, "*" and the command.
std::string aliasLine(const AliasRecord& alias);

// Same text without regard to ASCII letter case.
bool sameName(const std::string& a, const std::string& b);

}  // namespace qv::onekey
