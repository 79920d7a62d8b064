// OSNAP and -OSNAP: the running object snaps (OSMODE) from a comma list of mode names; "none",
// "non" and "off" clear them, Enter too.
#include <optional>
#include <string>

#include "host/base/ascii_case.h"
#include "host/commands/settings_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/db/symbol_table.h"
#include "host/editor/osnap.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace host::commands {

using namespace settings;

namespace {

struct ModeName {
  const char* name;
  int bit;
};
// Table order is the order in which modesText lists the names, whatever order the user typed them
// in.
constexpr ModeName kModes[] = {{"END", 1},   {"MID", 2},   {"CEN", 4},    {"NOD", 8},
                               {"QUA", 16},  {"INT", 32},  {"INS", 64},   {"PER", 128},
                               {"TAN", 256}, {"NEA", 512}, {"APP", 2048}, {"EXT", 4096},
                               {"PAR", 8192}};

// Tests each table bit in turn, so 35 (1 + 2 + 32) gives "END,MID,INT"; bits without a table entry
// are left out, and a value with no listed bit reads "None".
std::string modesText(int modes) {
  std::string text;
  for (const ModeName& m : kModes)
    if (modes & m.bit) {
      if (!text.empty()) text += ',';
      text += m.name;
    }
  return text.empty() ? "None" : text;
}

// The OSMODE bits of one name; nothing for an unknown name.
std::optional<int> modeBits(std::string_view name) {
  if (!name.empty() && name.front() == '_') name.remove_prefix(1);
  // Zero is a valid answer, distinct from nullopt: it adds no bits, so beside other names it
  // leaves theirs in place.
  if (sameIgnoringAsciiCase(name, "off") || sameIgnoringAsciiCase(name, "none")) return 0;
  if (std::optional<int> bit = editor::osnapOverride(name)) return *bit;
  // Reached only when osnapOverride gives nothing; just the entries from 2048 up match here, on
  // their first three letters, so "extension" can give 4096.
  for (const ModeName& m : kModes)
    if (m.bit >= 2048 && name.size() >= 3 && sameIgnoringAsciiCase(name.substr(0, 3), m.name))
      return m.bit;
  return std::nullopt;
}

}  // namespace

void osnapCommand() {
  if (!activeDocument()) return;
  editor::printMessage("\nCurrent osnap modes: " + modesText(shortVar("OSMODE") & ~16384));
  for (;;) {
    std::string list;
    if (editor::getString(false, "\nEnter list of object snap modes: ", list) != RTNORM) return;
    // Bits gather from zero on each try, so a valid list replaces the old OSMODE, while one
    // unknown name discards the whole list.
    int modes = 0;
    bool valid = true;
    for (const std::string& name : splitNameList(list)) {
      std::optional<int> bits = modeBits(name);
      if (!bits) {
        valid = false;
        break;
      }
      modes |= *bits;
    }
    if (valid) {
      setShortVar("OSMODE", modes);
      return;
    }
    if (refuseAnswer("\nInvalid object snap mode.")) return;
  }
}

}  // namespace host::commands
