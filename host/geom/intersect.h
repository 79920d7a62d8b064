// Intersections of segments, lines, arcs and circles in the plane.
#pragma once

#include <cstddef>
#include <vector>

#include "host/geom/arc.h"
#include "host/geom/line.h"
#include "host/geom/point.h"
#include "host/geom/tolerance.h"

namespace host::geom {

// Which operands are extended: a segment to its infinite line, an arc to its full circle.
enum class Extend { kNone, kFirst, kSecond, kBoth };

struct Intersection2d {
  // Ordered along the first operand: by parameter on a line, counter-clockwise from the start
  // angle on an arc. A tangency gives one point.
  std::vector<Point2d> points;
  // The operands share a stretch of positive length (same line or circle, overlapping);
  // points is then empty. Collinear or co-circular pieces that only touch give their point.
  bool coincident = false;
  std::size_t count() const { return points.size(); }
};

Intersection2d intersect(const LineSeg2d& a, const LineSeg2d& b, Extend extend = Extend::kNone,
                         const Tolerance& tol = globalTolerance());
Intersection2d intersect(const LineSeg2d& a, const CircArc2d& b, Extend extend = Extend::kNone,
                         const Tolerance& tol = globalTolerance());
Intersection2d intersect(const CircArc2d& a, const LineSeg2d& b, Extend extend = Extend::kNone,
                         const Tolerance& tol = globalTolerance());
Intersection2d intersect(const CircArc2d& a, const CircArc2d& b, Extend extend = Extend::kNone,
                         const Tolerance& tol = globalTolerance());

// Unbounded operands. A line is ordered by its own parameter.
Intersection2d intersect(const Line2d& a, const Line2d& b,
                         const Tolerance& tol = globalTolerance());
Intersection2d intersect(const Line2d& a, const Circle& b,
                         const Tolerance& tol = globalTolerance());
Intersection2d intersect(const Circle& a, const Circle& b,
                         const Tolerance& tol = globalTolerance());

}  // namespace host::geom
