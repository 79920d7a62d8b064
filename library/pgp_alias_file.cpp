/*
 * Parses alias text into records and merges edited records back into the text they came from.
 * Reading carries a running category and a pending comment from line to line, and marks the
 * aliases that stand before the first closed header. Writing relies on that mark: it copies the
 * old text up to that header, puts the marked aliases there as one block, and builds the rest from
 * the records alone. Plain lines below the first header are therefore not carried over.
 */
#include "library/pgp_alias_file.h"

#include <cstdio>

#include "host/base/ascii_case.h"
#include "runtime/text_lines.h"

namespace qv::onekey {

namespace {

// The closing bracket is required here, so an unclosed ";[" line does not end the preamble when
// the old text is copied.
bool isHeader(const std::string& line) {
  return line.rfind(";[", 0) == 0 && line.find(']', 2) != std::string::npos;
}

bool isCommentTag(const std::string& line) {
  return line.size() > 9 && line[0] == ';' && sameName(line.substr(1, 9), "$COMMENT:");
}

// Key and command of an alias line; false when it is none.
bool parseAlias(const std::string& line, std::string& key, std::string& command) {
  // For "L,  *LINE" a is 0, b is 1 and c is 4, which gives "L" and "LINE". A line whose second
  // word has no leading asterisk is no alias, so in the preamble it is copied as plain text.
  const char* separators = ", \t\r\n";
  std::size_t a = line.find_first_not_of(separators);
  if (a == std::string::npos || line[a] == ';') return false;
  std::size_t b = line.find_first_of(separators, a);
  key = line.substr(a, b - a);
  std::size_t c = b == std::string::npos ? b : line.find_first_not_of(separators, b);
  if (c == std::string::npos || line[c] != '*') return false;
  std::size_t d = line.find_first_of(separators, c);
  command = line.substr(c + 1, d == std::string::npos ? d : d - c - 1);
  return !key.empty() && !command.empty();
}

void writeAlias(std::string& out, const AliasRecord& a) {
  if (a.key.empty() || a.command.empty()) return;
  if (!a.comment.empty()) out += ";$COMMENT:" + a.comment + "\n";
  out += aliasLine(a) + "\n";
}

bool belongsToPreamble(const AliasRecord& a) {
  return a.inPreamble || a.category.empty();
}

}  // namespace

bool sameName(const std::string& a, const std::string& b) {
  return host::sameIgnoringAsciiCase(a, b);
}

std::string aliasLine(const AliasRecord& alias) {
  char key[64];
  std::snprintf(key, sizeof key, "%-15s", (alias.key + ",").c_str());
  return key + ("*" + alias.command);
}

PgpAliases readPgpAliases(const std::string& text) {
  PgpAliases out;
  std::string category = kNoCategory, comment;
  bool preamble = true;
  for (std::string line : textLines(text)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(";[", 0) == 0) {
      const std::size_t close = line.find(']', 2);
      category = line.substr(2, close == std::string::npos ? close : close - 2);
      if (close == std::string::npos) continue;
      preamble = false;
      bool known = false;
      for (const std::string& c : out.categories)
        known = known || sameName(c, category);
      if (!known) out.categories.push_back(category);
    } else if (isCommentTag(line)) {
      // The comment waits for the next alias line, which takes and clears it. 10 is the semicolon
      // plus the nine characters of the tag.
      comment = line.substr(10);
    } else if (std::string key, command; parseAlias(line, key, command)) {
      out.aliases.push_back({key, command, comment, category, preamble});
      comment.clear();
    }
  }
  return out;
}

std::string writePgpAliases(const std::string& previous, const PgpAliases& aliases) {
  std::string out;
  std::string preambleAliases;
  for (const AliasRecord& a : aliases.aliases)
    if (belongsToPreamble(a)) writeAlias(preambleAliases, a);
  bool placed = false;
  // Called at each old alias or comment tag and once more after the loop, for a preamble that had
  // neither; placed keeps the block from being written twice.
  auto place = [&] {
    if (!placed) out += preambleAliases;
    placed = true;
  };
  for (std::string line : textLines(previous)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (isHeader(line)) break;
    if (line.rfind(";[", 0) == 0) continue;
    std::string key, command;
    if (isCommentTag(line) || parseAlias(line, key, command)) {
      place();
      continue;
    }
    out += line + "\n";
  }
  place();
  for (const std::string& category : aliases.categories) {
    out += ";[" + category + "]\n";
    for (const AliasRecord& a : aliases.aliases)
      if (!belongsToPreamble(a) && sameName(a.category, category)) writeAlias(out, a);
  }
  return out;
}

}  // namespace qv::onekey
