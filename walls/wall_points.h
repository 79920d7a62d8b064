// Points between the prompts (current UCS) and the wall routines (world plan, Z 0).
#pragma once

#include "host/geom/point.h"
#include "rxCoordSystems.h"
#include "rxScaleTolerance.h"

namespace qv::walls {

inline host::geom::Point3d WallPlanPoint(const host::geom::Point3d& ucs) {
  host::geom::Point3d w = rxUcsToWcsPoint(ucs);
  w.z = 0;
  return w;
}

inline host::geom::Point3d WallUcsPoint(const host::geom::Point3d& world) {
  return rxWcsToUcsPoint(world);
}

// Equal within the tolerance of the coordinates' size.
inline bool SameWallPoint(const host::geom::Point3d& a, const host::geom::Point3d& b) {
  return a.distanceTo(b) <= rxToleranceAt({a, b});
}

}  // namespace qv::walls
