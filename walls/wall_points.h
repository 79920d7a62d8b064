// Points between the prompts (current UCS) and the wall routines (world plan, Z 0).
#pragma once

#include "host/geom/point.h"
#include "rxCoordSystems.h"
#include "rxScaleTolerance.h"

namespace qv::walls {

inline host::geom::Point3d wallPlanPoint(const host::geom::Point3d& ucs) {
  host::geom::Point3d w = rxUcsToWcsPoint(ucs);
  w.z = 0;
  return w;
}

inline host::geom::Point3d wallUcsPoint(const host::geom::Point3d& world) {
  return rxWcsToUcsPoint(world);
}

// Equal within the tolerance of the coordinates' size.
inline bool sameWallPoint(const host::geom::Point3d& a, const host::geom::Point3d& b) {
  return a.distanceTo(b) <= rxToleranceAt({a, b});
}

}  // namespace qv::walls
