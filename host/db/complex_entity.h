// The base of entities that own a run of sub-entities closed by a SEQEND: POLYLINE with its
// VERTEXes, INSERT with its ATTRIBs.
#pragma once

#include <vector>

#include "host/db/entity.h"

namespace host::db {

class ComplexEntity : public Entity {
 public:
  ComplexEntity* asComplexEntity() override { return this; }
  // Sub-entities in order, and the SEQEND that closes them (null until the first one).
  const std::vector<ObjectId>& subEntities() const { return subs_; }
  ObjectId seqEnd() const { return seqEnd_; }
  // For readers, which add the sub-entities with this entity as owner.
  void attachSubEntity(ObjectId id) { subs_.push_back(id); }
  void setSeqEnd(ObjectId id) { seqEnd_ = id; }

  // Erases or unerases this entity with its sub-entities and SEQEND (open for write).
  ErrorStatus erase(bool erasing = true) override;
  static ErrorStatus eraseWithSubEntities(DbObject& object, bool erasing = true);
  // Sets the layer of `entity` (open for write) and, for a POLYLINE or an INSERT, of its
  // sub-entities and SEQEND, each opened for write (erased ones skipped); the first failure.
  static ErrorStatus setLayerWithSubEntities(Entity& entity, ObjectId layer);

  // True when this kind's geometry lives in its sub-entities (POLYLINE): a copy without them
  // has none.
  virtual bool geometryInSubEntities() const = 0;

  void remapReferences(const std::function<ObjectId(ObjectId)>& map) override;

 protected:
  ComplexEntity() = default;
  ComplexEntity(const ComplexEntity&) = default;

  // Adds `sub` to the database with this entity as owner, after the others, with this
  // entity's properties; makes the SEQEND on first need. This entity must be open for write
  // and in a database.
  ErrorStatus appendSubEntity(std::unique_ptr<Entity> sub, ObjectId& id);
  // Opens each sub-entity for write and hands it to `fn`; stops at the first failure.
  template <class T, class Fn>
  ErrorStatus forEachSubEntityForWrite(Fn fn) const;
  // Applies `m` to every sub-entity through its own transformBy.
  ErrorStatus transformSubEntities(const geom::Matrix3d& m) const;

 private:
  std::vector<ObjectId> subs_;
  ObjectId seqEnd_;
};

}  // namespace host::db

#include "host/db/database.h"

namespace host::db {

template <class T, class Fn>
ErrorStatus ComplexEntity::forEachSubEntityForWrite(Fn fn) const {
  Database* db = database();
  if (!db) return ErrorStatus::eOk;
  for (ObjectId id : subs_) {
    T* sub = nullptr;
    ErrorStatus es = db->open(sub, id, OpenMode::kForWrite);
    if (es == ErrorStatus::eWasErased || es == ErrorStatus::eNotThatKindOfClass) continue;
    if (es != ErrorStatus::eOk) return es;
    es = fn(*sub);
    sub->close();
    if (es != ErrorStatus::eOk) return es;
  }
  return ErrorStatus::eOk;
}

}  // namespace host::db
