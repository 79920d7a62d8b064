#include "host/db/entity_copy.h"

#include "host/db/complex_entity.h"
#include "host/db/list_filer.h"
#include "host/db/object_factory.h"

namespace host::db {

std::unique_ptr<Entity> detachedCopy(const Entity& source) {
  // A kind whose parts live in other objects is copied through its own groups only, without
  // the ids of its parts; the others are cloned whole.
  if (!objectCast<ComplexEntity>(&source)) {
    std::unique_ptr<DbObject> clone = source.clone();
    clone->detachClone();
    return std::unique_ptr<Entity>(static_cast<Entity*>(clone.release()));
  }
  std::unique_ptr<DbObject> fresh = ObjectFactory::instance().make(source.dxfName());
  auto* entity = dynamic_cast<Entity*>(fresh.get());
  if (!entity) return nullptr;
  ListFiler out(source.database());
  source.dxfOutFields(out);
  ListFiler in(source.database(), std::move(out.values()));
  entity->dxfInFields(in);
  if (!source.xdata().empty()) entity->xdata() = source.xdata();
  fresh.release();
  return std::unique_ptr<Entity>(entity);
}

std::unique_ptr<Entity> makeEntity(std::string_view dxfName, const TypedValues& groups,
                                   Database* db) {
  std::unique_ptr<DbObject> fresh = ObjectFactory::instance().make(dxfName);
  auto* entity = dynamic_cast<Entity*>(fresh.get());
  if (!entity) return nullptr;
  ListFiler in(db, groups);
  entity->dxfInFields(in);
  fresh.release();
  return std::unique_ptr<Entity>(entity);
}

void appendTransformedCopies(const Entity& source, const geom::Matrix3d& m,
                             std::vector<std::unique_ptr<Entity>>& out) {
  auto* complex = dynamic_cast<const ComplexEntity*>(&source);
  if (complex && complex->geometryInSubEntities()) {
    std::vector<std::unique_ptr<Entity>> pieces;
    if (source.explode(pieces) != ErrorStatus::eOk) return;
    for (auto& p : pieces)
      if (p->transformBy(m) == ErrorStatus::eOk) out.push_back(std::move(p));
    return;
  }
  std::unique_ptr<Entity> copy = detachedCopy(source);
  if (copy && copy->transformBy(m) == ErrorStatus::eOk) out.push_back(std::move(copy));
}

}  // namespace host::db
