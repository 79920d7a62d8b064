// Which way a path turns at a point, also read as the side of a point against a directed line.
#pragma once

#include "host/geom/point.h"

// How the path turns at b on its way from a to c: 1 straight on, 2 left, 3 right.
int GetTurnDirection(const host::geom::Point3d& a, const host::geom::Point3d& b,
                     const host::geom::Point3d& c);

// True when c lies on the line through a and b within 0.0001, along the 3-D line when a and b
// differ in elevation.
bool PointsCollinear(const host::geom::Point3d& a, const host::geom::Point3d& b,
                     const host::geom::Point3d& c);
// The turn at b as the site's triangles count it: 0 collinear, 1 a left (counter-clockwise)
// turn, 2 a right turn.
int TurnDirection(const host::geom::Point3d& a, const host::geom::Point3d& b,
                  const host::geom::Point3d& c);
