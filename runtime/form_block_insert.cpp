/*
 * Places a drawing file in model space as a block reference. The block table is asked first: a
 * block already there under the file's title is referenced as it stands, without opening the file.
 * Otherwise the file is read into a database of its own, wblock copies its model space entities
 * into a second one, and that copy becomes the block. The reference comes last, since it needs the
 * block's id.
 */
#include "runtime/form_block_insert.h"

#include <memory>
#include <vector>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/database_transfer.h"
#include "host/db/dictionary.h"
#include "host/dxf/dxf_reader.h"
#include "host/editor/file_search.h"
#include "host/editor/session.h"
#include "host/os/paths.h"
#include "host/ui/dcl_functions.h"

namespace qv {
namespace {

using host::ErrorStatus;
using host::db::Database;
using host::db::ObjectId;

Database* workingDrawing() {
  // The exists test comes first so that current() is not asked for without a session; callers then
  // meet one null.
  return host::editor::Session::exists() ? host::editor::Session::current().workingDatabase()
                                         : nullptr;
}

// What hangs in an entity's extension dictionary goes with the entity.
void holdExtensionEntries(Database& file, const std::vector<ObjectId>& entities) {
  for (ObjectId id : entities) {
    const host::db::DbObject* entity = file.peek(id);
    host::db::Dictionary* dict = nullptr;
    // An entity without an extension dictionary, or one whose dictionary does not open for
    // writing, is passed over and still copied.
    if (entity && !entity->extensionDictionary().isNull() &&
        file.open(dict, entity->extensionDictionary(), host::db::OpenMode::kForWrite) ==
            ErrorStatus::eOk) {
      dict->setHardOwner(true);
      dict->close();
    }
  }
}

}  // namespace

bool appendBlockReference(ObjectId block, const std::string& layer,
                          const host::geom::Point3d& point, double scale,
                          BlockInsertNotice notice) {
  Database* db = workingDrawing();
  if (!db) return false;
  auto reference = std::make_unique<host::db::BlockReference>(block, point);
  // Defaults go in before the explicit values, so that the rotation, scale and layer set below are
  // the ones that stand.
  reference->setDatabaseDefaults(*db);
  reference->setRotation(0);
  reference->setScaleFactors({scale, scale, scale});
  // The reference is not in the drawing yet: its layer is given by id.
  const ObjectId layerId = db->findRecord(Database::kLayerTable, layer);
  if (layerId.isNull() || reference->setLayer(layerId) != ErrorStatus::eOk) return false;
  ObjectId id;
  if (db->appendEntity(std::move(reference), id, db->modelSpaceId()) != ErrorStatus::eOk) {
    notice("ERROR: Could not append entity to ModelSpace.");
    return false;
  }
  return true;
}

bool insertDrawingAsBlock(const std::string& path, const std::string& layer,
                          const host::geom::Point3d& point, double scale,
                          BlockInsertNotice notice) {
  Database* db = workingDrawing();
  if (!db) {
    notice("Block Table 읽기 실패.!");
    return false;
  }
  const std::string name = host::os::fileTitle(path);
  if (const ObjectId block = db->findRecord(Database::kBlockTable, name); !block.isNull())
    return appendBlockReference(block, layer, point, scale, notice);

  const std::filesystem::path file = host::editor::findDrawingFile(path);
  host::dxf::ReadResult read;
  // With no file found, read keeps its null db, so a missing file and a failed read end in the
  // same alert.
  if (!file.empty()) read = host::dxf::readDxfFile(file);
  if (!read.db) {
    host::ui::alert("Error reading DWG!");
    return false;
  }
  const std::vector<ObjectId> entities = read.db->modelSpaceEntities();
  holdExtensionEntries(*read.db, entities);
  if (entities.empty()) {
    host::ui::alert("No entities found in model space of DWG");
    return false;
  }
  std::unique_ptr<Database> copied = host::db::wblock(*read.db, entities, {0, 0, 0});
  if (!copied) {
    host::ui::alert("wblock failed!");
    return false;
  }
  // The ids in entities belong to this database and must not be used after the reset; the
  // insertion works from copied.
  read.db.reset();
  ObjectId block;
  // A file that places a block of its own name is refused here: it would insert itself.
  if (host::db::insertAsBlock(*db, name, *copied, block) != ErrorStatus::eOk) {
    host::ui::alert("insert failed!");
    return false;
  }
  return appendBlockReference(block, layer, point, scale, notice);
}

}  // namespace qv
