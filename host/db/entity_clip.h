// Exact tests of simple geometry against an axis-aligned rectangle, for crossing selection.
#pragma once

#include <vector>

#include "host/geom/point.h"

namespace host::db {

// True when the segment a-b has a point inside or on the rectangle lo-hi.
bool segmentMeetsRect(const geom::Point2d& a, const geom::Point2d& b, const geom::Point2d& lo,
                      const geom::Point2d& hi);
// True when the circular arc (counter-clockwise from start to end angle, radians) meets the
// rectangle; a full circle when start == end.
bool arcMeetsRect(const geom::Point2d& center, double radius, double startAngle, double endAngle,
                  const geom::Point2d& lo, const geom::Point2d& hi);
// True when the curve c + u cos t + v sin t, t counter-clockwise from start to end (a full
// turn when start == end), meets the rectangle: an ellipse, or any arc seen in plan.
bool ellipseArcMeetsRect(const geom::Point2d& c, const geom::Vector2d& u, const geom::Vector2d& v,
                         double start, double end, const geom::Point2d& lo,
                         const geom::Point2d& hi);
// True when the closed polygon's boundary meets the rectangle or the polygon holds it
// (a filled outline).
bool filledPolygonMeetsRect(const std::vector<geom::Point2d>& polygon, const geom::Point2d& lo,
                            const geom::Point2d& hi);

}  // namespace host::db
