#include "host/db/complex_entity.h"

#include "host/db/seqend.h"

namespace host::db {

ErrorStatus ComplexEntity::appendSubEntity(std::unique_ptr<Entity> sub, ObjectId& id) {
  id = ObjectId();
  if (!sub) return ErrorStatus::eInvalidInput;
  Database* db = database();
  if (!db) return ErrorStatus::eNotInDatabase;
  if (!isWriteEnabled()) return ErrorStatus::eNotOpenForWrite;
  copyPropertiesTo(*sub);
  ErrorStatus es = db->addObject(std::move(sub), objectId(), id);
  if (es != ErrorStatus::eOk) return es;
  db->peekMutable(id)->close();
  subs_.push_back(id);
  if (seqEnd_.isNull()) {
    auto end = std::make_unique<SequenceEnd>();
    copyPropertiesTo(*end);
    ObjectId endId;
    if (db->addObject(std::move(end), objectId(), endId) == ErrorStatus::eOk) {
      db->peekMutable(endId)->close();
      seqEnd_ = endId;
    }
  }
  return ErrorStatus::eOk;
}

ErrorStatus ComplexEntity::erase(bool erasing) {
  ErrorStatus es = DbObject::erase(erasing);
  if (es != ErrorStatus::eOk) return es;
  Database* db = database();
  if (!db) return ErrorStatus::eOk;
  std::vector<ObjectId> parts = subs_;
  if (!seqEnd_.isNull()) parts.push_back(seqEnd_);
  for (ObjectId id : parts) {
    DbObject* part = nullptr;
    if (db->openObject(part, id, OpenMode::kForWrite, true) != ErrorStatus::eOk) continue;
    if (part->isErased() != erasing) part->erase(erasing);
    part->close();
  }
  return ErrorStatus::eOk;
}

ErrorStatus ComplexEntity::eraseWithSubEntities(DbObject& object, bool erasing) {
  if (auto* complex = dynamic_cast<ComplexEntity*>(&object)) return complex->erase(erasing);
  return object.erase(erasing);
}

ErrorStatus ComplexEntity::setLayerWithSubEntities(Entity& entity, ObjectId layer) {
  if (ErrorStatus es = entity.setLayer(layer); es != ErrorStatus::eOk) return es;
  auto* complex = dynamic_cast<ComplexEntity*>(&entity);
  if (!complex) return ErrorStatus::eOk;
  ErrorStatus es =
      complex->forEachSubEntityForWrite<Entity>([&](Entity& sub) { return sub.setLayer(layer); });
  Entity* end = nullptr;
  Database* db = entity.database();
  if (es != ErrorStatus::eOk || !db || complex->seqEnd_.isNull() ||
      db->open(end, complex->seqEnd_, OpenMode::kForWrite) != ErrorStatus::eOk)
    return es;
  es = end->setLayer(layer);
  end->close();
  return es;
}

ErrorStatus ComplexEntity::transformSubEntities(const geom::Matrix3d& m) const {
  return forEachSubEntityForWrite<Entity>([&](Entity& e) { return e.transformBy(m); });
}

void ComplexEntity::remapReferences(const std::function<ObjectId(ObjectId)>& map) {
  Entity::remapReferences(map);
  for (ObjectId& id : subs_)
    id = map(id);
  seqEnd_ = map(seqEnd_);
}

}  // namespace host::db
