// Line/line, line/circle and circle/circle intersection with bounds, tangency and overlap.
#include "host/geom/intersect.h"

#include <algorithm>
#include <utility>

namespace host::geom {

namespace {

bool extendsFirst(Extend e) {
  return e == Extend::kFirst || e == Extend::kBoth;
}
bool extendsSecond(Extend e) {
  return e == Extend::kSecond || e == Extend::kBoth;
}

// A segment, optionally standing for its whole line.
struct LineOp {
  LineSeg2d seg;
  bool bounded;
  Vector2d dir() const { return seg.end - seg.start; }
  double length() const { return seg.length(); }
  // Distance along the line from the start, the ordering key.
  double key(const Point2d& p) const { return (p - seg.start).dot(dir().normal()); }
  bool covers(const Point2d& p, const Tolerance& tol) const {
    if (!bounded) return true;
    double k = key(p);
    return k >= -tol.equalPoint && k <= length() + tol.equalPoint;
  }
};

// An arc, optionally standing for its whole circle (keeping its start angle for ordering).
struct ArcOp {
  CircArc2d arc;
  bool bounded;
  double sweep() const { return bounded ? arc.sweep() : kTwoPi; }
  double angTol(const Tolerance& tol) const {
    return arc.radius > 0 ? tol.equalPoint / arc.radius : kPi;
  }
  // Angle from the start; points just before the start sort first, not last.
  double key(const Point2d& p) const {
    double k = ccwAngle(arc.startAngle, arc.angleOf(p));
    return k > (sweep() + kTwoPi) / 2 ? k - kTwoPi : k;
  }
  bool covers(const Point2d& p, const Tolerance& tol) const {
    return !bounded || arc.containsAngle(arc.angleOf(p), angTol(tol));
  }
};

template <class First>
Intersection2d ordered(const First& first, std::vector<Point2d> pts, const Tolerance& tol) {
  std::sort(pts.begin(), pts.end(),
            [&](const Point2d& p, const Point2d& q) { return first.key(p) < first.key(q); });
  Intersection2d r;
  for (const auto& p : pts)
    if (r.points.empty() || !isEqual(r.points.back(), p, tol)) r.points.push_back(p);
  return r;
}

Intersection2d coincident() {
  Intersection2d r;
  r.coincident = true;
  return r;
}

template <class A, class B>
std::vector<Point2d> keepCovered(const std::vector<Point2d>& pts, const A& a, const B& b,
                                 const Tolerance& tol) {
  std::vector<Point2d> out;
  for (const auto& p : pts)
    if (a.covers(p, tol) && b.covers(p, tol)) out.push_back(p);
  return out;
}

Intersection2d lineLine(const LineOp& a, const LineOp& b, const Tolerance& tol) {
  Vector2d d1 = a.dir(), d2 = b.dir();
  // A zero-length segment is a point.
  if (a.length() <= tol.equalPoint || b.length() <= tol.equalPoint) {
    bool aPoint = a.length() <= tol.equalPoint;
    const LineOp& pt = aPoint ? a : b;
    const LineOp& other = aPoint ? b : a;
    bool on = other.length() <= tol.equalPoint ? isEqual(pt.seg.start, other.seg.start, tol)
                                               : other.seg.line().isOn(pt.seg.start, tol);
    if (on && other.covers(pt.seg.start, tol)) return ordered(a, {pt.seg.start}, tol);
    return {};
  }
  if (isParallel(d1, d2, tol)) {
    if (!a.seg.line().isOn(b.seg.start, tol)) return {};
    if (!a.bounded || !b.bounded) return coincident();
    double lo = std::max(0.0, std::min(a.key(b.seg.start), a.key(b.seg.end)));
    double hi = std::min(a.length(), std::max(a.key(b.seg.start), a.key(b.seg.end)));
    if (hi - lo > tol.equalPoint) return coincident();
    std::vector<Point2d> ends = {a.seg.start, a.seg.end, b.seg.start, b.seg.end};
    return ordered(a, keepCovered(ends, a, b, tol), tol);
  }
  Vector2d w = b.seg.start - a.seg.start;
  double t = w.cross(d2) / d1.cross(d2);
  Point2d p = a.seg.start + d1 * t;
  return ordered(a, keepCovered({p}, a, b, tol), tol);
}

// Points where the line meets the circle, before bounds.
std::vector<Point2d> lineCirclePoints(const LineOp& l, const ArcOp& c, const Tolerance& tol) {
  const Point2d& center = c.arc.center;
  double r = c.arc.radius;
  if (l.length() <= tol.equalPoint) {
    if (c.arc.circle().isOn(l.seg.start, tol)) return {l.seg.start};
    return {};
  }
  Vector2d u = l.dir().normal();
  Point2d foot = l.seg.start + u * (center - l.seg.start).dot(u);
  double h = foot.distanceTo(center);
  if (h > r + tol.equalPoint) return {};
  if (std::abs(h - r) <= tol.equalPoint) return {foot};
  double w = std::sqrt(r * r - h * h);
  return {foot - u * w, foot + u * w};
}

// Points where two circles meet, before bounds; `same` is set for one circle twice.
std::vector<Point2d> circleCirclePoints(const CircArc2d& a, const CircArc2d& b, bool& same,
                                        const Tolerance& tol) {
  double eps = tol.equalPoint;
  double r1 = a.radius, r2 = b.radius;
  Vector2d between = b.center - a.center;
  double d = between.length();
  same = false;
  if (d <= eps) {
    same = std::abs(r1 - r2) <= eps;
    return {};
  }
  if (d > r1 + r2 + eps || d < std::abs(r1 - r2) - eps) return {};
  Vector2d u = between / d;
  if (std::abs(d - (r1 + r2)) <= eps) return {a.center + u * r1};
  if (std::abs(d - std::abs(r1 - r2)) <= eps) return {a.center + u * (r1 >= r2 ? r1 : -r1)};
  double along = (d * d + r1 * r1 - r2 * r2) / (2 * d);
  double h = std::sqrt(std::max(0.0, r1 * r1 - along * along));
  Point2d foot = a.center + u * along;
  return {foot + u.perp() * h, foot - u.perp() * h};
}

// Two arcs on one circle: an overlap of positive length, or the ends where they touch.
Intersection2d sameCircle(const ArcOp& a, const ArcOp& b, const Tolerance& tol) {
  if (!a.bounded || !b.bounded || a.arc.isFullCircle() || b.arc.isFullCircle()) return coincident();
  double w1 = a.arc.sweep(), w2 = b.arc.sweep();
  double o = ccwAngle(a.arc.startAngle, b.arc.startAngle);
  double overlap = std::max(std::min(w1, o + w2) - o, std::min(w1, o + w2 - kTwoPi));
  if (overlap > a.angTol(tol)) return coincident();
  std::vector<Point2d> ends = {a.arc.startPoint(), a.arc.endPoint(), b.arc.startPoint(),
                               b.arc.endPoint()};
  return ordered(a, keepCovered(ends, a, b, tol), tol);
}

}  // namespace

Intersection2d intersect(const LineSeg2d& a, const LineSeg2d& b, Extend extend,
                         const Tolerance& tol) {
  return lineLine({a, !extendsFirst(extend)}, {b, !extendsSecond(extend)}, tol);
}

Intersection2d intersect(const LineSeg2d& a, const CircArc2d& b, Extend extend,
                         const Tolerance& tol) {
  LineOp l{a, !extendsFirst(extend)};
  ArcOp c{b, !extendsSecond(extend)};
  return ordered(l, keepCovered(lineCirclePoints(l, c, tol), l, c, tol), tol);
}

Intersection2d intersect(const CircArc2d& a, const LineSeg2d& b, Extend extend,
                         const Tolerance& tol) {
  ArcOp c{a, !extendsFirst(extend)};
  LineOp l{b, !extendsSecond(extend)};
  return ordered(c, keepCovered(lineCirclePoints(l, c, tol), l, c, tol), tol);
}

Intersection2d intersect(const CircArc2d& a, const CircArc2d& b, Extend extend,
                         const Tolerance& tol) {
  ArcOp ca{a, !extendsFirst(extend)};
  ArcOp cb{b, !extendsSecond(extend)};
  bool same = false;
  auto pts = circleCirclePoints(a, b, same, tol);
  if (same) return sameCircle(ca, cb, tol);
  return ordered(ca, keepCovered(pts, ca, cb, tol), tol);
}

Intersection2d intersect(const Line2d& a, const Line2d& b, const Tolerance& tol) {
  return intersect(LineSeg2d{a.point, a.pointAt(1)}, LineSeg2d{b.point, b.pointAt(1)},
                   Extend::kBoth, tol);
}

Intersection2d intersect(const Line2d& a, const Circle& b, const Tolerance& tol) {
  return intersect(LineSeg2d{a.point, a.pointAt(1)}, CircArc2d::fullCircle(b.center, b.radius),
                   Extend::kBoth, tol);
}

Intersection2d intersect(const Circle& a, const Circle& b, const Tolerance& tol) {
  return intersect(CircArc2d::fullCircle(a.center, a.radius),
                   CircArc2d::fullCircle(b.center, b.radius), Extend::kBoth, tol);
}

}  // namespace host::geom
