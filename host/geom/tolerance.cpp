// The global tolerance and tolerance-based comparisons of points and vectors.
#include "host/geom/tolerance.h"

namespace host::geom {

Tolerance& globalTolerance() {
  static Tolerance tol;
  return tol;
}

void setGlobalTolerance(const Tolerance& tol) {
  globalTolerance() = tol;
}

bool isEqual(const Point2d& a, const Point2d& b, const Tolerance& tol) {
  return a.distanceTo(b) <= tol.equalPoint;
}
bool isEqual(const Point3d& a, const Point3d& b, const Tolerance& tol) {
  return a.distanceTo(b) <= tol.equalPoint;
}
bool isEqual(const Vector2d& a, const Vector2d& b, const Tolerance& tol) {
  return (a - b).length() <= tol.equalVector;
}
bool isEqual(const Vector3d& a, const Vector3d& b, const Tolerance& tol) {
  return (a - b).length() <= tol.equalVector;
}
bool isZeroLength(const Vector2d& v, const Tolerance& tol) {
  return v.length() <= tol.equalVector;
}
bool isZeroLength(const Vector3d& v, const Tolerance& tol) {
  return v.length() <= tol.equalVector;
}

namespace {

Vector3d lift(const Vector2d& v) {
  return {v.x, v.y, 0};
}

}  // namespace

bool isParallel(const Vector3d& a, const Vector3d& b, const Tolerance& tol) {
  if (isZeroLength(a, tol) || isZeroLength(b, tol)) return false;
  return a.normal().cross(b.normal()).length() <= tol.equalVector;
}
bool isPerpendicular(const Vector3d& a, const Vector3d& b, const Tolerance& tol) {
  if (isZeroLength(a, tol) || isZeroLength(b, tol)) return false;
  return std::abs(a.normal().dot(b.normal())) <= tol.equalVector;
}
bool isCodirectional(const Vector3d& a, const Vector3d& b, const Tolerance& tol) {
  return isParallel(a, b, tol) && a.dot(b) > 0;
}
bool isParallel(const Vector2d& a, const Vector2d& b, const Tolerance& tol) {
  return isParallel(lift(a), lift(b), tol);
}
bool isPerpendicular(const Vector2d& a, const Vector2d& b, const Tolerance& tol) {
  return isPerpendicular(lift(a), lift(b), tol);
}
bool isCodirectional(const Vector2d& a, const Vector2d& b, const Tolerance& tol) {
  return isCodirectional(lift(a), lift(b), tol);
}

}  // namespace host::geom
