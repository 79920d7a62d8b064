// Writing a plot: the SVG picture as it is, or as PDF (rsvg-convert) for a ".pdf" name.
#pragma once

#include <filesystem>
#include <string>

#include "host/base/status.h"

namespace host::commands {

// Writes `svg` to `path`, converted to PDF when the name ends in ".pdf"; `error` says why
// the converter failed.
ErrorStatus writePlotFile(const std::string& svg, const std::filesystem::path& path,
                          std::string& error);

}  // namespace host::commands
