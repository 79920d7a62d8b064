// Lines, circles and polygons in the plane: side of a line, point on a line, point in a
// polygon, circle through three points, perpendicular foot.
#pragma once

#include <vector>

#include "host/geom/point.h"

// Crossing count over the X and Y of the vertices; the last vertex joins the first.
bool rxPointInPolygon(const std::vector<host::geom::Point3d>& polygon,
                      const host::geom::Point3d& p);
// 0 left of the direction from start to end, 1 right, 2 on the line (within 0.0001, see
// rxIsPointOnLine) or when start and end coincide.
int rxPointSideOfLine(const host::geom::Point3d& start, const host::geom::Point3d& end,
                      const host::geom::Point3d& p);
// On the infinite line through start and end within 0.0001 (by the line's height at the
// point's X, or by X for a line parallel to the Y axis; in 3-D by the parameter of Z).
bool rxIsPointOnLine(const host::geom::Point3d& start, const host::geom::Point3d& end,
                     const host::geom::Point3d& p);
// Centre (Z of the first point) and radius (in X and Y) of the circle through three points;
// false, outputs untouched, when the points are collinear or two of them coincide.
bool rxCircleThroughThreePoints(const host::geom::Point3d& p1, const host::geom::Point3d& p2,
                                const host::geom::Point3d& p3, host::geom::Point3d& center,
                                double& radius);
// The foot of the perpendicular from the point on the infinite line; false for a line of no
// length (or a point off the line's plane in Z).
bool rxPerpendicularFoot(const host::geom::Point3d& start, const host::geom::Point3d& end,
                         const host::geom::Point3d& p, host::geom::Point3d& foot);
double rxDistanceToLine(const host::geom::Point3d& start, const host::geom::Point3d& end,
                        const host::geom::Point3d& p);

namespace qv {

inline constexpr double kOnLineTolerance = 0.0001;

// The X and Y part of rxIsPointOnLine.
bool isPointOnLineXY(const host::geom::Point3d& start, const host::geom::Point3d& end,
                     const host::geom::Point3d& p);
// The side of the line decided in X and Y once the point is known to be off the line.
int sideOfLineXY(const host::geom::Point3d& start, const host::geom::Point3d& end,
                 const host::geom::Point3d& p);

}  // namespace qv
