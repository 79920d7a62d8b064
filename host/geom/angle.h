// Angles: normalizing, unit conversion and the angle of a direction between points.
#pragma once

#include <numbers>

#include "host/geom/point.h"

namespace host::geom {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * std::numbers::pi;
inline constexpr double kHalfPi = std::numbers::pi / 2;

// The same angle in [0, 2pi).
double normalizeAngle(double radians);
inline constexpr double toRadians(double degrees) {
  return degrees * kPi / 180.0;
}
inline constexpr double toDegrees(double radians) {
  return radians * 180.0 / kPi;
}

// Counter-clockwise turn from angle `from` to angle `to`, in [0, 2pi).
inline double ccwAngle(double from, double to) {
  return normalizeAngle(to - from);
}

// Direction of the line from `from` to `to` measured from +X, in [0, 2pi); 3-D points are
// projected onto the XY plane.
double angleFromTo(const Point2d& from, const Point2d& to);
double angleFromTo(const Point3d& from, const Point3d& to);

// Unsigned angle between two directions, in [0, pi]; 0 when either is zero.
double angleBetween(const Vector2d& a, const Vector2d& b);
double angleBetween(const Vector3d& a, const Vector3d& b);

}  // namespace host::geom
