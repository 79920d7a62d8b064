// What a person at the keyboard is told when the host's output goes to a pipe or a file.
#pragma once

#include <string>
#include <vector>

namespace qvhost {

// The notice that the line editor is off, ending with the script(1) line that runs this same
// session with a log: `program` (the program's real path) with `arguments`, after the
// registry and Windows folder variables it was started with, each quoted for the shell.
std::string pipedOutputNotice(const std::string& program,
                              const std::vector<std::string>& arguments);

}  // namespace qvhost
