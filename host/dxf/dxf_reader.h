// Reading a drawing from an ASCII DXF file (R12 to R2018; code page and UTF-8 files).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/database.h"
#include "host/dxf/dxf_error.h"

namespace host::dxf {

struct ReadResult {
  std::unique_ptr<db::Database> db;  // null when error is set
  std::optional<DxfError> error;
  std::vector<std::string> warnings;  // what was skipped or repaired, in Korean
};

// Builds a new database from the whole file held in bytes. The database comes back only when
// the file was read to its EOF without fault; it has indexing on and an empty undo journal.
ReadResult readDxf(std::string_view bytes);
ReadResult readDxfFile(const std::filesystem::path& path);

}  // namespace host::dxf
