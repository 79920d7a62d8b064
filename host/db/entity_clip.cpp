/*
 * Decides whether flat geometry meets an axis-aligned rectangle, as crossing selection needs.
 * Curves are tested by their start point and then by their crossings with the four edges: a curve
 * that starts outside and crosses no edge never gets in. Only the outline of a curve counts, so a
 * circle drawn around the rectangle does not meet it, while a filled polygon around it does. The
 * corner lo must not exceed hi on either axis.
 */
#include "host/db/entity_clip.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "host/geom/polygon.h"

namespace host::db {

namespace {
bool inside(const geom::Point2d& p, const geom::Point2d& lo, const geom::Point2d& hi) {
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

// fmod keeps the sign of its input, so negative remainders get a full turn added: -pi/2 becomes 3
// pi/2.
double normAngle(double a) {
  const double twoPi = 2 * std::numbers::pi;
  a = std::fmod(a, twoPi);
  return a < 0 ? a + twoPi : a;
}

bool angleOnArc(double a, double start, double end) {
  // Equal ends mean the whole curve. Otherwise angles are measured from the start, which handles
  // arcs that pass 0: from 350 to 10 degrees the sweep is 20, and 5 degrees lies 15 along it.
  if (start == end) return true;
  a = normAngle(a - start);
  double sweep = normAngle(end - start);
  if (sweep == 0) sweep = 2 * std::numbers::pi;
  return a <= sweep + 1e-12;
}
}  // namespace

bool segmentMeetsRect(const geom::Point2d& a, const geom::Point2d& b, const geom::Point2d& lo,
                      const geom::Point2d& hi) {
  // Liang-Barsky clipping of the segment against the rectangle.
  double t0 = 0, t1 = 1;
  double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - lo.x, hi.x - a.x, a.y - lo.y, hi.y - a.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this pair of edges, the segment is either outside for its whole length or not
    // limited by them. A segment of zero length takes this branch four times and becomes a point
    // test.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      double t = q[i] / p[i];
      // A negative p enters across the edge and raises t0, a positive one leaves and lowers t1.
      // From (-1,1) to (3,1) against (0,0) to (2,2), the part kept runs from 0.25 to 0.75.
      if (p[i] < 0) {
        if (t > t1) return false;
        if (t > t0) t0 = t;
      } else {
        if (t < t0) return false;
        if (t < t1) t1 = t;
      }
    }
  }
  return t0 <= t1;
}

bool arcMeetsRect(const geom::Point2d& c, double r, double start, double end,
                  const geom::Point2d& lo, const geom::Point2d& hi) {
  if (start != end) {
    geom::Point2d s{c.x + r * std::cos(start), c.y + r * std::sin(start)};
    if (inside(s, lo, hi)) return true;
  } else if (inside({c.x + r, c.y}, lo, hi)) {
    return true;
  }
  // Crossings of the circle with the four edges, kept when they lie on the arc.
  auto onEdgeX = [&](double x, double y0, double y1) {
    // Half the chord squared: radius 5 and an edge 3 from the center give crossings 4 above and
    // below it. A negative value means the edge's line misses the circle.
    double d = r * r - (x - c.x) * (x - c.x);
    if (d < 0) return false;
    double s = std::sqrt(d);
    for (double y : {c.y - s, c.y + s})
      if (y >= y0 && y <= y1 && angleOnArc(std::atan2(y - c.y, x - c.x), start, end)) return true;
    return false;
  };
  auto onEdgeY = [&](double y, double x0, double x1) {
    double d = r * r - (y - c.y) * (y - c.y);
    if (d < 0) return false;
    double s = std::sqrt(d);
    for (double x : {c.x - s, c.x + s})
      if (x >= x0 && x <= x1 && angleOnArc(std::atan2(y - c.y, x - c.x), start, end)) return true;
    return false;
  };
  return onEdgeX(lo.x, lo.y, hi.y) || onEdgeX(hi.x, lo.y, hi.y) || onEdgeY(lo.y, lo.x, hi.x) ||
         onEdgeY(hi.y, lo.x, hi.x);
}

bool ellipseArcMeetsRect(const geom::Point2d& c, const geom::Vector2d& u, const geom::Vector2d& v,
                         double start, double end, const geom::Point2d& lo,
                         const geom::Point2d& hi) {
  auto at = [&](double t) { return c + u * std::cos(t) + v * std::sin(t); };
  if (inside(at(start), lo, hi)) return true;
  // The curve enters the rectangle through an edge: solve u cos t + v sin t = d per axis.
  auto crosses = [&](double uc, double vc, double d, bool alongX, double lo1, double hi1) {
    double r = std::hypot(uc, vc);
    // With r zero this coordinate never changes, so the curve can only enter through the other
    // pair of edges.
    if (r == 0 || std::abs(d) > r) return false;
    // The sum equals r cos(t - phi), hence the two solutions phi ± delta. With u = (2,0), v =
    // (0,1) and an edge at x = 1, delta is 60 degrees and y is ±0.866.
    double phi = std::atan2(vc, uc), delta = std::acos(std::clamp(d / r, -1.0, 1.0));
    for (double t : {phi + delta, phi - delta}) {
      if (!angleOnArc(t, start, end)) continue;
      geom::Point2d p = at(t);
      double w = alongX ? p.y : p.x;
      if (w >= lo1 && w <= hi1) return true;
    }
    return false;
  };
  return crosses(u.x, v.x, lo.x - c.x, true, lo.y, hi.y) ||
         crosses(u.x, v.x, hi.x - c.x, true, lo.y, hi.y) ||
         crosses(u.y, v.y, lo.y - c.y, false, lo.x, hi.x) ||
         crosses(u.y, v.y, hi.y - c.y, false, lo.x, hi.x);
}

bool filledPolygonMeetsRect(const std::vector<geom::Point2d>& polygon, const geom::Point2d& lo,
                            const geom::Point2d& hi) {
  if (polygon.empty()) return false;
  for (std::size_t i = 0; i < polygon.size(); ++i)
    if (segmentMeetsRect(polygon[i], polygon[(i + 1) % polygon.size()], lo, hi)) return true;
  // No edge meets it: the rectangle lies wholly inside or wholly outside.
  return geom::pointInPolygon(lo, polygon) != geom::Containment::kOutside;
}

}  // namespace host::db
