/*
 * Builds entities that belong to no database yet, either by duplicating an existing one or by
 * reading group codes into a fresh object from the factory. appendTransformedCopies sits on top:
 * it explodes complex entities whose geometry lies in their parts, copies the others through
 * detachedCopy, and falls back to ellipseOf when a circle or an arc refuses the matrix. Results
 * are handed over as unique_ptr, and the source is taken const throughout.
 */
#include "host/db/entity_copy.h"

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/complex_entity.h"
#include "host/db/ellipse.h"
#include "host/db/list_filer.h"
#include "host/db/object_factory.h"
#include "host/geom/ucs.h"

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
  // The cast pointer refers to the same object, so ownership leaves fresh only here, after the
  // last early return that would have to free it.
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

namespace {

// The ellipse a circle or an arc is, axes along its own; null for other kinds.
std::unique_ptr<Ellipse> ellipseOf(const Entity& e) {
  double radius = 0, start = 0, end = geom::kTwoPi;
  geom::Point3d center;
  geom::Vector3d normal;
  if (auto* arc = dynamic_cast<const Arc*>(&e)) {
    radius = arc->radius();
    center = arc->center();
    normal = arc->normal();
    start = arc->startAngle();
    end = arc->endAngle();
  } else if (auto* circle = dynamic_cast<const Circle*>(&e)) {
    radius = circle->radius();
    center = circle->center();
    normal = circle->normal();
  } else {
    return nullptr;
  }
  // The centre is given in the axes derived from the normal, so it is turned to world coordinates.
  // With xAxis * radius as major axis and ratio 1.0, angles serve unchanged as ellipse parameters:
  // an arc of radius 5 from 0 to pi/2 gives a major axis of length 5 and the same range.
  const geom::OcsAxes axes = geom::ocsAxes(normal);
  return std::make_unique<Ellipse>(geom::ocsToWcs(center, normal), axes.zAxis, axes.xAxis * radius,
                                   1.0, start, end);
}

}  // namespace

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
  if (!copy) return;
  if (copy->transformBy(m) == ErrorStatus::eOk) {
    out.push_back(std::move(copy));
    return;
  }
  // A circle or an arc under an uneven scale is an ellipse.
  if (std::unique_ptr<Ellipse> ellipse = ellipseOf(source)) {
    // The ellipse is built from the source, not from the copy that refused the matrix, so
    // properties and extended data have to be brought over again.
    source.copyPropertiesTo(*ellipse);
    if (!source.xdata().empty()) ellipse->xdata() = source.xdata();
    if (ellipse->transformBy(m) == ErrorStatus::eOk) out.push_back(std::move(ellipse));
  }
}

}  // namespace host::db
