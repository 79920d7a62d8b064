/*
 * Supplies two stateless point helpers for the wall engine; the meeting point is found in plan,
 * and z is merely carried over from a.
 */
#include "legacy/walltool/engine_points.h"

#include "host/geom/intersect.h"

namespace qv::legacy {

bool IsAnyCoordPositive(const host::geom::Point3d& p) {
  return p.x > 0 || p.y > 0 || p.z > 0;
}

std::optional<host::geom::Point3d> linesMeet(const host::geom::Point3d& a,
                                             const host::geom::Point3d& b,
                                             const host::geom::Point3d& c,
                                             const host::geom::Point3d& d) {
  // Two equal points give no direction, so they are refused before a line is built through them.
  if (a.distanceTo(b) == 0 || c.distanceTo(d) == 0) return std::nullopt;
  const host::geom::Intersection2d hit =
      host::geom::intersect(host::geom::Line2d::through(a.to2d(), b.to2d()),
                            host::geom::Line2d::through(c.to2d(), d.to2d()));
  if (hit.count() != 1) return std::nullopt;
  return host::geom::Point3d(hit.points[0].x, hit.points[0].y, a.z);
}

}  // namespace qv::legacy
