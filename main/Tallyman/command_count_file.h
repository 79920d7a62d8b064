// The command-use count file "QVCMDCNT.LOG" of the Info folder: one key per counted command.
#pragma once

#include <filesystem>
#include <string_view>

namespace qv::main {

// <Info folder>/QVCMDCNT.LOG, its stored name matched without regard to case; empty when the
// install folder is unknown.
std::filesystem::path commandCountFile();

// Adds one to the count of `name` when it is a counted command (stored under the table's
// spelling). The read and the write happen under an exclusive lock so that two host processes
// never lose an increment. False when the name is not counted or the file cannot be written.
bool countCommand(std::string_view name);

}  // namespace qv::main
