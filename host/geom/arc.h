// Circles and counter-clockwise circular arcs in the plane.
#pragma once

#include <optional>

#include "host/geom/angle.h"
#include "host/geom/extents.h"
#include "host/geom/point.h"
#include "host/geom/tolerance.h"

namespace host::geom {

struct Circle {
  Point2d center;
  double radius = 0;
  Point2d pointAt(double angle) const {
    return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
  }
  // Unit tangent at `angle`, pointing counter-clockwise.
  Vector2d tangentAt(double angle) const { return {-std::sin(angle), std::cos(angle)}; }
  double circumference() const { return kTwoPi * radius; }
  double area() const { return kPi * radius * radius; }
  bool isOn(const Point2d& p, const Tolerance& tol = globalTolerance()) const;
  Point2d closestPoint(const Point2d& p) const;  // the center maps to the angle-0 point
  Extents2d extents() const;
};

// Runs counter-clockwise from startAngle to endAngle (radians). Equal angles (modulo 2pi), or
// end - start >= 2pi, make a full circle that starts and ends at startAngle.
struct CircArc2d {
  Point2d center;
  double radius = 0;
  double startAngle = 0;
  double endAngle = kTwoPi;

  static CircArc2d fullCircle(const Point2d& center, double radius) {
    return {center, radius, 0, kTwoPi};
  }
  Circle circle() const { return {center, radius}; }
  double sweep() const;  // in (0, 2pi]
  bool isFullCircle() const { return sweep() == kTwoPi; }
  double length() const { return radius * sweep(); }

  Point2d pointAt(double angle) const { return circle().pointAt(angle); }
  Point2d startPoint() const { return pointAt(startAngle); }
  Point2d endPoint() const { return pointAt(startAngle + sweep()); }
  Point2d midpoint() const { return pointAt(startAngle + sweep() / 2); }
  Vector2d tangentAt(double angle) const { return circle().tangentAt(angle); }
  // The angle of p seen from the center, in [0, 2pi).
  double angleOf(const Point2d& p) const { return angleFromTo(center, p); }

  // Whether the arc covers `angle`, widened by angTol radians at both ends.
  bool containsAngle(double angle, double angTol = 0) const;
  bool isOn(const Point2d& p, const Tolerance& tol = globalTolerance()) const;
  Point2d closestPoint(const Point2d& p) const;
  Extents2d extents() const;
};

// The arc that starts at a, passes through b and ends at c (either turning direction);
// nothing when the points are collinear or two of them coincide.
std::optional<CircArc2d> arcThroughPoints(const Point2d& a, const Point2d& b, const Point2d& c,
                                          const Tolerance& tol = globalTolerance());
std::optional<Circle> circleThroughPoints(const Point2d& a, const Point2d& b, const Point2d& c,
                                          const Tolerance& tol = globalTolerance());

}  // namespace host::geom
