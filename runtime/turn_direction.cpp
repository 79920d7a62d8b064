#include "runtime/turn_direction.h"

#include <cmath>

#include "rxPlaneGeometry.h"

int GetTurnDirection(const host::geom::Point3d& a, const host::geom::Point3d& b,
                     const host::geom::Point3d& c) {
  switch (rxPointSideOfLine(a, b, c)) {
    case 0:
      return 2;
    case 1:
      return 3;
    default:
      return 1;
  }
}

bool PointsCollinear(const host::geom::Point3d& a, const host::geom::Point3d& b,
                     const host::geom::Point3d& c) {
  constexpr double kTol = 0.0001;
  if (std::fabs(a.z - b.z) >= kTol) {
    const double t = (a.z - c.z) / (a.z - b.z);
    return std::fabs(a.x - (a.x - b.x) * t - c.x) < kTol &&
           std::fabs(a.y - (a.y - b.y) * t - c.y) < kTol;
  }
  if (std::fabs(a.z - c.z) >= kTol) return false;
  if (b.x == a.x) return c.x == a.x;
  return std::fabs(c.y - (a.y + (c.x - a.x) * (b.y - a.y) / (b.x - a.x))) < kTol;
}

int TurnDirection(const host::geom::Point3d& a, const host::geom::Point3d& b,
                  const host::geom::Point3d& c) {
  if (PointsCollinear(a, b, c)) return 0;
  // The side of c from the line a-b, by the sign of the cross product.
  const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  return cross > 0 ? 1 : cross < 0 ? 2 : 0;
}
