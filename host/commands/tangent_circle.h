// Circles of a given radius tangent to two lines or circles (CIRCLE Ttr).
#pragma once

#include <optional>

#include "host/geom/arc.h"
#include "host/geom/line.h"

namespace host::commands {

// A line (taken as unbounded) or a circle (an arc taken as its full circle), and the point at
// which it was picked.
struct TangentTarget {
  bool isLine = true;
  geom::Line2d line;
  geom::Circle circle;
  geom::Point2d pick;
};

// The centre of the circle of `radius` tangent to both targets. Of the candidates (the
// intersections of the curves offset by the radius) the one whose two tangent points lie
// nearest their picks wins. Nothing when no such circle exists.
std::optional<geom::Point2d> tangentCircleCenter(const TangentTarget& a, const TangentTarget& b,
                                                 double radius);

}  // namespace host::commands
