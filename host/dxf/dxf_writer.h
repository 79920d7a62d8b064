// Writing a drawing as an ASCII DXF file: R2000 (AC1015) with strings in the drawing's code
// page, or R2018 (AC1032) with strings in UTF-8 (a drawing read from an R2007, R2010 or R2013
// file is written in that layout under its own version, AC1021, AC1024 or AC1027).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/base/status.h"
#include "host/db/database.h"

namespace host::dxf {

enum class DxfVersion {
  kAsDrawing,  // the family of the file the drawing was read from (see defaultVersion)
  kR2000,
  kR2018,
};

// What a drawing is saved as by default: R2018 when it was read from an R2004 or later file
// (true colours and any character survive; R2007, R2010 and R2013 keep their version), else
// R2000; drawings made here are R2000 with ANSI_949 ($ACADVER and $DWGCODEPAGE of the header
// say which).
DxfVersion defaultVersion(const db::Database& db);
// "R2000", "2000", "AC1015", "R2018", "2018", "AC1032" (any case); nullopt for anything else.
std::optional<DxfVersion> parseDxfVersion(std::string_view text);

// How a file is written: the same bytes whatever the options.
struct WriteOptions {
  // Blocks of this many entities or more are formatted on threads, as is the measuring of the
  // model space for the header's extents.
  std::size_t threadedFrom = 20000;
  // Those threads; 0: one for each core the process may run on, at most eight.
  unsigned threads = 0;
  // The entities a thread formats at a time.
  std::size_t chunk = 2048;
  // writeDxfFile: run once the new file is whole on disk, just before it replaces the old one.
  std::function<void()> beforeReplace;
};

// Replaces out with the whole file. Erased objects, and objects owned by them, are left out;
// references to them are written as null handles.
ErrorStatus writeDxf(const db::Database& db, std::string& out,
                     DxfVersion version = DxfVersion::kAsDrawing, const WriteOptions& options = {});

// Writes the file beside path under a temporary name, as it is formatted, and renames it over
// path, so that a failed save leaves the old file as it was.
ErrorStatus writeDxfFile(const db::Database& db, const std::filesystem::path& path,
                         DxfVersion version = DxfVersion::kAsDrawing,
                         const WriteOptions& options = {});

}  // namespace host::dxf
