// Point tolerances that grow with the size of the coordinates: a drawing placed at site
// coordinates (1e6 to 1e8 mm) carries rounding far above the global tolerance.
#pragma once

#include <initializer_list>

#include "host/geom/point.h"

// The global point tolerance, raised to a fixed fraction (1e-12) of the largest coordinate of
// the points: 1e-6 at 1e6 mm, 1e-4 at 1e8 mm.
double rxToleranceAt(std::initializer_list<host::geom::Point3d> points);

// The half size of the box a search takes around a point: the tolerance at its coordinates,
// never under a thousandth of a millimetre, since a point snapped or typed on a slanted line
// lies on it only to rounding.
double rxSearchToleranceAt(std::initializer_list<host::geom::Point3d> points);
