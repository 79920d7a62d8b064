// A drawing file read into a temporary database and inserted as a block.
#include "runtime/drawing_block.h"

#include "host/db/block_cycles.h"
#include "host/db/database.h"
#include "host/db/database_transfer.h"
#include "host/dxf/dxf_reader.h"
#include "host/editor/file_search.h"
#include "host/editor/session.h"
#include "host/os/paths.h"

namespace qv {

host::db::ObjectId blockFromDrawingFile(const std::string& path) {
  using host::db::Database;
  if (!host::editor::Session::exists()) return {};
  Database* db = host::editor::Session::current().workingDatabase();
  if (!db) return {};
  const std::string name = host::os::fileTitle(path);
  if (name.empty()) return {};
  if (host::db::ObjectId existing = db->findRecord(Database::kBlockTable, name); !existing.isNull())
    return existing;
  const std::filesystem::path file = host::editor::findDrawingFile(path);
  if (file.empty()) return {};
  host::dxf::ReadResult read = host::dxf::readDxfFile(file);
  if (!read.db) return {};
  const host::db::ObjectId namesake = read.db->findRecord(Database::kBlockTable, name);
  if (host::db::blockReaches(*read.db, read.db->modelSpaceId(), namesake)) return {};
  host::db::ObjectId block;
  if (host::db::insertAsBlock(*db, name, *read.db, block) != host::ErrorStatus::eOk) return {};
  return block;
}

}  // namespace qv
