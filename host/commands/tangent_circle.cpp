/*
 * Builds a circle tangent to two targets from its centre. Each target is turned into the curves on
 * which such a centre can lie, the two sets are crossed pairwise, and each crossing is scored by
 * how far its tangent points are from the picks. The lowest score gives the result.
 */
#include "host/commands/tangent_circle.h"

#include <cmath>
#include <limits>
#include <vector>

#include "host/geom/intersect.h"

namespace host::commands {

namespace {

using geom::Point2d;

// The curves at distance `radius` from the target: where a tangent circle's centre lies.
struct Offsets {
  std::vector<geom::Line2d> lines;
  std::vector<geom::Circle> circles;
};

Offsets offsetsOf(const TangentTarget& t, double radius) {
  Offsets o;
  if (t.isLine) {
    // The perpendicular is normalised first, so the shift does not depend on the length of dir.
    // For the X axis and radius 2 the offsets run along y = 2 and y = -2.
    geom::Vector2d n = t.line.dir.perp().normal() * radius;
    o.lines = {{t.line.point + n, t.line.dir}, {t.line.point - n, t.line.dir}};
    return o;
  }
  // A target of radius 5 and a new radius of 2 give circles of 7 and 3.
  o.circles.push_back({t.circle.center, t.circle.radius + radius});
  // Inside the circle (or around it when the radius is the larger); a zero offset is the
  // centre itself, where no tangent point is defined.
  double inner = std::abs(t.circle.radius - radius);
  if (inner > geom::globalTolerance().equalPoint) o.circles.push_back({t.circle.center, inner});
  return o;
}

std::vector<Point2d> meet(const Offsets& a, const Offsets& b) {
  std::vector<Point2d> out;
  auto take = [&](const geom::Intersection2d& i) {
    out.insert(out.end(), i.points.begin(), i.points.end());
  };
  for (const auto& la : a.lines) {
    for (const auto& lb : b.lines)
      take(geom::intersect(la, lb));
    for (const auto& cb : b.circles)
      take(geom::intersect(la, cb));
  }
  for (const auto& ca : a.circles) {
    // The mixed case passes the line first here too, as above.
    for (const auto& lb : b.lines)
      take(geom::intersect(lb, ca));
    for (const auto& cb : b.circles)
      take(geom::intersect(ca, cb));
  }
  return out;
}

Point2d tangentPoint(const TangentTarget& t, const Point2d& center) {
  if (t.isLine) return t.line.closestPoint(center);
  return t.circle.center + (center - t.circle.center).normal() * t.circle.radius;
}

}  // namespace

std::optional<Point2d> tangentCircleCenter(const TangentTarget& a, const TangentTarget& b,
                                           double radius) {
  // Past this check, an empty result means that the offsets do not meet.
  if (radius <= 0) return std::nullopt;
  std::optional<Point2d> best;
  double bestScore = std::numeric_limits<double>::infinity();
  for (const Point2d& c : meet(offsetsOf(a, radius), offsetsOf(b, radius))) {
    double score = tangentPoint(a, c).distanceTo(a.pick) + tangentPoint(b, c).distanceTo(b.pick);
    // The strict comparison keeps the first of equally good candidates.
    if (score < bestScore) {
      bestScore = score;
      best = c;
    }
  }
  return best;
}

}  // namespace host::commands
