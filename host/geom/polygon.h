// Area and point containment of polygons and of bulged polylines.
#pragma once

#include <vector>

#include "host/geom/bulge.h"
#include "host/geom/extents.h"
#include "host/geom/point.h"
#include "host/geom/tolerance.h"

namespace host::geom {

// Positive when the boundary runs counter-clockwise. The last point joins the first.
double signedArea(const std::vector<Point2d>& polygon);
inline double area(const std::vector<Point2d>& polygon) {
  return std::abs(signedArea(polygon));
}

// Exact area including the circular segments of bulged segments. An open polyline is
// measured as if closed by a straight segment from its last vertex to its first.
double signedArea(const Polyline2d& polyline);
inline double area(const Polyline2d& polyline) {
  return std::abs(signedArea(polyline));
}

enum class Containment { kOutside, kInside, kOnBoundary };

// Nonzero winding rule; within tol.equalPoint of the boundary counts as on it.
Containment pointInPolygon(const Point2d& p, const std::vector<Point2d>& polygon,
                           const Tolerance& tol = globalTolerance());
// The polyline is taken as closed, its arcs exactly.
Containment pointInPolygon(const Point2d& p, const Polyline2d& polyline,
                           const Tolerance& tol = globalTolerance());

}  // namespace host::geom
