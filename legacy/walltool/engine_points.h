// Points of the old wall line engine: a point with no coordinate above 0 counts as unset.
#pragma once

#include "host/geom/point.h"

// True when at least one coordinate of `p` is greater than 0.
bool IsAnyCoordPositive(const host::geom::Point3d& p);
