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
  // What module objects said of their own data as they read it (each kept as a proxy), as
  // they said it.
  std::vector<std::string> objectErrors;
};

// How a file is read: the same drawing, warnings and faults whatever the options.
struct ReadOptions {
  // Files of this size or more decode their ENTITIES section on threads of their own.
  std::size_t threadedFrom = std::size_t(8) << 20;
  // Threads decoding it; 0: two fewer than the cores the process may use, from 2 to 6 (none on
  // one core).
  unsigned threads = 0;
  // The text each thread decodes at a time, cut before a group 0; 0: 64 KB for six threads,
  // larger for fewer.
  std::size_t pieceBytes = 0;
};

// Builds a new database from the whole file held in bytes. The database comes back only when
// the file was read to its EOF without fault; it has indexing on and an empty undo journal.
ReadResult readDxf(std::string_view bytes, const ReadOptions& options = {});
ReadResult readDxfFile(const std::filesystem::path& path, const ReadOptions& options = {});

}  // namespace host::dxf
