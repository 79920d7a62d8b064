// The product commands whose uses the command counter tallies.
#pragma once

#include <string>
#include <string_view>

namespace qv::main {

// The counted names in table order, ended by the sentinel "*".
const char* const* countedCommands();

// The table's spelling of `name` (compared without case), or "" when it is not counted.
std::string countedName(std::string_view name);

}  // namespace qv::main
