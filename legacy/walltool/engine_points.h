// Points of the old wall line engine: the old test of a set point (a point with no coordinate
// above 0 counts as unset), and where two lines meet taken unbounded.
#pragma once

#include <optional>

#include "host/geom/point.h"

namespace qv::legacy {

// True when at least one coordinate of `p` is greater than 0.
bool IsAnyCoordPositive(const host::geom::Point3d& p);

// Where the lines through a-b and c-d meet, at a's height; none when either is a point or the
// two are parallel.
std::optional<host::geom::Point3d> linesMeet(const host::geom::Point3d& a,
                                             const host::geom::Point3d& b,
                                             const host::geom::Point3d& c,
                                             const host::geom::Point3d& d);

}  // namespace qv::legacy
