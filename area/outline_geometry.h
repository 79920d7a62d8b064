// Plane measures of the area tools' outlines: lengths in the XY plane and the corner angle as
// the decomposition compares it.
#pragma once

#include <cmath>

#include "host/geom/point.h"
#include "runtime/entity_helpers.h"

namespace qv::area {

inline double flatDistance(const host::geom::Point3d& a, const host::geom::Point3d& b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// The angle at `at` between its two edges, 0 to 180 degrees, rounded to 4 decimals: a right
// corner reads 90 exactly.
inline double cornerDegrees(const host::geom::Point3d& prev, const host::geom::Point3d& at,
                            const host::geom::Point3d& next) {
  return RoundToDecimals(RadiansToDegrees(TurnAngle(prev, at, next)), 4);
}

}  // namespace qv::area
