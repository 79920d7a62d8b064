// Which way a path turns at a point, also read as the side of a point against a directed line.
#pragma once

#include "host/geom/point.h"

// How the path turns at b on its way from a to c: 1 straight on, 2 left, 3 right.
int GetTurnDirection(const host::geom::Point3d& a, const host::geom::Point3d& b,
                     const host::geom::Point3d& c);
