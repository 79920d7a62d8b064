#include "forms/form_insert.h"

#include <memory>
#include <vector>

#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/database_transfer.h"
#include "host/db/dictionary.h"
#include "host/dxf/dxf_reader.h"
#include "host/editor/file_search.h"
#include "host/editor/session.h"
#include "host/os/paths.h"
#include "host/ui/dcl_functions.h"
#include "host/ui/host_dialogs.h"
#include "runtime/entity_helpers.h"

namespace qv::forms {

using host::db::BlockReference;
using host::db::Database;
using host::db::ObjectId;

namespace {

Database* drawing() {
  return host::editor::Session::exists() ? host::editor::Session::current().workingDatabase()
                                         : nullptr;
}

// The live references of a block placed in model or paper space, as a selection of all
// INSERTs of that name finds them.
std::vector<const BlockReference*> placedReferences(const Database& db, ObjectId block) {
  std::vector<const BlockReference*> out;
  const auto* record = host::db::objectCast<host::db::BlockTableRecord>(db.peek(block));
  if (!record) return out;
  for (ObjectId id : record->blockReferences()) {
    const auto* ref = host::db::objectCast<BlockReference>(db.peek(id));
    if (!ref || ref->isErased()) continue;
    const auto* owner = host::db::objectCast<host::db::BlockTableRecord>(db.peek(ref->ownerId()));
    if (owner && owner->isLayout()) out.push_back(ref);
  }
  return out;
}

}  // namespace

bool IsFormBlockOnDrawing(const std::string& formPathOrTitle) {
  Database* db = drawing();
  if (formPathOrTitle.empty() || !db) return false;
  const ObjectId block =
      db->findRecord(Database::kBlockTable, host::os::fileTitle(formPathOrTitle));
  return !block.isNull() && !placedReferences(*db, block).empty();
}

bool FindFormReference(const std::string& blockName, double scale) {
  Database* db = drawing();
  if (!db) return false;
  const ObjectId block = db->findRecord(Database::kBlockTable, blockName);
  if (block.isNull()) return false;
  for (const BlockReference* ref : placedReferences(*db, block))
    if (ref->scaleFactors().x == scale) return true;
  return false;
}

bool AddFormReference(ObjectId block, const std::string& layer, const host::geom::Point3d& point,
                      double scale) {
  Database* db = drawing();
  if (!db) return false;
  auto ref = std::make_unique<BlockReference>(block, point);
  ref->setDatabaseDefaults(*db);
  ref->setScaleFactors({scale, scale, scale});
  // The reference is not in the drawing yet: its layer is given by id.
  const ObjectId layerId = db->findRecord(Database::kLayerTable, layer);
  if (!layerId.isNull()) ref->setLayer(layerId);
  ObjectId id;
  if (AppendEntityToModelSpace(std::move(ref), id) != host::ErrorStatus::eOk) {
    host::ui::messageBox("ERROR: Could not append entity to ModelSpace.");
    return false;
  }
  return true;
}

bool InsertFormBlock(const std::string& formPath, const std::string& layer,
                     const host::geom::Point3d& point, double scale) {
  Database* db = drawing();
  if (!db) {
    host::ui::messageBox("Block Table 읽기 실패.!");
    return false;
  }
  const std::string name = host::os::fileTitle(formPath);
  if (const ObjectId block = db->findRecord(Database::kBlockTable, name); !block.isNull()) {
    if (FindFormReference(name, scale)) return false;
    return AddFormReference(block, layer, point, scale);
  }

  const std::filesystem::path file = host::editor::findDrawingFile(formPath);
  host::dxf::ReadResult read;
  if (!file.empty()) read = host::dxf::readDxfFile(file);
  if (!read.db) {
    host::ui::alert("Error reading DWG!");
    return false;
  }
  Database& form = *read.db;
  std::vector<ObjectId> entities = form.modelSpaceEntities();
  for (ObjectId id : entities) {
    // What hangs in an entity's extension dictionary goes with the entity.
    const host::db::DbObject* entity = form.peek(id);
    host::db::Dictionary* dict = nullptr;
    if (entity && !entity->extensionDictionary().isNull() &&
        form.open(dict, entity->extensionDictionary(), host::db::OpenMode::kForWrite) ==
            host::ErrorStatus::eOk) {
      dict->setHardOwner(true);
      dict->close();
    }
  }
  if (entities.empty()) {
    host::ui::alert("No entities found in model space of DWG");
    return false;
  }
  std::unique_ptr<Database> copied = host::db::wblock(form, entities, {0, 0, 0});
  if (!copied) {
    host::ui::alert("wblock failed!");
    return false;
  }
  ObjectId block;
  if (host::db::insertAsBlock(*db, name, *copied, block) != host::ErrorStatus::eOk) {
    host::ui::alert("insert failed!");
    return false;
  }
  return AddFormReference(block, layer, point, scale);
}

}  // namespace qv::forms
