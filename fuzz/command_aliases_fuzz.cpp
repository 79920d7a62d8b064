// Fuzz entry: the host's command alias file (".pgp") over any bytes. Every alias read is one
// field of UTF-8 text, its command too, and each one is found again by its name and section.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "host/editor/command_aliases.h"
#include "host/os/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace host::editor;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const std::vector<CommandAlias> aliases = readCommandAliases(in);
  for (const CommandAlias& a : aliases) {
    for (const std::string* field : {&a.alias, &a.command}) {
      if (field->empty() || field->find_first_of(", \t\r\n") != std::string::npos) std::abort();
      if (!host::os::isValidUtf8(*field)) std::abort();
    }
    if (!host::os::isValidUtf8(a.section)) std::abort();
    if (!aliasCommand(aliases, a.alias, a.section)) std::abort();
  }
  return 0;
}
