#include "host/db/block_table_record.h"

#include <algorithm>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/list_filer.h"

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
    auto* ref = dynamic_cast<const BlockReference*>(o);  // MINSERT too
    if (ref && ref->blockTableRecord() == objectId()) out.push_back(id);
  }
  return out;
}

const FieldTable& BlockTableRecord::recordFields() const {
  static const FieldTable table = [] {
    Field layout = field<&BlockTableRecord::layoutId>(340, "layout");
    layout.isDefault = [](const DbObject& o) {
      return static_cast<const BlockTableRecord&>(o).layoutId.isNull();
    };
    return FieldTable{{"AcDbBlockTableRecord", {layout}}};
  }();
  return table;
}

void BlockTableRecord::dxfOutFields(DxfFiler& filer) const {
  filer.write(100, "AcDbSymbolTableRecord");
  filer.write(100, "AcDbBlockTableRecord");
  filer.write(2, name());
  writeFields(FieldTable{{nullptr, recordFields().front().fields}}, *this, filer);
}

void BlockTableRecord::dxfInFields(DxfFiler& filer) {
  // Later versions put insertion units in 70 (not the block flags), and explodability,
  // scalability and a preview picture in 280, 281 and 310: none of them is kept.
  TypedValues kept;
  TypedValue v;
  while (filer.next(v))
    if (v.code != 70 && v.code != 280 && v.code != 281 && v.code != 310)
      kept.push_back(std::move(v));
  ListFiler rest(filer.database(), std::move(kept));
  SymbolTableRecord::dxfInFields(rest);
}

void BlockTableRecord::remapReferences(const std::function<ObjectId(ObjectId)>& map) {
  SymbolTableRecord::remapReferences(map);
  for (ObjectId& e : entities_)
    e = map(e);
  layoutId = map(layoutId);
}

}  // namespace host::db
