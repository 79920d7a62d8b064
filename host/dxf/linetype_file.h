// Linetype definition files (.lin): reading the simple definitions, finding the host's support
// files, and loading a definition into a drawing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/status.h"

namespace host::db {
class Database;
}

namespace host::dxf {

struct LinetypeDefinition {
  std::string name;
  std::string description;
  std::vector<double> dashes;  // > 0 dash, < 0 gap, 0 dot
};

// "*NAME,description" followed by "A,dash,gap,..." lines; ";" starts a comment line. Complex
// elements in brackets are skipped; a definition without its "A" line is dropped.
std::vector<LinetypeDefinition> parseLinetypeFile(std::string_view text);
std::optional<std::vector<LinetypeDefinition>> readLinetypeFile(const std::filesystem::path& path);

// Adds the linetype to the drawing, or gives an existing one of that name the definition.
ErrorStatus loadLinetype(db::Database& db, const LinetypeDefinition& def);
// Loads the linetype `name` (any case) from the file (found without regard to case) into the
// drawing: eOk; eFileNotFound when the file cannot be read; eKeyNotFound when it does not
// define the name; else the status of loadLinetype.
ErrorStatus loadLinetypeFromFile(db::Database& db, std::string_view name,
                                 const std::filesystem::path& file);

}  // namespace host::dxf
