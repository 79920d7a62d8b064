// Writing a plot: the SVG picture as it is, or as PDF (rsvg-convert) for a ".pdf" name; a
// print job's pages the same way.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/base/status.h"

namespace host::render {

// Writes `svg` to `path`, converted to PDF when the name ends in ".pdf"; `error` says why
// the converter failed.
ErrorStatus writePlotFile(const std::string& svg, const std::filesystem::path& path,
                          std::string& error);

// Writes pages (each a whole SVG picture): one PDF page each for a ".pdf" name, else one SVG
// with the pages one below the other, a gap between them, each in a group "page-N".
ErrorStatus writePlotPages(const std::vector<std::string>& pages, const std::filesystem::path& path,
                           std::string& error);
std::string stackPages(const std::vector<std::string>& pages);

}  // namespace host::render
