// Fuzz entry: the command alias file reader over any bytes. A command found for an alias is one
// field: no separators, and never from a file without the product section.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "core/version_module.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const bool hasSection = bytes.find(";[") != std::string::npos;
  for (const char* alias : {"L", "QVVER", "cv", ""}) {
    std::istringstream in(bytes);
    std::optional<std::string> command = qv::core::pgpAliasCommand(in, alias);
    if (!command) continue;
    if (!hasSection) std::abort();
    if (command->find_first_of(", \t\r\n") != std::string::npos) std::abort();
  }
  return 0;
}
