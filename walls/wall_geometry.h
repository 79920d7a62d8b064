// Plane geometry of the wall drawing: angles, polar points, sides of a line, circles through
// three points, arc midpoints and line, circle and arc intersections.
#pragma once

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "rxCircArc3d.h"

namespace qv::walls {

// Direction from the first point to the second in the XY plane, radians in [0, 2 pi).
double GetAngleBetweenPoints(const host::geom::Point3d& from, const host::geom::Point3d& to);
void GetPolarPoint(const host::geom::Point3d& base, double angle, double dist,
                   host::geom::Point3d& out);
// 0 left of the directed line, 1 right, 2 on it (within 0.0001) or when start and end
// coincide; decided in X and Y.
int GetPointSide(const host::geom::Point3d& start, const host::geom::Point3d& end,
                 const host::geom::Point3d& p);
// Centre (Z of the first point) and radius (in X and Y); false, outputs untouched, for
// collinear points.
bool CircleThroughThreePoints(const host::geom::Point3d& p1, const host::geom::Point3d& p2,
                              const host::geom::Point3d& p3, host::geom::Point3d& center,
                              double& radius);
// The point halfway along an ARC entity; false, point untouched, when it cannot be opened.
bool ArcMidPoint(host::db::ObjectId arc, host::geom::Point3d& out);
// The meeting point of two infinite lines in plan (all at the first line's start height); false,
// point untouched, when they are parallel.
bool IntersectLines(const host::geom::Point3d& a1, const host::geom::Point3d& a2,
                    const host::geom::Point3d& b1, const host::geom::Point3d& b2,
                    host::geom::Point3d& out);
// The same for the infinite lines of two LINE entities; false when an id cannot be opened or
// is no LINE. Both are closed again.
bool IntersectLineIds(host::db::ObjectId a, host::db::ObjectId b, host::geom::Point3d& out);
// 0 apart, 1 touching at four decimals (the foot in `first`), 2 crossing (ordered as the
// utility library's rxIntersectLineCircle); in plan, at the line's start height.
int IntersectLineCircle(const host::geom::Point3d& a, const host::geom::Point3d& b,
                        const host::geom::Point3d& center, double radius,
                        host::geom::Point3d& first, host::geom::Point3d& second);
// 0 when the arcs do not meet, else the number of points (1 or 2), in order along the first.
int IntersectArcs(const RxCircArc3d& a, const RxCircArc3d& b, host::geom::Point3d& first,
                  host::geom::Point3d& second);

}  // namespace qv::walls
