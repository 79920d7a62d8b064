// Where INSERT, MINSERT and XREF find a block: a block of the drawing, or a drawing file that
// defines it ("name", "path", "name=path").
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "host/base/status.h"
#include "host/db/database.h"

namespace host::commands {

struct BlockRequest {
  std::string blockName;
  std::string path;       // the file that defines the block; empty for a block of the drawing
  bool redefine = false;  // "name=path": the file replaces an existing definition
};

// "name" names a block (or, when the drawing has none of that name, the file "name.dwg");
// a text with a folder or a ".dwg"/".dxf" extension names a file whose title is the block name;
// "name=path" redefines, "name=" takes the path from the name.
BlockRequest parseBlockRequest(std::string_view answer, const db::Database& db);

// Replaces the definition of `blockId` with `source`'s model space, keeping the record (and so
// every insert of it); the origin becomes the source's INSBASE.
ErrorStatus redefineBlock(db::Database& db, db::ObjectId blockId, const db::Database& source);

// The block an INSERT answer names, defined or redefined from its file when needed. Null with
// the host's message printed when there is neither block nor file.
db::ObjectId resolveBlock(std::string_view answer);

}  // namespace host::commands
