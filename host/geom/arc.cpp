// Circle and arc evaluation, containment and construction through three points.
#include "host/geom/arc.h"

#include "host/geom/line.h"

namespace host::geom {

namespace {

// Arcs closer than this to 0 or 2pi of sweep are full circles (angle rounding of 2pi).
constexpr double kFullSweepEps = 1e-12;

void addQuadrants(Extents2d& box, const CircArc2d& arc) {
  for (int q = 0; q < 4; ++q)
    if (arc.containsAngle(q * kHalfPi)) box.addPoint(arc.pointAt(q * kHalfPi));
}

}  // namespace

bool Circle::isOn(const Point2d& p, const Tolerance& tol) const {
  return std::abs(p.distanceTo(center) - radius) <= tol.equalPoint;
}

Point2d Circle::closestPoint(const Point2d& p) const {
  Vector2d d = (p - center).normal();
  if (d.length() == 0) d = {1, 0};
  return center + d * radius;
}

Extents2d Circle::extents() const {
  return {{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
}

double CircArc2d::sweep() const {
  double d = endAngle - startAngle;
  if (d >= kTwoPi) return kTwoPi;
  double s = normalizeAngle(d);
  return (s <= kFullSweepEps || s >= kTwoPi - kFullSweepEps) ? kTwoPi : s;
}

bool CircArc2d::containsAngle(double angle, double angTol) const {
  double s = sweep();
  if (s == kTwoPi) return true;
  double o = normalizeAngle(angle - startAngle);
  return o <= s + angTol || o >= kTwoPi - angTol;
}

bool CircArc2d::isOn(const Point2d& p, const Tolerance& tol) const {
  if (!circle().isOn(p, tol)) return false;
  if (radius <= tol.equalPoint) return true;
  return containsAngle(angleOf(p), tol.equalPoint / radius);
}

Point2d CircArc2d::closestPoint(const Point2d& p) const {
  if (p == center) return startPoint();
  if (containsAngle(angleOf(p))) return circle().closestPoint(p);
  Point2d s = startPoint(), e = endPoint();
  return p.distanceTo(s) <= p.distanceTo(e) ? s : e;
}

Extents2d CircArc2d::extents() const {
  Extents2d box(startPoint(), endPoint());
  addQuadrants(box, *this);
  return box;
}

std::optional<Circle> circleThroughPoints(const Point2d& a, const Point2d& b, const Point2d& c,
                                          const Tolerance& tol) {
  if (isEqual(a, b, tol) || isEqual(b, c, tol) || isEqual(a, c, tol)) return std::nullopt;
  if (Line2d::through(a, c).isOn(b, tol)) return std::nullopt;
  Vector2d u = b - a, v = c - a;
  double d = 2 * u.cross(v);
  double uu = u.dot(u), vv = v.dot(v);
  Point2d center = a + Vector2d{(v.y * uu - u.y * vv) / d, (u.x * vv - v.x * uu) / d};
  return Circle{center, center.distanceTo(a)};
}

std::optional<CircArc2d> arcThroughPoints(const Point2d& a, const Point2d& b, const Point2d& c,
                                          const Tolerance& tol) {
  auto circle = circleThroughPoints(a, b, c, tol);
  if (!circle) return std::nullopt;
  CircArc2d arc{circle->center, circle->radius, 0, 0};
  double angA = arc.angleOf(a), angC = arc.angleOf(c);
  bool ccw = (b - a).cross(c - a) > 0;
  arc.startAngle = ccw ? angA : angC;
  arc.endAngle = ccw ? angC : angA;
  return arc;
}

}  // namespace host::geom
