// Writing a drawing as an ASCII DXF file: R2000 (AC1015), strings in code page 949.
#pragma once

#include <filesystem>
#include <string>

#include "host/base/status.h"
#include "host/db/database.h"

namespace host::dxf {

// Replaces out with the whole file. Erased objects, and objects owned by them, are left out;
// references to them are written as null handles.
ErrorStatus writeDxf(const db::Database& db, std::string& out);

// Writes the file beside path under a temporary name and renames it over path, so that a
// failed save leaves the old file as it was.
ErrorStatus writeDxfFile(const db::Database& db, const std::filesystem::path& path);

}  // namespace host::dxf
