// Projections and distances for lines, segments and rays.
#include "host/geom/line.h"

#include <algorithm>

namespace host::geom {

namespace {

template <class P, class V>
double paramOn(const P& base, const V& dir, const P& p) {
  double len2 = dir.dot(dir);
  return len2 == 0 ? 0.0 : (p - base).dot(dir) / len2;
}

template <class P, class V>
P clampedPoint(const P& base, const V& dir, const P& p, double lo, double hi) {
  return base + dir * std::clamp(paramOn(base, dir, p), lo, hi);
}

constexpr double kInf = 1e300;

}  // namespace

double Line2d::paramOf(const Point2d& p) const {
  return paramOn(point, dir, p);
}
Point2d Line2d::closestPoint(const Point2d& p) const {
  return pointAt(paramOf(p));
}
bool Line2d::isOn(const Point2d& p, const Tolerance& tol) const {
  return distanceTo(p) <= tol.equalPoint;
}
int Line2d::sideOf(const Point2d& p, const Tolerance& tol) const {
  double len = dir.length();
  if (len == 0) return 0;
  double d = dir.cross(p - point) / len;
  return d > tol.equalPoint ? 1 : d < -tol.equalPoint ? -1 : 0;
}

Point2d LineSeg2d::closestPoint(const Point2d& p) const {
  return clampedPoint(start, end - start, p, 0.0, 1.0);
}
bool LineSeg2d::isOn(const Point2d& p, const Tolerance& tol) const {
  return distanceTo(p) <= tol.equalPoint;
}

Point2d Ray2d::closestPoint(const Point2d& p) const {
  return clampedPoint(origin, dir, p, 0.0, kInf);
}
bool Ray2d::isOn(const Point2d& p, const Tolerance& tol) const {
  return distanceTo(p) <= tol.equalPoint;
}

double Line3d::paramOf(const Point3d& p) const {
  return paramOn(point, dir, p);
}
Point3d Line3d::closestPoint(const Point3d& p) const {
  return pointAt(paramOf(p));
}
bool Line3d::isOn(const Point3d& p, const Tolerance& tol) const {
  return distanceTo(p) <= tol.equalPoint;
}

Point3d LineSeg3d::closestPoint(const Point3d& p) const {
  return clampedPoint(start, end - start, p, 0.0, 1.0);
}
bool LineSeg3d::isOn(const Point3d& p, const Tolerance& tol) const {
  return distanceTo(p) <= tol.equalPoint;
}

}  // namespace host::geom
