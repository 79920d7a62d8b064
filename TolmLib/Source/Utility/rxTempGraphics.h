// Temporary vectors on the screen (not in the drawing): lines, polylines and arcs through three
// points, in colour 6 when highlighted, else 7.
#pragma once

#include <vector>

#include "host/geom/point.h"

void rxDrawTempLine(const host::geom::Point3d& from, const host::geom::Point3d& to, bool highlight);
void rxDrawTempPolyline(const std::vector<host::geom::Point3d>& points, bool closed,
                        bool highlight);
// The arc from the first point through the second to the third, in steps of 10 degrees; three
// points on one line draw the two straight pieces.
void rxDrawTempArc3P(const host::geom::Point3d& p1, const host::geom::Point3d& p2,
                     const host::geom::Point3d& p3, bool highlight);
