#include "host/commands/ucs_placement.h"

#include <cmath>

#include "host/commands/draw_helpers.h"
#include "host/editor/coord_trans.h"
#include "host/geom/angle.h"

namespace host::commands {

geom::CoordSystem userSystem() {
  return editor::currentUcs();
}

geom::Point3d ucsToWorld(const geom::Point3d& p) {
  return userSystem().toWorld(p);
}

geom::Point3d worldToUcs(const geom::Point3d& p) {
  return userSystem().fromWorld(p);
}

geom::Vector3d ucsVectorToWorld(const geom::Vector3d& v) {
  return userSystem().vectorToWorld(v);
}

double ucsAngleToWorld(double angle) {
  if (userSystem().isWorld()) return angle;
  geom::Vector3d d = ucsVectorToWorld({std::cos(angle), std::sin(angle), 0});
  return geom::normalizeAngle(std::atan2(d.y, d.x));
}

double worldAngleToUcs(double angle) {
  if (userSystem().isWorld()) return angle;
  geom::Vector3d d = userSystem().vectorFromWorld({std::cos(angle), std::sin(angle), 0});
  return geom::normalizeAngle(std::atan2(d.y, d.x));
}

geom::Matrix3d worldTransformOf(const geom::Matrix3d& inUcs) {
  const geom::CoordSystem ucs = userSystem();
  if (ucs.isWorld()) return inUcs;
  return ucs.toWorldMatrix() * inUcs * ucs.fromWorldMatrix();
}

void placeFromUcs(db::Entity& e) {
  const geom::CoordSystem ucs = userSystem();
  if (!ucs.isWorld()) e.transformBy(ucs.toWorldMatrix());
}

db::ObjectId addFromUcs(std::unique_ptr<db::Entity> entity) {
  placeFromUcs(*entity);
  return addToCurrentSpace(std::move(entity));
}

}  // namespace host::commands
