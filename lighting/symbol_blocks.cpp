// The block helpers of the lighting module: a symbol drawing as a block, its references, and
// the block a reference points at.
#include <memory>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/editor/session.h"
#include "lighting/lumark.h"
#include "runtime/drawing_block.h"

namespace qv::lumark {

namespace {

using host::ErrorStatus;
using host::db::BlockReference;
using host::db::Database;
using host::db::ObjectId;
using host::db::OpenMode;

Database* blockDatabase() {
  if (!host::editor::Session::exists()) return nullptr;
  return host::editor::Session::current().workingDatabase();
}

}  // namespace

ObjectId LoadSymbolBlock(const std::string& path) {
  return qv::blockFromDrawingFile(path);
}

ObjectId AddToModelSpace(std::unique_ptr<host::db::Entity> entity) {
  Database* db = blockDatabase();
  ObjectId id;
  if (!db || !entity) return id;
  if (db->appendEntity(std::move(entity), id, db->modelSpaceId()) != ErrorStatus::eOk) return {};
  return id;
}

ObjectId InsertSymbolReference(const std::string& path, const host::geom::Point3d& position,
                               const std::string& layer, int color,
                               const host::geom::Point3d& scales, double rotation) {
  const ObjectId block = LoadSymbolBlock(path);
  Database* db = blockDatabase();
  if (block.isNull() || !db) return {};
  auto reference = std::make_unique<BlockReference>(block, position);
  reference->setDatabaseDefaults(*db);
  reference->setRotation(rotation);
  if (!db->findRecord(Database::kLayerTable, layer).isNull()) reference->setLayer(layer);
  reference->setColorIndex(color);
  reference->setScaleFactors({scales.x, scales.y, scales.z});
  return AddToModelSpace(std::move(reference));
}

std::string GetBlockNameOfObject(ObjectId id) {
  Database* db = blockDatabase();
  if (!db) return {};
  const ObjectId block = GetBlockIdOfObject(id);
  return block.isNull() ? std::string() : db->recordName(block);
}

ObjectId GetBlockIdOfObject(ObjectId id) {
  Database* db = blockDatabase();
  BlockReference* reference = nullptr;
  if (!db || db->open(reference, id, OpenMode::kForRead) != ErrorStatus::eOk) return {};
  const ObjectId block = reference->blockTableRecord();
  reference->close();
  return block;
}

bool ReplaceReferenceBlock(ObjectId id, ObjectId block) {
  Database* db = blockDatabase();
  BlockReference* reference = nullptr;
  if (!db || block.isNull() || db->open(reference, id, OpenMode::kForWrite) != ErrorStatus::eOk)
    return false;
  reference->setBlockTableRecord(block);
  reference->close();
  return true;
}

}  // namespace qv::lumark
