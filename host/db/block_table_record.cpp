#include "host/db/block_table_record.h"

#include <algorithm>

#include "host/db/database.h"
#include "host/db/entity.h"

namespace host::db {

bool BlockTableRecord::isLayout() const {
  std::string n = upperAscii(name());
  return n == "*MODEL_SPACE" || n.rfind("*PAPER_SPACE", 0) == 0;
}

ErrorStatus BlockTableRecord::appendEntity(std::unique_ptr<Entity> entity, ObjectId& id) {
  id = ObjectId();
  if (!entity) return ErrorStatus::eInvalidInput;
  if (!isWriteEnabled()) return ErrorStatus::eNotOpenForWrite;
  Database* db = database();
  if (!db) return ErrorStatus::eNotInDatabase;
  if (entity->layerId().isNull()) entity->setLayer(db->layerZero());
  if (entity->linetypeId().isNull()) entity->setLinetype(db->byLayerLinetype());
  entity->setPaperSpace(objectId() == db->paperSpaceId());
  ErrorStatus es = db->addObject(std::move(entity), objectId(), id);
  if (es != ErrorStatus::eOk) return es;
  entities_.push_back(id);
  return db->peekMutable(id)->close();
}

void BlockTableRecord::removeEntity(ObjectId id) {
  entities_.erase(std::remove(entities_.begin(), entities_.end(), id), entities_.end());
}

std::vector<ObjectId> BlockTableRecord::blockReferences() const {
  std::vector<ObjectId> out;
  const Database* db = database();
  if (!db) return out;
  for (std::uint32_t slot = 1; slot < db->slotCount(); ++slot) {
    ObjectId id(const_cast<Database*>(db), slot);
    const DbObject* o = db->peek(id);
    if (!o || o->isErased()) continue;
    if (std::string_view(o->dxfName()) != "INSERT") continue;
    const FieldTable& t = o->fieldTable();
    if (const Field* f = findField(t, 2)) {
      if (equalsNoCase(f->get(*o, db).str(), name())) out.push_back(id);
    }
  }
  return out;
}

const FieldTable& BlockTableRecord::recordFields() const {
  static const FieldTable table{{"AcDbBlockTableRecord", {}}};
  return table;
}

void BlockTableRecord::remapReferences(const std::function<ObjectId(ObjectId)>& map) {
  SymbolTableRecord::remapReferences(map);
  for (ObjectId& e : entities_) e = map(e);
  layoutId = map(layoutId);
}

}  // namespace host::db
