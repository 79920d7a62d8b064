// Exact bounding boxes of circular and elliptical arcs in space.
#pragma once

#include "host/geom/extents.h"
#include "host/geom/point.h"

namespace host::db {

// The counter-clockwise sweep from start to end in (0, 2pi]; equal angles give a full turn.
double arcSweep(double start, double end);

// Adds the box of c + u cos t + v sin t for t running counter-clockwise from start to end
// (the extremes of each coordinate, not a sampling).
void addEllipticArcExtents(geom::Extents3d& box, const geom::Point3d& c, const geom::Vector3d& u,
                           const geom::Vector3d& v, double start, double end);

}  // namespace host::db
