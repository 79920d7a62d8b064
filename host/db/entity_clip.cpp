#include "host/db/entity_clip.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace host::db {

namespace {
bool inside(const geom::Point2d& p, const geom::Point2d& lo, const geom::Point2d& hi) {
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

double normAngle(double a) {
  const double twoPi = 2 * std::numbers::pi;
  a = std::fmod(a, twoPi);
  return a < 0 ? a + twoPi : a;
}

bool angleOnArc(double a, double start, double end) {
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
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      double t = q[i] / p[i];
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

}  // namespace host::db
