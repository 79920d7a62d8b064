// Angle normalizing and measuring.
#include "host/geom/angle.h"

namespace host::geom {

double normalizeAngle(double radians) {
  double a = std::fmod(radians, kTwoPi);
  if (a < 0) a += kTwoPi;
  // A tiny negative input rounds up to exactly 2pi, which is outside the range.
  return a >= kTwoPi ? 0.0 : a;
}

double angleFromTo(const Point2d& from, const Point2d& to) {
  return normalizeAngle((to - from).angle());
}

double angleFromTo(const Point3d& from, const Point3d& to) {
  return angleFromTo(from.to2d(), to.to2d());
}

double angleBetween(const Vector2d& a, const Vector2d& b) {
  if (a.length() == 0 || b.length() == 0) return 0;
  return std::abs(std::atan2(a.cross(b), a.dot(b)));
}

double angleBetween(const Vector3d& a, const Vector3d& b) {
  if (a.length() == 0 || b.length() == 0) return 0;
  return std::atan2(a.cross(b).length(), a.dot(b));
}

}  // namespace host::geom
