/*
 * Carries plane geometry through a matrix by way of world space. A point or angle is turned into
 * world coordinates with the old normal, moved, and read back in the axes of the new normal. The
 * new normal therefore has to be worked out first, by transformedNormal, and handed to the point
 * and angle functions.
 */
#include "host/db/ocs_transform.h"

#include <cmath>

#include "host/geom/angle.h"
#include "host/geom/ucs.h"

namespace host::db {

namespace {
geom::Vector3d unitOrZ(const geom::Vector3d& n) {
  geom::Vector3d u = n.normal();
  return u.length() == 0 ? geom::Vector3d::zAxis() : u;
}
}  // namespace

geom::Vector3d transformedNormal(const geom::Matrix3d& m, const geom::Vector3d& normal) {
  geom::OcsAxes axes = geom::ocsAxes(normal);
  geom::Vector3d plane = m.applyVector(axes.xAxis).cross(m.applyVector(axes.yAxis)).normal();
  geom::Vector3d image = m.applyVector(unitOrZ(normal));
  // A matrix that flattens the plane leaves no cross product, so the moved normal stands in, or Z
  // when that vanishes too.
  if (plane.length() == 0) return unitOrZ(image);
  // Mirroring X with normal Z gives the cross product (0, 0, -1) but the moved normal (0, 0, 1),
  // so the result is flipped to +Z.
  return plane.dot(image) < 0 ? -plane : plane;
}

bool reversesOrientation(const geom::Matrix3d& m, const geom::Vector3d& normal) {
  geom::OcsAxes axes = geom::ocsAxes(normal);
  geom::Vector3d plane = m.applyVector(axes.xAxis).cross(m.applyVector(axes.yAxis));
  return plane.dot(m.applyVector(unitOrZ(normal))) < 0;
}

geom::Point3d transformOcsPoint(const geom::Matrix3d& m, const geom::Point3d& p,
                                const geom::Vector3d& normal, const geom::Vector3d& newNormal) {
  return geom::wcsToOcs(m.apply(geom::ocsToWcs(p, normal)), newNormal);
}

geom::Vector3d ocsDirection(double angle, const geom::Vector3d& normal) {
  return geom::ocsToWcs(geom::Vector3d(std::cos(angle), std::sin(angle), 0), normal);
}

double ocsAngleOf(const geom::Vector3d& worldDir, const geom::Vector3d& normal) {
  geom::Vector3d local = geom::wcsToOcs(worldDir, normal);
  // Leaving out local.z is the projection; a local (0, -2) gives -pi/2, which comes back as 3pi/2.
  return geom::normalizeAngle(std::atan2(local.y, local.x));
}

double transformOcsAngle(const geom::Matrix3d& m, double angle, const geom::Vector3d& normal,
                         const geom::Vector3d& newNormal) {
  return ocsAngleOf(m.applyVector(ocsDirection(angle, normal)), newNormal);
}

}  // namespace host::db
