// The host's global geometric tolerance and the comparisons that use it.
#pragma once

#include "host/geom/point.h"

namespace host::geom {

// equalPoint: distance below which two points are the same.
// equalVector: difference of unit vectors below which two directions are the same.
struct Tolerance {
  double equalPoint = 1e-10;
  double equalVector = 1e-10;
};

// The session-wide tolerance; assign to it to change it for every later default argument.
Tolerance& globalTolerance();
void setGlobalTolerance(const Tolerance& tol);

inline bool isZero(double v, double eps = globalTolerance().equalPoint) {
  return std::abs(v) <= eps;
}
inline bool isEqual(double a, double b, double eps = globalTolerance().equalPoint) {
  return std::abs(a - b) <= eps;
}

bool isEqual(const Point2d& a, const Point2d& b, const Tolerance& tol = globalTolerance());
bool isEqual(const Point3d& a, const Point3d& b, const Tolerance& tol = globalTolerance());
bool isEqual(const Vector2d& a, const Vector2d& b, const Tolerance& tol = globalTolerance());
bool isEqual(const Vector3d& a, const Vector3d& b, const Tolerance& tol = globalTolerance());
bool isZeroLength(const Vector2d& v, const Tolerance& tol = globalTolerance());
bool isZeroLength(const Vector3d& v, const Tolerance& tol = globalTolerance());

// Direction tests compare unit vectors; a zero-length vector is parallel to nothing and
// perpendicular to nothing.
bool isParallel(const Vector2d& a, const Vector2d& b, const Tolerance& tol = globalTolerance());
bool isParallel(const Vector3d& a, const Vector3d& b, const Tolerance& tol = globalTolerance());
bool isPerpendicular(const Vector2d& a, const Vector2d& b,
                     const Tolerance& tol = globalTolerance());
bool isPerpendicular(const Vector3d& a, const Vector3d& b,
                     const Tolerance& tol = globalTolerance());
// Parallel and pointing the same way.
bool isCodirectional(const Vector2d& a, const Vector2d& b,
                     const Tolerance& tol = globalTolerance());
bool isCodirectional(const Vector3d& a, const Vector3d& b,
                     const Tolerance& tol = globalTolerance());

}  // namespace host::geom
